/*
 * Holds the layout switches as settings that live as long as the program, and copies their values
 * into plain bools whenever a RodParameters is built. A setting changed later reaches only objects
 * built after the change, and changing an object never writes back to the settings.
 */
#include "Util/RodParameters.h"

#include "dibrel/Settings.h"

namespace {

// The one switch here registered at expert level; the others are tuning settings. The last
// argument is the default value.
CBoolSetting sts_keepZoneOrder("Formatter.pf.rod.keepZoneOrder", kSettingExpert, false);
CBoolSetting sts_keepZoneOrderActPage("Formatter.pf.rod.keepZoneOrderActPage_Hidden", kSettingTuning, false);
CBoolSetting sts_detectLayoutTable("Formatter.pf.rod.detectLayoutTable", kSettingTuning, true);
CBoolSetting sts_graphicsInTable("Formatter.pf.rod.graphicsInTable", kSettingTuning, true);
CBoolSetting sts_textOnImage("Formatter.pf.rod.textOnImage", kSettingTuning, true);
CBoolSetting sts_growWithCharExpand("Formatter.pf.rod.growingHorizontalyWithCharExpand", kSettingTuning, false);
CBoolSetting sts_joinArea("Formatter.pf.rod.joinArea", kSettingTuning, true);
CBoolSetting sts_joinAreaOnFontSizeDiff("Formatter.pf.rod.joinAreaOnFontSizeDiff", kSettingTuning, false);
CBoolSetting sts_ruleLineBreaksColumn("Formatter.pf.rod.columnWideRuleLineBreaksColumn", kSettingTuning, false);
CBoolSetting sts_singleFrameAsArea("Formatter.pf.rod.singleFrameAsArea", kSettingTuning, true);

}  // namespace

// The initializers follow the declaration order in the header. The members after singleFrameAsArea
// have no setting and keep the defaults given there.
RodParameters::RodParameters()
    : keepZoneOrder(sts_keepZoneOrder),
      keepZoneOrderActPage_Hidden(sts_keepZoneOrderActPage),
      detectLayoutTable(sts_detectLayoutTable),
      graphicsInTable(sts_graphicsInTable),
      textOnImage(sts_textOnImage),
      growingHorizontalyWithCharExpand(sts_growWithCharExpand),
      joinArea(sts_joinArea),
      joinAreaOnFontSizeDiff(sts_joinAreaOnFontSizeDiff),
      columnWideRuleLineBreaksColumn(sts_ruleLineBreaksColumn),
      singleFrameAsArea(sts_singleFrameAsArea) {}
