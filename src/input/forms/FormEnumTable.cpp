#include "input/forms/FormEnumTable.h"

#include <algorithm>

#include "dibrel/Format.h"
#include "input/forms/FormCodes.h"

namespace {

#define NAMED(code) \
  { code, #code }

constexpr FormEnumEntry kPageFormatEntries[] = {NAMED(PF_NONE), NAMED(PF_PORTRAIT), NAMED(PF_LANDSCAPE)};

constexpr FormEnumEntry kObjectTypeEntries[] = {
    {OT_NONE, ""},      NAMED(OT_BOX),         NAMED(OT_CELL),     NAMED(OT_CHECKBOX),   NAMED(OT_CIRTEXT),
    NAMED(OT_COMB),     NAMED(OT_FILLGRAPHIC), NAMED(OT_FILLTEXT), NAMED(OT_GROUP),      NAMED(OT_LINE),
    NAMED(OT_OVAL),     NAMED(OT_REGGRAPHIC),  NAMED(OT_REGTEXT),  NAMED(OT_SINGLEFILL), NAMED(OT_TABLE),
    NAMED(OT_TEXTLINE), NAMED(OT_OLE)};

constexpr FormEnumEntry kBarHeightEntries[] = {NAMED(BH_UNKNOWN),   NAMED(BH_1EIGHTH),  NAMED(BH_1QUARTER),
                                               NAMED(BH_3EIGHTHS),  NAMED(BH_1HALF),    NAMED(BH_5EIGHTHS),
                                               NAMED(BH_3QUARTERS), NAMED(BH_7EIGHTHS), NAMED(BH_FULL)};

constexpr FormEnumEntry kBorderWidthEntries[] = {
    NAMED(BW_UNKNOWN), NAMED(BW_HAIRLINE), NAMED(BW_QTRPOINT), NAMED(BW_HALFPOINT), NAMED(BW_3QTRPOINT),
    NAMED(BW_1POINT),  NAMED(BW_2POINT),   NAMED(BW_3POINT),   NAMED(BW_4POINT),    NAMED(BW_5POINT),
    NAMED(BW_6POINT),  NAMED(BW_7POINT),   NAMED(BW_8POINT),   NAMED(BW_9POINT),    NAMED(BW_10POINT),
    NAMED(BW_11POINT), NAMED(BW_12POINT)};

constexpr FormEnumEntry kBorderStyleEntries[] = {NAMED(OF_LS_UNKNOWN), NAMED(OF_LS_SOLID),   NAMED(OF_LS_DASHED),
                                                 NAMED(OF_LS_DOTTED),  NAMED(OF_LS_DASHDOT), NAMED(OF_LS_DASHDOTDOT)};

constexpr FormEnumEntry kFillPatternEntries[] = {
    NAMED(PATTERN_UNKNOWN),     NAMED(PATTERN_NONE),      NAMED(PATTERN_VERTICAL),
    NAMED(PATTERN_HORIZONTAL),  NAMED(PATTERN_FDIAGONAL), NAMED(PATTERN_BDIAGONAL),
    NAMED(PATTERN_CROSS),       NAMED(PATTERN_DIAGCROSS), NAMED(PATTERN_5),
    NAMED(PATTERN_10),          NAMED(PATTERN_20),        NAMED(PATTERN_25),
    NAMED(PATTERN_30),          NAMED(PATTERN_40),        NAMED(PATTERN_50),
    NAMED(PATTERN_60),          NAMED(PATTERN_70),        NAMED(PATTERN_75),
    NAMED(PATTERN_80),          NAMED(PATTERN_90),        NAMED(PATTERN_GRADHORIZONTAL),
    NAMED(PATTERN_GRADVERTICAL)};

constexpr FormEnumEntry kShadowLocationEntries[] = {NAMED(SL_UNKNOWN),   NAMED(SL_NONE),      NAMED(SL_LOWERRIGHT),
                                                    NAMED(SL_LOWERLEFT), NAMED(SL_UPPERLEFT), NAMED(SL_UPPERRIGHT)};

constexpr FormEnumEntry kShadowOffsetEntries[] = {
    NAMED(SO_UNKNOWN), NAMED(SO_HAIRLINE), NAMED(SO_QTRPOINT), NAMED(SO_HALFPOINT), NAMED(SO_3QTRPOINT),
    NAMED(SO_1POINT),  NAMED(SO_2POINT),   NAMED(SO_3POINT),   NAMED(SO_4POINT),    NAMED(SO_5POINT),
    NAMED(SO_6POINT),  NAMED(SO_7POINT),   NAMED(SO_8POINT),   NAMED(SO_9POINT),    NAMED(SO_10POINT),
    NAMED(SO_11POINT), NAMED(SO_12POINT)};

constexpr FormEnumEntry kAppearanceFlagEntries[] = {
    NAMED(APPPARM_NONE),          NAMED(APPPARM_BORDERLEFT),    NAMED(APPPARM_BORDERRIGHT),
    NAMED(APPPARM_BORDERTOP),     NAMED(APPPARM_BORDERBOTTOM),  NAMED(APPPARM_BORDERCLEAR),
    NAMED(APPPARM_BORDERROUNDED), NAMED(APPPARM_BACKCLEAR),     NAMED(APPPARM_FILLCLEAR),
    NAMED(APPPARM_FILLINDENTED),  NAMED(APPPARM_BORDERROUNDTL), NAMED(APPPARM_BORDERROUNDTR),
    NAMED(APPPARM_BORDERROUNDBL), NAMED(APPPARM_BORDERROUNDBR), NAMED(APPPARM_HIDEPRINT),
    NAMED(APPPARM_HIDESCREEN),    NAMED(APPPARM_CHKBOX_RB)};

constexpr FormEnumEntry kFieldTypeEntries[] = {
    NAMED(FIELDTYPE_UNKNOWN),      NAMED(FIELDTYPE_GENERAL),     NAMED(FIELDTYPE_ALPHA),
    NAMED(FIELDTYPE_NUMBER),       NAMED(FIELDTYPE_DATE),        NAMED(FIELDTYPE_TIME),
    NAMED(FIELDTYPE_CURRENCY),     NAMED(FIELDTYPE_PERCENTAGE),  NAMED(FIELDTYPE_NAME),
    NAMED(FIELDTYPE_ADDRESS),      NAMED(FIELDTYPE_CITY),        NAMED(FIELDTYPE_STATE),
    NAMED(FIELDTYPE_ZIPCODE),      NAMED(FIELDTYPE_PHONENUMBER), NAMED(FIELDTYPE_COUNTRY),
    NAMED(FIELDTYPE_PROVINCE),     NAMED(FIELDTYPE_POSTALCODE),  NAMED(FIELDTYPE_PASSWORD),
    NAMED(FIELDTYPE_SERIALNUMBER), NAMED(FIELDTYPE_SIGNATURE),   NAMED(FIELDTYPE_IMAGE)};

constexpr FormEnumEntry kFieldFormatEntries[] = {
    NAMED(FIELDFORMAT_UNKNOWN),     NAMED(FIELDFORMAT_GENERAL),   NAMED(FIELDFORMAT_0DECIMALS),
    NAMED(FIELDFORMAT_0COMMA),      NAMED(FIELDFORMAT_0PAREN),    NAMED(FIELDFORMAT_0COMMAPAREN),
    NAMED(FIELDFORMAT_2DECIMALS),   NAMED(FIELDFORMAT_2COMMA),    NAMED(FIELDFORMAT_2PAREN),
    NAMED(FIELDFORMAT_2COMMAPAREN), NAMED(FIELDFORMAT_MYY),       NAMED(FIELDFORMAT_MDYY),
    NAMED(FIELDFORMAT_MMMMDYYYY),   NAMED(FIELDFORMAT_HMM),       NAMED(FIELDFORMAT_HMMAMPM),
    NAMED(FIELDFORMAT_HMMSS),       NAMED(FIELDFORMAT_HMMSSAMPM), NAMED(FIELDFORMAT_FILE_SIG),
    NAMED(FIELDFORMAT_MYYYY),       NAMED(FIELDFORMAT_MDYYYY),    NAMED(FIELDFORMAT_ENTRUST_SIG),
    NAMED(FIELDFORMAT_MSCRYPTO_SIG)};

constexpr FormEnumEntry kInterpretFormatEntries[] = {
    NAMED(INTERPRETFORMAT_UNKNOWN),   NAMED(INTERPRETFORMAT_GENERAL), NAMED(INTERPRETFORMAT_0DECIMALS),
    NAMED(INTERPRETFORMAT_2DECIMALS), NAMED(INTERPRETFORMAT_MMYY),    NAMED(INTERPRETFORMAT_MMDDYY),
    NAMED(INTERPRETFORMAT_HHMM),      NAMED(INTERPRETFORMAT_HHMMSS),  NAMED(INTERPRETFORMAT_SNCUSTOM),
    NAMED(INTERPRETFORMAT_MMYYYY),    NAMED(INTERPRETFORMAT_MMDDYYYY)};

constexpr FormEnumEntry kFieldFlagEntries[] = {
    NAMED(FIELDPARM_UNKNOWN),         NAMED(FIELDPARM_RECOGNONE),   NAMED(FIELDPARM_RECOGHAND),
    NAMED(FIELDPARM_RECOGMACHINE),    NAMED(FIELDPARM_RECOGBOTH),   NAMED(FIELDPARM_VALMUSTFILL),
    NAMED(FIELDPARM_VALCHECKTYPE),    NAMED(FIELDPARM_VALMINVALUE), NAMED(FIELDPARM_VALMAXVALUE),
    NAMED(FIELDPARM_CANBEFILLED),     NAMED(FIELDPARM_TABSTOP),     NAMED(FIELDPARM_VALNOOVERRIDE),
    NAMED(FIELDPARM_VALMUSTBECHOICE), NAMED(FIELDPARM_LOCKED)};

constexpr FormEnumEntry kFillGraphicFlagEntries[] = {NAMED(FILLGRAPHICPARM_UNKNOWN), NAMED(FILLGRAPHICPARM_DEFINE)};

constexpr FormEnumEntry kRegGraphicFlagEntries[] = {NAMED(REGGRAPHICPARM_UNKNOWN), NAMED(REGGRAPHICPARM_ORIGINAL),
                                                    NAMED(REGGRAPHICPARM_PROPORTIONAL), NAMED(REGGRAPHICPARM_STRETCH),
                                                    NAMED(REGGRAPHICPARM_HELP_MESSAGE)};

constexpr FormEnumEntry kCombFlagEntries[] = {NAMED(COMBPARM_UNKNOWN), NAMED(COMBPARM_FILLFROMLEFT),
                                              NAMED(COMBPARM_FILLFROMRIGHT)};

constexpr FormEnumEntry kMarkStyleEntries[] = {NAMED(MARK_UNKNOWN), NAMED(MARK_X), NAMED(MARK_CHECK), NAMED(MARK_FILL)};

constexpr FormEnumEntry kFontStyleEntries[] = {{FONTSTYLE_NONE, "NONE"},
                                               {FONTSTYLE_BOLD, "B"},
                                               {FONTSTYLE_ITALIC, "I"},
                                               {FONTSTYLE_UNDERLINE, "U"},
                                               {FONTSTYLE_STRIKEOUT, "X"}};

constexpr FormEnumEntry kTextMarkEntries[] = {NAMED(TM_NONE), NAMED(TM_HYPERLINK), NAMED(TM_SPELLIGNORE),
                                              NAMED(TM_SPELLUNKNOWN), NAMED(TM_SPELLREPEATED)};

constexpr FormEnumEntry kHorzJustificationEntries[] = {
    NAMED(HORZJUST_UNKNOWN), NAMED(HORZJUST_LEFT), NAMED(HORZJUST_CENTER), NAMED(HORZJUST_RIGHT), NAMED(HORZJUST_BOTH)};

constexpr FormEnumEntry kVertJustificationEntries[] = {NAMED(VERTJUST_UNKNOWN), NAMED(VERTJUST_TOP),
                                                       NAMED(VERTJUST_CENTER), NAMED(VERTJUST_BOTTOM),
                                                       NAMED(VERTJUST_BASELINE)};

constexpr FormEnumEntry kLineSpacingEntries[] = {NAMED(LINESPACING_UNKNOWN), NAMED(LINESPACING_SINGLE),
                                                 NAMED(LINESPACING_ONEANDHALF), NAMED(LINESPACING_DOUBLE),
                                                 NAMED(LINESPACING_CUSTOM)};

constexpr FormEnumEntry kTextFlagEntries[] = {NAMED(TEXTPARM_UNKNOWN),           NAMED(TEXTPARM_FLOWED),
                                              NAMED(TEXTPARM_SQUISHED),          NAMED(TEXTPARM_SINGLELINE),
                                              NAMED(TEXTPARM_ORIENTLEFTTORIGHT), NAMED(TEXTPARM_ORIENTBOTTOMTOTOP),
                                              NAMED(TEXTPARM_ORIENTTOPTOBOTTOM)};

#undef NAMED

std::string_view ShortName(const FormEnumTable& table, const FormEnumEntry& entry) {
  return entry.name.substr(std::min(table.prefix.size(), entry.name.size()));
}

}  // namespace

constinit const FormEnumTable kFormPageFormatNames{kPageFormatEntries};
constinit const FormEnumTable kFormObjectTypeNames{kObjectTypeEntries, "OT_"};
constinit const FormEnumTable kFormBarHeightNames{kBarHeightEntries};
constinit const FormEnumTable kFormBorderWidthNames{kBorderWidthEntries};
constinit const FormEnumTable kFormBorderStyleNames{kBorderStyleEntries};
constinit const FormEnumTable kFormFillPatternNames{kFillPatternEntries};
constinit const FormEnumTable kFormShadowLocationNames{kShadowLocationEntries};
constinit const FormEnumTable kFormShadowOffsetNames{kShadowOffsetEntries};
constinit const FormEnumTable kFormAppearanceFlagNames{kAppearanceFlagEntries, "APPPARM_"};
constinit const FormEnumTable kFormFieldTypeNames{kFieldTypeEntries, "FIELDTYPE_"};
constinit const FormEnumTable kFormFieldFormatNames{kFieldFormatEntries, "FIELDFORMAT_"};
constinit const FormEnumTable kFormInterpretFormatNames{kInterpretFormatEntries, "INTERPRETFORMAT_"};
constinit const FormEnumTable kFormFieldFlagNames{kFieldFlagEntries, "FIELDPARM_"};
constinit const FormEnumTable kFormFillGraphicFlagNames{kFillGraphicFlagEntries, "FILLGRAPHICPARM_"};
constinit const FormEnumTable kFormRegGraphicFlagNames{kRegGraphicFlagEntries, "REGGRAPHICPARM_"};
constinit const FormEnumTable kFormCombFlagNames{kCombFlagEntries, "COMBPARM_"};
constinit const FormEnumTable kFormMarkStyleNames{kMarkStyleEntries};
constinit const FormEnumTable kFormFontStyleNames{kFontStyleEntries};
constinit const FormEnumTable kFormTextMarkNames{kTextMarkEntries};
constinit const FormEnumTable kFormHorzJustificationNames{kHorzJustificationEntries, "HORZJUST_"};
constinit const FormEnumTable kFormVertJustificationNames{kVertJustificationEntries, "VERTJUST_"};
constinit const FormEnumTable kFormLineSpacingNames{kLineSpacingEntries, "LINESPACING_"};
constinit const FormEnumTable kFormTextFlagNames{kTextFlagEntries, "TEXTPARM_"};

std::string_view FormEnumName(const FormEnumTable& table, uint32_t value) {
  const auto entry = std::find_if(table.entries.begin(), table.entries.end(),
                                  [value](const FormEnumEntry& candidate) { return candidate.value == value; });
  return entry == table.entries.end() || entry->name.empty() ? "(unknown)" : ShortName(table, *entry);
}

std::string FlagsToString(const FormEnumTable& table, uint32_t value) {
  if (value == 0 && !table.entries.empty() && table.entries.front().value == 0) {
    return std::string(ShortName(table, table.entries.front()));
  }
  std::string result;
  const auto append = [&result](std::string_view item) { result.append(result.empty() ? "" : "|").append(item); };
  uint32_t named = 0;
  for (const FormEnumEntry& entry : table.entries) {
    if (entry.value > value) break;
    if ((entry.value & value) == 0) continue;
    append(ShortName(table, entry));
    named |= entry.value;
  }
  if (named != value) append(StrFormat("0x%x", value - named));
  return result;
}
