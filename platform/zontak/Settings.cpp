/*
 * Defines a hidden setting for form field names, off by default.
 */
#include "zontak/Settings.h"

CBoolSetting sts_formEnableReadableLFRFieldNames("Kernel.Form.EnableReadableLFRFieldNames", kSettingHidden, false);
