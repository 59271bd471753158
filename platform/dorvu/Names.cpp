#include "dorvu/Names.h"

#include <algorithm>
#include <initializer_list>

#include "dorvu/Page.h"

#define NAMED(code) \
  Name { code, #code }

namespace {

struct Name {
  int64_t code;
  const char* text;
};

const char* NameOf(int64_t code, std::initializer_list<Name> names) {
  const Name* found = std::ranges::find(names, code, &Name::code);
  return found == names.end() ? "" : found->text;
}

}  // namespace

const char* L_GetObjTypeName(L_OBJTYPE code) {
  return NameOf(code, {NAMED(L_OT_NONE),         NAMED(L_OT_PAGE),
                       NAMED(L_OT_STORAGE),      NAMED(L_OT_PHYSICALPAGE),
                       NAMED(L_OT_PZONE),        NAMED(L_OT_PIMAGE),
                       NAMED(L_OT_PTABLE),       NAMED(L_OT_PCELL),
                       NAMED(L_OT_PRULELINE),    NAMED(L_OT_PWORDINFO),
                       NAMED(L_OT_PFONT),        NAMED(L_OT_PFRAME),
                       NAMED(L_OT_LAREA),        NAMED(L_OT_LARTICLE),
                       NAMED(L_OT_LCELL),        NAMED(L_OT_LCHARSTYLE),
                       NAMED(L_OT_LCOLUMN),      NAMED(L_OT_LCROSSREF),
                       NAMED(L_OT_LFIELDCODE),   NAMED(L_OT_LFONT),
                       NAMED(L_OT_LFRAMED),      NAMED(L_OT_LGROUP),
                       NAMED(L_OT_LOGICALPAGE),  NAMED(L_OT_LMULTICOLUMN),
                       NAMED(L_OT_LPARA),        NAMED(L_OT_LPARASTYLE),
                       NAMED(L_OT_LPICTURE),     NAMED(L_OT_LRULELINE),
                       NAMED(L_OT_LTABLE),       NAMED(L_OT_LTEXTLINE),
                       NAMED(L_OT_DCHARSTYLE),   NAMED(L_OT_DFONT),
                       NAMED(L_OT_DHDRFOOTER),   NAMED(L_OT_LOGICALDOCUMENT),
                       NAMED(L_OT_DPARAATTR),    NAMED(L_OT_DPARASTYLE),
                       NAMED(L_OT_LFORMGROUP),   NAMED(L_OT_LCHECKBOX),
                       NAMED(L_OT_LCIRCLETEXT),  NAMED(L_OT_LINPUTLINE),
                       NAMED(L_OT_LFILLGRAPHICS)});
}

const char* L_GetAlignmentName(_LE_ALIGNMENT code) {
  return NameOf(code, {NAMED(L_ALIGN_NOSET), NAMED(L_ALIGN_LEFT), NAMED(L_ALIGN_CENTERED), NAMED(L_ALIGN_RIGHT),
                       NAMED(L_ALIGN_JUSTIFIED), NAMED(L_ALIGN_DECIMAL)});
}

const char* L_GetAreaTypeName(_LE_AREATYPE code) {
  return NameOf(code, {NAMED(L_AREA_TEXT), NAMED(L_AREA_PICTURE), NAMED(L_AREA_TABLE)});
}

const char* L_GetCellTypeName(_LE_CELLTYPE code) {
  return NameOf(code,
                {NAMED(L_CT_TEXT), NAMED(L_CT_DATE), NAMED(L_CT_INTEGER), NAMED(L_CT_NUMBER), NAMED(L_CT_CURRENCY)});
}

const char* L_GetFieldCodeTypeName(_LE_FIELDCODETYPE code) {
  return NameOf(code, {NAMED(L_FC_NONE), NAMED(L_FC_PAGENUMBER)});
}

const char* L_GetFlowTypeName(_LE_FLOWTYPE code) {
  return NameOf(code, {NAMED(L_FLOW_NONE), NAMED(L_FLOW_AROUND), NAMED(L_FLOW_THROUGH)});
}

const char* L_GetFontFamilyName(_LE_FONTFAMILY code) {
  return NameOf(code, {NAMED(L_FFDONTCARE), NAMED(L_FF_ROMAN), NAMED(L_FF_SWISS), NAMED(L_FF_MODERN),
                       NAMED(L_FF_SCRIPT), NAMED(L_FF_DECORATIVE)});
}

const char* L_GetFontPitchName(_LE_FONTPITCH code) {
  return NameOf(code, {NAMED(L_FP_DEFAULT), NAMED(L_FP_FIXED), NAMED(L_FP_VARIABLE)});
}

const char* L_GetFrameTypeName(_LE_FRAMETYPE code) {
  return NameOf(code, {NAMED(L_FT_NORMAL), NAMED(L_FT_PREDOC), NAMED(L_FT_FORM)});
}

const char* L_GetGroupTypeName(_LE_GROUPTYPE code) {
  return NameOf(code, {NAMED(L_GT_NONE), NAMED(L_GT_BODY), NAMED(L_GT_HEADER), NAMED(L_GT_FOOTER), NAMED(L_GT_TABLE),
                       NAMED(L_GT_UNKNOWN), NAMED(L_GT_DOC_HEADER), NAMED(L_GT_DOC_FOOTER), NAMED(L_GT_AREA),
                       NAMED(L_GT_PAGE_HEADER), NAMED(L_GT_PAGE_FOOTER), NAMED(L_GT_FRAME)});
}

const char* L_GetLeadingCharName(_LE_LEADER code) {
  return NameOf(code, {NAMED(L_LEADER_NOT), NAMED(L_LEADER_DOTTED), NAMED(L_LEADER_HYPHENATED),
                       NAMED(L_LEADER_SINGLE_LINE), NAMED(L_LEADER_HEAVY_LINE)});
}

const char* L_GetPicTypeName(_LE_PICTYPE code) { return NameOf(code, {NAMED(L_PIC_NONE), NAMED(L_PIC_BITMAP)}); }

const char* L_GetRenderTableTypeName(_LE_RENDERTABLE code) {
  return NameOf(code, {NAMED(L_RT_TABS), NAMED(L_RT_GRID)});
}

const char* L_GetStrikethroughName(_LE_STRIKETHROUGH code) {
  return NameOf(code, {NAMED(L_ST_NONE), NAMED(L_ST_SINGLE), NAMED(L_ST_DOUBLE)});
}

const char* L_GetSuperScriptName(_LE_SUBSUPERSCRIPT code) {
  return NameOf(
      code, {NAMED(L_SU_NOSET), NAMED(L_SU_NONE), NAMED(L_SU_SUBSCRIPT), NAMED(L_SU_SUPERSCRIPT), NAMED(L_SU_DROPCAP)});
}

const char* L_GetTableTypeName(_LE_TABLETYPE code) {
  return NameOf(code, {NAMED(L_TT_NORMAL), NAMED(L_TT_RECOGNISED), NAMED(L_TT_LAYOUT)});
}

const char* L_GetTextDirectionName(_LE_TEXTDIRECTION code) {
  return NameOf(code, {NAMED(L_TD_NOSET), NAMED(L_TD_LEFT_TO_RIGHT), NAMED(L_TD_RIGHT_TO_LEFT), NAMED(L_TD_UPSIDE_DOWN),
                       NAMED(L_TD_VERTICAL), NAMED(L_TD_ROTATED_RIGHT), NAMED(L_TD_ROTATED_LEFT), NAMED(L_TD_UNKNOWN)});
}

const char* L_GetUnderlineName(_LE_UNDERLINE code) {
  return NameOf(code, {NAMED(L_UL_NONE), NAMED(L_UL_SINGLE), NAMED(L_UL_DOUBLE)});
}

const char* L_GetVertAlignmentName(_LE_VERTALIGNMENT code) {
  return NameOf(code, {NAMED(L_VALIGN_TOP), NAMED(L_VALIGN_CENTER), NAMED(L_VALIGN_BOTTOM)});
}

const char* L_GetZoneOriginName(_LE_ZONEORIGIN code) {
  return NameOf(code, {NAMED(L_ZO_AUTODETECT), NAMED(L_ZO_TEMPLATE), NAMED(L_ZO_USER)});
}

const char* L_GetZoneTypeName(_LE_ZONETYPE code) {
  return NameOf(code, {NAMED(L_ZONE_TEXT), NAMED(L_ZONE_TABLE), NAMED(L_ZONE_GRAPHIC), NAMED(L_ZONE_VERTICAL_TEXT),
                       NAMED(L_ZONE_INVERTED_TEXT), NAMED(L_ZONE_IGNORE), NAMED(L_ZONE_AUTO), NAMED(L_ZONE_UNKNOWN),
                       NAMED(L_ZONE_NUMBERED_TEXT), NAMED(L_ZONE_NUMBERED_TABLE), NAMED(L_ZONE_NUMBERED_GRAPHIC),
                       NAMED(L_ZONE_FORM)});
}

const char* L_GetFontStyleName(int32_t code) {
  return NameOf(code, {NAMED(L_FS_NORMAL), NAMED(L_FS_BOLD), NAMED(L_FS_ITALIC), NAMED(L_FS_BOLD | L_FS_ITALIC)});
}

const char* L_GetPageStateName(uint32_t code) {
  return NameOf(code,
                {NAMED(L_PS_CHARACTER_STYLES), NAMED(L_PS_STYLES), NAMED(L_PS_MARGINS), NAMED(L_PS_PAGE_FORMATTED),
                 NAMED(L_PS_PAGE_STYLES), NAMED(L_PS_HAS_TEXT), NAMED(L_PS_HEADINGS), NAMED(L_PS_HEADER_FOOTER),
                 NAMED(L_PS_FORMATTED), NAMED(L_PS_LOADED), NAMED(L_PS_NEW_PAGE), NAMED(L_PS_READ_ONLY_PAGE)});
}

const char* L_GetLanguageName(int32_t code) {
  return NameOf(code, {{LANG_AUTO, "Automatic"},
                       {L_LANG_NONE, "None"},
                       {0, "English"},
                       {1, "German"},
                       {2, "French"},
                       {3, "Dutch"},
                       {4, "Norwegian"},
                       {5, "Swedish"},
                       {6, "Finnish"},
                       {7, "Danish"},
                       {8, "Icelandic"},
                       {9, "Portuguese"},
                       {10, "Spanish"},
                       {11, "Catalan"},
                       {12, "Galician"},
                       {13, "Italian"},
                       {14, "Maltese"},
                       {15, "Greek"},
                       {16, "Polish"},
                       {17, "Czech"},
                       {18, "Slovak"},
                       {19, "Hungarian"},
                       {20, "Slovenian"},
                       {21, "Croatian"},
                       {22, "Romanian"},
                       {23, "Albanian"},
                       {24, "Turkish"},
                       {25, "Estonian"},
                       {26, "Latvian"},
                       {27, "Lithuanian"},
                       {28, "Esperanto"},
                       {29, "Serbian"},
                       {31, "Macedonian"},
                       {32, "Moldavian"},
                       {33, "Bulgarian"},
                       {34, "Byelorussian"},
                       {35, "Ukrainian"},
                       {36, "Russian"},
                       {119, "Japanese"},
                       {120, "Simplified Chinese"},
                       {121, "Traditional Chinese"},
                       {122, "Korean"},
                       {124, "Arabic"},
                       {125, "Hebrew"}});
}

const char* L_GetErrorName(RECERR code) {
  switch (code) {
    case RECERR::Ok:
      return "Ok";
    case RECERR::NoMoreHits:
      return "NoMoreHits";
    case RECERR::InvalidParameter:
      return "InvalidParameter";
    case RECERR::Stopped:
      return "Stopped";
    case RECERR::NotInitialized:
      return "NotInitialized";
    case RECERR::OpenFailed:
      return "OpenFailed";
    case RECERR::WriteFailed:
      return "WriteFailed";
    case RECERR::SyntaxError:
      return "SyntaxError";
    case RECERR::UnknownSetting:
      return "UnknownSetting";
    case RECERR::ModuleMissing:
      return "ModuleMissing";
    case RECERR::BadImage:
      return "BadImage";
    case RECERR::NoPixels:
      return "NoPixels";
    case RECERR::RecognitionFailed:
      return "RecognitionFailed";
    case RECERR::StoreError:
      return "StoreError";
    case RECERR::CreateFailed:
      return "CreateFailed";
    case RECERR::InvalidObject:
      return "InvalidObject";
    case RECERR::NotSupported:
      return "NotSupported";
    case RECERR::ConversionFailed:
      return "ConversionFailed";
    case RECERR::FileNotCreated:
      return "FileNotCreated";
    case RECERR::InvalidArgument:
      return "InvalidArgument";
    case RECERR::UnexpectedException:
      return "UnexpectedException";
    case RECERR::NoImage:
      return "NoImage";
    case RECERR::NoLogicalPage:
      return "NoLogicalPage";
    case RECERR::NeverSupported:
      return "NeverSupported";
    case RECERR::SearchFailed:
      return "SearchFailed";
    case RECERR::Warning:
      return "Warning";
    case RECERR::FormatterFailed:
      return "FormatterFailed";
    case RECERR::OutOfMemory:
      return "OutOfMemory";
    case RECERR::GeneralError:
      return "GeneralError";
    case RECERR::TextProtected:
      return "TextProtected";
    default:
      return "";
  }
}
