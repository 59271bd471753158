/*
 * Defines the settings with their defaults: the iterative computation is on, and text starting
 * with "Appendix", in any case, is filtered.
 */
#include "DFormat/headerfooter/detect/HFSettings.h"

CBoolSetting sts_hfNewComp("Formatter.df.headerFooter.newComp", kSettingPublic, true);
CUStringSetting sts_hfFilter("Formatter.df.headerFooter.filter", kSettingPublic, u"^Appendix");
CBoolSetting sts_hfFilterCaseSensitive("Formatter.df.headerFooter.filterCaseSensitive", kSettingPublic, false);
CBoolSetting sts_hfLineNumbers("Formatter.df.headerFooter.lineNumbers", kSettingPublic, false);
