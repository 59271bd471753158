// The enumerations and flag bits of the store. Their values are kept in files and must never change.
#pragma once

#include <cstdint>

constexpr bool L_FALSE = false;
constexpr bool L_TRUE = true;

enum L_OBJTYPE : int32_t {
  L_OT_NONE = 0,
  L_OT_PAGE = 1,
  L_OT_STORAGE = 2,
  L_OT_PHYSICALPAGE = 4,
  L_OT_PZONE = 5,
  L_OT_PIMAGE = 6,
  L_OT_PTABLE = 7,
  L_OT_PCELL = 8,
  L_OT_PRULELINE = 9,
  L_OT_PWORDINFO = 10,
  L_OT_PFONT = 11,
  L_OT_PFRAME = 12,
  L_OT_LAREA = 13,
  L_OT_LARTICLE = 14,
  L_OT_LCELL = 15,
  L_OT_LCHARSTYLE = 16,
  L_OT_LCOLUMN = 18,
  L_OT_LCROSSREF = 19,
  L_OT_LFIELDCODE = 20,
  L_OT_LFONT = 21,
  L_OT_LFRAMED = 22,
  L_OT_LGROUP = 23,
  L_OT_LOGICALPAGE = 24,
  L_OT_LMULTICOLUMN = 25,
  L_OT_LPARA = 26,
  L_OT_LPARASTYLE = 27,
  L_OT_LPICTURE = 28,
  L_OT_LRULELINE = 29,
  L_OT_LTABLE = 30,
  L_OT_LTEXTLINE = 31,
  L_OT_DCHARSTYLE = 32,
  L_OT_DFONT = 34,
  L_OT_DHDRFOOTER = 36,
  L_OT_LOGICALDOCUMENT = 37,
  L_OT_DPARAATTR = 38,
  L_OT_DPARASTYLE = 39,
  L_OT_LFORMGROUP = 56,
  L_OT_LCHECKBOX = 57,
  L_OT_LCIRCLETEXT = 58,
  L_OT_LINPUTLINE = 59,
  L_OT_LFILLGRAPHICS = 60,
};

// Colours are 0x00BBGGRR, or one of these.
constexpr uint32_t L_C_DefForeground = 0x80000000;  // automatic
constexpr uint32_t L_C_DefBackground = 0xFF000002;  // no colour
constexpr uint32_t L_C_Black = 0x00000000;
constexpr uint32_t L_C_White = 0x00FFFFFF;

// Languages are the recogniser's codes, from 0, or one of these.
constexpr int32_t L_LANG_NONE = -1;
constexpr int32_t LANG_AUTO = -2;

// The contents filter of a zone that allows every kind of character.
constexpr uint32_t FILTER_ALL = 0x1F;

// The way the letters of a line follow each other on the upright page.
enum _LE_TEXTDIRECTION : int32_t {
  L_TD_NOSET = 0,
  L_TD_LEFT_TO_RIGHT = 1,
  L_TD_RIGHT_TO_LEFT = 2,
  L_TD_UPSIDE_DOWN = 3,
  L_TD_VERTICAL = 4,       // upright letters, downwards
  L_TD_ROTATED_RIGHT = 5,  // downwards
  L_TD_ROTATED_LEFT = 6,   // upwards
  L_TD_UNKNOWN = 7,        // also a mix of directions
};

// How the geometry of an element has been turned, away from the upright page.
enum _LE_ROTATION : int32_t {
  L_ROT_NOSET = 0,
  L_ROT_NONE = 1,
  L_ROT_RIGHT = 2,  // a quarter turn clockwise
  L_ROT_DOWN = 3,
  L_ROT_LEFT = 4,
  L_ROT_MIRRORED = 129,  // left and right exchanged
};

enum _LE_ZONETYPE : int32_t {
  L_ZONE_TEXT = 0,
  L_ZONE_TABLE = 1,
  L_ZONE_GRAPHIC = 2,
  L_ZONE_VERTICAL_TEXT = 3,
  L_ZONE_INVERTED_TEXT = 4,
  L_ZONE_IGNORE = 5,  // also a zone that has no type yet
  L_ZONE_AUTO = 6,
  L_ZONE_UNKNOWN = 7,
  L_ZONE_NUMBERED_TEXT = 8,
  L_ZONE_NUMBERED_TABLE = 9,
  L_ZONE_NUMBERED_GRAPHIC = 10,
  L_ZONE_FORM = 11,
};

enum _LE_ZONEORIGIN : int32_t { L_ZO_AUTODETECT = 0, L_ZO_TEMPLATE = 1, L_ZO_USER = 2 };

enum _LE_AREATYPE : int32_t { L_AREA_TEXT = 0, L_AREA_PICTURE = 1, L_AREA_TABLE = 2 };

enum _LE_FRAMETYPE : int32_t { L_FT_NORMAL = 0, L_FT_PREDOC = 2, L_FT_FORM = 3 };

