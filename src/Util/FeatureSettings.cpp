#include "Util/FeatureSettings.h"

namespace {

constexpr SEnumTypeElement kDocFormatModes[] = {
    {"DFM_Lite", DFM_Lite},
    {"DFM_CharacterStyleConsolidation", DFM_CharacterStyleConsolidation},
    {"DFM_ParagraphStyleConsolidation", DFM_ParagraphStyleConsolidation},
    {"DFM_StyleConsolidation", DFM_StyleConsolidation},
    {"DFM_HeaderFooter", DFM_HeaderFooter},
    {"DFM_CrossrefFind", DFM_CrossrefFind},
    {"DFM_MarginConsolidation", DFM_MarginConsolidation},
    {"DFM_HeadingConsolidation", DFM_HeadingConsolidation},
    {"DFM_Essay", DFM_Essay},
    {"DFM_Full", DFM_Full},
};

tagCRITICAL_SECTION g_formattingLock;
TDefaultValues g_defaultValues;

}  // namespace

CBoolSetting sts_singleThreaded("Formatter.pf.singleThreaded", kSettingPublic, true);
CEnumSetting* const sts_formatterDFMode =
    CreateEnumSetting("Formatter.df.mode", kSettingFlagSet, kDocFormatModes, DFM_Lite);
CBoolSetting sts_formatterCrossrefFind("Formatter.pf.crossrefFind", kSettingPublic, true);
CBoolSetting sts_DFNonincrementalModeEnabled("Formatter.df.nonincrementalMode", kSettingPublic, true);
CBoolSetting sts_oriStyleFinderEnabled("Formatter.df.oriStyleFinderEnabled", kSettingPublic, false);
CBoolSetting sts_formatterDFHDEnabled("Formatter.df.headingDetectionEnabled", kSettingPublic, true);
CIntSetting sts_headingFontSizeTolerancePercent("Formatter.df.headingDetection.fontSizeTolerancePercent",
                                                kSettingPublic, 8);

uint32_t CurrentDocFormatMode() { return EnumGetVal(sts_formatterDFMode); }

const TDefaultValues& DefaultFormattingValues() { return g_defaultValues; }

RECERR SetDefaultFormattingValues(TDefaultValues values) {
  const auto take = [&values](TDefaultValues::Mask bit, int32_t TDefaultValues::*unit) {
    // The units are divisors.
    if ((values.validMask & bit) != 0 && values.*unit >= 1) g_defaultValues.*unit = values.*unit;
  };
  take(TDefaultValues::kIndent, &TDefaultValues::indentUnit);
  take(TDefaultValues::kSpace, &TDefaultValues::spaceUnit);
  take(TDefaultValues::kLineSpacing, &TDefaultValues::lineSpacingUnit);
  take(TDefaultValues::kDropCap, &TDefaultValues::dropCapUnit);
  take(TDefaultValues::kFontSize, &TDefaultValues::fontSizeUnit);
  take(TDefaultValues::kCharSpacing, &TDefaultValues::charSpacingUnit);
  return RECERR::Ok;
}

std::unique_lock<tagCRITICAL_SECTION> LockFormatting() {
  return sts_singleThreaded ? std::unique_lock(g_formattingLock) : std::unique_lock<tagCRITICAL_SECTION>();
}
