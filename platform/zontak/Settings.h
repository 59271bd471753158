// The kernel's settings that other libraries read.
#pragma once

#include "dibrel/Api.h"
#include "dibrel/Settings.h"

// Field names in form files keep their spaces, which otherwise become underscores.
ZONTAK_API extern CBoolSetting sts_formEnableReadableLFRFieldNames;