// How an anchored object stands to the text around it.
enum _LE_FLOWTYPE : int32_t { L_FLOW_NONE = 0, L_FLOW_AROUND = 1, L_FLOW_THROUGH = 2 };

enum _LE_GROUPTYPE : int32_t {
  L_GT_NONE = 0,
  L_GT_BODY = 4,
  L_GT_HEADER = 5,  // header text that no document header stands for
  L_GT_FOOTER = 6,
  L_GT_TABLE = 12,
  L_GT_UNKNOWN = 13,
  L_GT_DOC_HEADER = 15,
  L_GT_DOC_FOOTER = 16,
  L_GT_AREA = 17,
  L_GT_PAGE_HEADER = 18,  // as found on one page alone
  L_GT_PAGE_FOOTER = 19,
  L_GT_FRAME = 20,
};

enum _LE_LINETYPE : int32_t {
  L_LINE_NOSET = 1,  // a writer leaves such a line as it is
  L_LINE_NONE = 2,
  L_LINE_SINGLE = 3,
  L_LINE_DOUBLE = 4,
  L_LINE_DASH = 5,
  L_LINE_DOTTED = 6,
};

// Status bits of a physical rule line.
constexpr uint32_t X_RULELINE_FOOTNOTE_BARRIER = 0x1;

enum _LE_ALIGNMENT : int32_t {
  L_ALIGN_NOSET = 0,
  L_ALIGN_LEFT = 1,
  L_ALIGN_CENTERED = 2,
  L_ALIGN_RIGHT = 3,
  L_ALIGN_JUSTIFIED = 4,
  L_ALIGN_DECIMAL = 5,
};

enum _LE_VERTALIGNMENT : int32_t { L_VALIGN_TOP = 0, L_VALIGN_CENTER = 1, L_VALIGN_BOTTOM = 2 };

enum _LE_LEADER : int32_t {
  L_LEADER_NOT = 0,
  L_LEADER_DOTTED = 1,
  L_LEADER_HYPHENATED = 2,
  L_LEADER_SINGLE_LINE = 3,
  L_LEADER_HEAVY_LINE = 4,
};

enum _LE_LINESPACINGTYPE : int32_t {
  L_LST_SINGLE = 0,
  L_LST_DOUBLE = 1,
  L_LST_ONEANDHALF = 2,
  L_LST_ATLEAST = 3,
  L_LST_EXACTLY = 4,
  L_LST_MULTIPLE = 5,
};

enum _LE_BULLETTYPE : int32_t {
  L_BULT_NONE = 0,
  L_BULT_BULLET = 1,
  L_BULT_NUMBER = 2,
  L_BULT_SMALLROMAN = 3,
  L_BULT_CAPROMAN = 4,
  L_BULT_SMALLLETTER = 5,
  L_BULT_CAPLETTER = 6,
  L_BULT_KATAKANA = 7,
  L_BULT_ASIANNUMBER = 8,
};

enum _LE_BULLETSPACE : int32_t { L_BULS_NONE = 0, L_BULS_TAB = 1, L_BULS_SPACE = 2 };

enum _LE_PAGINATION : int32_t { L_SP_NEWPAGE = 0, L_SP_NEWCOLUMN = 1, L_SP_CONTINUE = 2 };

enum _LE_DROPCAPTYPE : int32_t { L_DROP_NONE = 0, L_DROP_DROPPED = 1, L_DROP_INMARGIN = 2 };

// The bits of _LS_PARAGRAPHFORMAT::set.
constexpr uint32_t L_PF_ALIGNMENT = 0x001;
constexpr uint32_t L_PF_FIRSTLINEINDENT = 0x002;
constexpr uint32_t L_PF_LEFTINDENT = 0x004;
constexpr uint32_t L_PF_RIGHTINDENT = 0x008;
constexpr uint32_t L_PF_SPACEBEFORE = 0x010;
constexpr uint32_t L_PF_SPACEAFTER = 0x020;
constexpr uint32_t L_PF_LINESPACING = 0x040;
constexpr uint32_t L_PF_BULLETS = 0x080;
constexpr uint32_t L_PF_PAGINATION = 0x100;  // with keepWithNext and keepTogether
constexpr uint32_t L_PF_DROPCAP = 0x200;
constexpr uint32_t L_PF_TABS = 0x400;
constexpr uint32_t L_PF_ALL = 0x7FF;

// The bits of _LS_CHARACTERFORMAT::set.
constexpr uint32_t L_CF_FONTSIZE = 0x001;
constexpr uint32_t L_CF_FONTSTYLE = 0x002;
constexpr uint32_t L_CF_UNDERLINE = 0x004;
constexpr uint32_t L_CF_STRIKETHROUGH = 0x008;
constexpr uint32_t L_CF_SUBSUPERSCRIPT = 0x010;
constexpr uint32_t L_CF_FOREGROUNDCOLOR = 0x020;
constexpr uint32_t L_CF_BACKGROUNDCOLOR = 0x040;
constexpr uint32_t L_CF_LANGUAGE = 0x080;
constexpr uint32_t L_CF_CHARSPACING = 0x100;
constexpr uint32_t L_CF_SCALE = 0x200;
constexpr uint32_t L_CF_TEXTDIRECTION = 0x400;
constexpr uint32_t L_CF_ALL = 0x7FF;

// The bits of _LS_CHARACTERFORMAT::fontStyle.
constexpr int32_t L_FS_NORMAL = 0;
constexpr int32_t L_FS_BOLD = 0x1;
constexpr int32_t L_FS_ITALIC = 0x2;

enum _LE_UNDERLINE : int32_t { L_UL_NONE = 0, L_UL_SINGLE = 1, L_UL_DOUBLE = 2 };

enum _LE_STRIKETHROUGH : int32_t { L_ST_NONE = 0, L_ST_SINGLE = 1, L_ST_DOUBLE = 2 };

enum _LE_SUBSUPERSCRIPT : int32_t {
  L_SU_NOSET = 0,
  L_SU_NONE = 1,
  L_SU_SUBSCRIPT = 2,
  L_SU_SUPERSCRIPT = 3,
  L_SU_DROPCAP = 4,
};

enum _LE_FONTFAMILY : int32_t {
  L_FFDONTCARE = 0,
  L_FF_ROMAN = 1,
  L_FF_SWISS = 2,
  L_FF_MODERN = 3,
  L_FF_SCRIPT = 4,
  L_FF_DECORATIVE = 5,
};

enum _LE_FONTPITCH : int32_t { L_FP_DEFAULT = 0, L_FP_FIXED = 1, L_FP_VARIABLE = 2 };

// The bits of _LS_LETTER::makeUp.
constexpr uint32_t L_MU_ENDOFLINE = 0x0001;
constexpr uint32_t L_MU_SOFTBREAK = 0x0002;
constexpr uint32_t L_MU_ENDOFPARA = 0x0004;
constexpr uint32_t L_MU_ENDOFWORD = 0x0008;
constexpr uint32_t L_MU_ENDOFZONE = 0x0010;
constexpr uint32_t L_MU_SOFTHYPHEN = 0x0040;
constexpr uint32_t L_MU_BULLET = 0x8000;

enum _LE_TABLETYPE : int32_t { L_TT_NORMAL = 0, L_TT_RECOGNISED = 1, L_TT_LAYOUT = 7 };

enum _LE_RENDERTABLE : int32_t { L_RT_TABS = 0, L_RT_GRID = 1 };

enum _LE_CELLTYPE : int32_t { L_CT_TEXT = 0, L_CT_DATE = 1, L_CT_INTEGER = 2, L_CT_NUMBER = 3, L_CT_CURRENCY = 4 };

enum _LE_PICTYPE : int32_t { L_PIC_NONE = 0, L_PIC_BITMAP = 1 };

enum _LE_FORMTYPE : int32_t { L_FORM_NONE = 0, L_FORM_COMB = 1, L_FORM_MULTILINE = 2 };

enum _LE_FIELDCODETYPE : int32_t { L_FC_NONE = 0, L_FC_PAGENUMBER = 1 };

enum _LE_HDRFOOTYPE : int32_t { L_HDRFOO_HEADER = 0, L_HDRFOO_FOOTER = 1 };

// The pages on which a header or footer shows.
constexpr uint32_t L_WHERE_FIRSTPAGE = 0x1;
constexpr uint32_t L_WHERE_ODDPAGE = 0x2;
constexpr uint32_t L_WHERE_EVENPAGE = 0x4;
constexpr uint32_t L_WHERE_EVERYWHERE = 0x7;

// The bits of a page's state. The store keeps the word; those who work on the page give it its meaning.
constexpr uint32_t L_PS_HEADER_FOOTER = 0x00000008;  // the page has a running header or footer
constexpr uint32_t L_PS_FORMATTED = 0x00040000;
constexpr uint32_t L_PS_LOADED = 0x00200000;
constexpr uint32_t L_PS_NEW_PAGE = 0x40000000;
constexpr uint32_t L_PS_READ_ONLY_PAGE = 0x80000000;

// The keys of a page's statistics, from 0 up to L_STAT_COUNT.
enum L_STATISTICS_TYPE : int32_t {
  L_STAT_REJECTED_LETTERS = 0,
  L_STAT_SUSPECT_WORDS = 1,
  L_STAT_LETTERS = 2,
  L_STAT_WORDS = 3,
  L_STAT_RECOGNITION_TIME = 4,
  L_STAT_ZONES = 5,
  L_STAT_TABLES = 6,
  L_STAT_PICTURES = 7,
  L_STAT_PREPROCESSING_TIME = 9,
  L_STAT_READING_TIME = 11,
  L_STAT_COUNT = 12,
};

// How a file is opened or made.
enum _LE_OPENMODE : int32_t {
  L_OM_READ_WRITE = 0,
  L_OM_READ_ONLY = 1,   // changes stay in memory
  L_OM_OLD_ERROR = 64,  // for writing; making a file fails if it exists
};
