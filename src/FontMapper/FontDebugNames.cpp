/*
 * Turns the numeric fields of Windows font descriptions into readable text. Tables pair values
 * with names, and two helpers read them: one looks up a single value, the other lists the names of
 * the bits that are set. Unicode subsets and Panose digits have tables indexed by position
 * instead, so there the order of the entries carries the meaning. Apart from the names, one
 * function tests whether two support words meet the demands of a Unicode subset. Nothing here
 * changes state, and the calls can come in any order.
 */
#include "FontMapper/FontDebugNames.h"

#include <limits>
#include <span>
#include <vector>

#include "dibrel/Format.h"

namespace font_names {
namespace {

// One entry serves both kinds of table: in a lookup the value must match as a whole, in a list of
// flags it is the bit to test.
struct Named {
  uint32_t value;
  const char* name;
};

// Only the exact hundreds have names. A weight between them is not rounded to its neighbour: 450
// comes out as "!!450".
constexpr Named kWeights[] = {{0, "FW_DONTCARE"},    {100, "FW_THIN"},   {200, "FW_EXTRALIGHT"}, {300, "FW_LIGHT"},
                              {400, "FW_NORMAL"},    {500, "FW_MEDIUM"}, {600, "FW_SEMIBOLD"},   {700, "FW_BOLD"},
                              {800, "FW_EXTRABOLD"}, {900, "FW_HEAVY"}};
// The values have wide gaps, so the table is searched by value and not indexed.
constexpr Named kCharSets[] = {
    {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"},    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},      {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},  {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},        {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"}};
constexpr Named kOutPrecisions[] = {
    {0, "OUT_DEFAULT_PRECIS"}, {1, "OUT_STRING_PRECIS"},         {2, "OUT_CHARACTER_PRECIS"}, {3, "OUT_STROKE_PRECIS"},
    {4, "OUT_TT_PRECIS"},      {5, "OUT_DEVICE_PRECIS"},         {6, "OUT_RASTER_PRECIS"},    {7, "OUT_TT_ONLY_PRECIS"},
    {8, "OUT_OUTLINE_PRECIS"}, {9, "OUT_SCREEN_OUTLINE_PRECIS"}, {10, "OUT_PS_ONLY_PRECIS"}};
// These values are looked up whole and not taken apart into bits. 0x10 gives "CLIP_LH_ANGLES", but
// 0x30, which joins two of the entries, matches none and comes out as "!!48".
constexpr Named kClipPrecisions[] = {
    {0, "CLIP_DEFAULT_PRECIS"}, {1, "CLIP_CHARACTER_PRECIS"}, {2, "CLIP_STROKE_PRECIS"}, {0x0F, "CLIP_MASK"},
    {0x10, "CLIP_LH_ANGLES"},   {0x20, "CLIP_TT_ALWAYS"},     {0x80, "CLIP_EMBEDDED"}};
constexpr Named kQualities[] = {{0, "DEFAULT_QUALITY"},        {1, "DRAFT_QUALITY"},       {2, "PROOF_QUALITY"},
                                {3, "NONANTIALIASED_QUALITY"}, {4, "ANTIALIASED_QUALITY"}, {5, "CLEARTYPE_QUALITY"}};
constexpr Named kWidthClasses[] = {
    {1, "FWIDTH_ULTRA_CONDENSED"}, {2, "FWIDTH_EXTRA_CONDENSED"}, {3, "FWIDTH_CONDENSED"},
    {4, "FWIDTH_SEMI_CONDENSED"},  {5, "FWIDTH_NORMAL"},          {6, "FWIDTH_SEMI_EXPANDED"},
    {7, "FWIDTH_EXPANDED"},        {8, "FWIDTH_EXTRA_EXPANDED"},  {9, "FWIDTH_ULTRA_EXPANDED"}};
// Holds values of the low four bits of the pitch and family byte.
constexpr Named kPitches[] = {{0, "DEFAULT_PITCH"}, {1, "FIXED_PITCH"}, {2, "VARIABLE_PITCH"}};
// The family sits in the high four bits of its byte. The values here are those after the shift
// down, so FF_SWISS, 0x20 in the Windows headers, stands as 2.
constexpr Named kFamilies[] = {{0, "FF_DONTCARE"}, {1, "FF_ROMAN"},  {2, "FF_SWISS"},
                               {3, "FF_MODERN"},   {4, "FF_SCRIPT"}, {5, "FF_DECORATIVE"}};
// Each value is a single bit, since this table is used both to name one flag and to list a
// combination. A value of several bits would break the list, where one shared bit is enough for a
// match.
constexpr Named kWesternStyles[] = {{1, "kSerif"},      {2, "kItalic"},      {4, "kBold"},       {8, "kScript"},
                                    {16, "kCondensed"}, {32, "kMonospaced"}, {64, "kSymbolfont"}};
constexpr Named kCodePageGroups[] = {{1, "kWestern"}, {2, "kEastern"}, {4, "kGreek"},
                                     {8, "kTurkish"}, {16, "kBaltic"}, {32, "kCyrillic"}};
constexpr Named kTextStyles[] = {{1, "ITALIC"},     {2, "UNDERSCORE"}, {4, "NEGATIVE"}, {8, "OUTLINED"},
                                 {16, "STRIKEOUT"}, {32, "BOLD"},      {64, "REGULAR"}};
// The names come out in the order of this table, not by rising bit: 0x41 gives "NTM_REGULAR |
// NTM_ITALIC", although italic is the lowest bit.
constexpr Named kTextMetricFlags[] = {
    {0x40, "NTM_REGULAR"},           {0x20, "NTM_BOLD"},           {0x1, "NTM_ITALIC"},
    {0x10000, "NTM_NONNEGATIVE_AC"}, {0x20000, "NTM_PS_OPENTYPE"}, {0x40000, "NTM_TT_OPENTYPE"},
    {0x80000, "NTM_MULTIPLEMASTER"}, {0x100000, "NTM_TYPE1"},      {0x200000, "NTM_DSIG"}};

// The index is the bit number in the 128-bit Unicode subset field of a Windows font signature.
// That is why the ranges do not rise steadily: Coptic at bit 8 stands before Cyrillic at bit 9,
// and Vai takes bit 12 between Hebrew and Arabic. Sorting the entries, or putting one in or out,
// would give every later bit a wrong name. The last entries name layout properties and reserved
// bits, not character ranges.
constexpr const char* kUnicodeSubsets[128] = {"0020 - 007e Basic Latin",
                                              "00a0 - 00ff Latin-1 Supplement",
                                              "0100 - 017f Latin Extended-A",
                                              "0180 - 024f Latin Extended-B",
                                              "0250 - 02af IPA Extensions",
                                              "02b0 - 02ff Spacing Modifier Letters",
                                              "0300 - 036f Combining Diacritical Marks",
                                              "0370 - 03ff Greek and Coptic",
                                              "2c80 - 2cff Coptic",
                                              "0400 - 04ff Cyrillic",
                                              "0530 - 058f Armenian",
                                              "0590 - 05ff Hebrew",
                                              "a500 - a63f Vai",
                                              "0600 - 06ff Arabic",
                                              "07c0 - 07ff NKo",
                                              "0900 - 097f Devanagari",
                                              "0980 - 09ff Bengali",
                                              "0a00 - 0a7f Gurmukhi",
                                              "0a80 - 0aff Gujarati",
                                              "0b00 - 0b7f Oriya",
                                              "0b80 - 0bff Tamil",
                                              "0c00 - 0c7f Telugu",
                                              "0c80 - 0cff Kannada",
                                              "0d00 - 0d7f Malayalam",
                                              "0e00 - 0e7f Thai",
                                              "0e80 - 0eff Lao",
                                              "10a0 - 10ff Georgian",
                                              "1b00 - 1b7f Balinese",
                                              "1100 - 11ff Hangul Jamo",
                                              "1e00 - 1eff Latin Extended Additional",
                                              "1f00 - 1fff Greek Extended",
                                              "2000 - 206f General Punctuation",
                                              "2070 - 209f Superscripts and Subscripts",
                                              "20a0 - 20cf Currency Symbols",
                                              "20d0 - 20ff Combining Diacritical Marks for Symbols",
                                              "2100 - 214f Letterlike Symbols",
                                              "2150 - 218f Number Forms",
                                              "2190 - 21ff Arrows",
                                              "2200 - 22ff Mathematical Operators",
                                              "2300 - 23ff Miscellaneous Technical",
                                              "2400 - 243f Control Pictures",
                                              "2440 - 245f Optical Character Recognition",
                                              "2460 - 24ff Enclosed Alphanumerics",
                                              "2500 - 257f Box Drawing",
                                              "2580 - 259f Block Elements",
                                              "25a0 - 25ff Geometric Shapes",
                                              "2600 - 26ff Miscellaneous Symbols",
                                              "2700 - 27bf Dingbats",
                                              "3000 - 303f CJK Symbols and Punctuation",
                                              "3040 - 309f Hiragana",
                                              "30a0 - 30ff Katakana",
                                              "3100 - 312f Bopomofo",
                                              "3130 - 318f Hangul Compatibility Jamo",
                                              "a840 - a87f Phags-pa",
                                              "3200 - 32ff Enclosed CJK Letters and Months",
                                              "3300 - 33ff CJK Compatibility",
                                              "ac00 - d7af Hangul Syllables",
                                              "d800 - dfff Surrogates",
                                              "10900 - 1091f Phoenician",
                                              "4e00 - 9fff CJK Unified Ideographs",
                                              "e000 - f8ff Private Use Area",
                                              "f900 - faff CJK Compatibility Ideographs",
                                              "fb00 - fb4f Alphabetic Presentation Forms",
                                              "fb50 - fdff Arabic Presentation Forms-A",
                                              "fe20 - fe2f Combining Half Marks",
                                              "fe30 - fe4f CJK Compatibility Forms",
                                              "fe50 - fe6f Small Form Variants",
                                              "fe70 - feff Arabic Presentation Forms-B",
                                              "ff00 - ffef Halfwidth and Fullwidth Forms",
                                              "fff0 - ffff Specials",
                                              "0f00 - 0fff Tibetan",
                                              "0700 - 074f Syriac",
                                              "0780 - 07bf Thaana",
                                              "0d80 - 0dff Sinhala",
                                              "1000 - 109f Myanmar",
                                              "1200 - 137f Ethiopic",
                                              "13a0 - 13ff Cherokee",
                                              "1400 - 167f Canadian Aboriginal Syllabics",
                                              "1680 - 169f Ogham",
                                              "16a0 - 16ff Runic",
                                              "1780 - 17ff Khmer",
                                              "1800 - 18af Mongolian",
                                              "2800 - 28ff Braille Patterns",
                                              "a000 - a48f Yi Syllables",
                                              "1700 - 177f Philippine Scripts",
                                              "10300 - 1032f Old Italic",
                                              "10330 - 1034f Gothic",
                                              "10400 - 1044f Deseret",
                                              "1d000 - 1d24f Musical Symbols",
                                              "1d400 - 1d7ff Mathematical Alphanumeric Symbols",
                                              "f0000 - 10fffd Supplementary Private Use",
                                              "fe00 - fe0f Variation Selectors",
                                              "e0000 - e007f Tags",
                                              "1900 - 194f Limbu",
                                              "1950 - 197f Tai Le",
                                              "1980 - 19df New Tai Lue",
                                              "1a00 - 1a1f Buginese",
                                              "2c00 - 2c5f Glagolitic",
                                              "2d30 - 2d7f Tifinagh",
                                              "4dc0 - 4dff Yijing Hexagram Symbols",
                                              "a800 - a82f Syloti Nagri",
                                              "10000 - 1013f Linear B",
                                              "10140 - 1018f Ancient Greek Numbers",
                                              "10380 - 1039f Ugaritic",
                                              "103a0 - 103df Old Persian",
                                              "10450 - 1047f Shavian",
                                              "10480 - 104af Osmanya",
                                              "10800 - 1083f Cypriot Syllabary",
                                              "10a00 - 10a5f Kharoshthi",
                                              "1d300 - 1d35f Tai Xuan Jing Symbols",
                                              "12000 - 1247f Cuneiform",
                                              "1d360 - 1d37f Counting Rod Numerals",
                                              "1b80 - 1bbf Sundanese",
                                              "1c00 - 1c4f Lepcha",
                                              "1c50 - 1c7f Ol Chiki",
                                              "a880 - a8df Saurashtra",
                                              "a900 - a92f Kayah Li",
                                              "a930 - a95f Rejang",
                                              "aa00 - aa5f Cham",
                                              "10190 - 101cf Ancient Symbols",
                                              "101d0 - 101ff Phaistos Disc",
                                              "10280 - 102df Lycian and Carian",
                                              "1f000 - 1f09f Game Tiles",
                                              "Layout progress: right to left",
                                              "Layout progress: vertical before horizontal",
                                              "Layout progress: bottom to top",
                                              "Reserved",
                                              "Reserved"};
// The length is tested before an entry is added, so the text may pass this limit by one entry. The
// 128 characters held back have room for that entry, its separator and the closing dots, which
// keeps the result below 4096.
constexpr size_t kMaxSubsetsLength = 4096 - 128;

// The marks make a value without a name stand out in the output, with the number itself still
// readable.
constexpr char kUnexpected[] = "!!%d";

// The first entry with the value wins. What a miss looks like is up to the caller, through the
// format, which gets the value as its one argument.
std::string NameOr(std::span<const Named> names, uint32_t value, const char* format) {
  for (const Named& named : names) {
    if (named.value == value) return named.name;
  }
  // The cast undoes the conversion made on the way in. A weight of -1 arrives as a large unsigned
  // number, matches nothing and is printed as "!!-1" again.
  return StrFormat(format, static_cast<int32_t>(value));
}

// Walks the table and not the bits, so bits without an entry are dropped without a trace. With the
// text styles, 0x21 gives "ITALIC|BOLD", and 0x81 gives just "ITALIC". No known bit at all leaves
// the text empty.
std::string Joined(std::span<const Named> names, uint32_t flags, const std::string& separator) {
  std::string text;
  for (const Named& flag : names) {
    if (flags & flag.value) text += (text.empty() ? "" : separator) + flag.name;
  }
  return text;
}

// True also when no bits are asked for. A demand of 0 on a word therefore places no condition on
// it.
constexpr bool HasAll(uint32_t word, uint32_t bits) { return (word & bits) == bits; }

}  // namespace

std::string Weight(int32_t weight) { return NameOr(kWeights, weight, kUnexpected); }
std::string CharSet(int32_t charSet) { return NameOr(kCharSets, charSet, kUnexpected); }
std::string OutPrecision(int32_t precision) { return NameOr(kOutPrecisions, precision, kUnexpected); }
std::string ClipPrecision(int32_t precision) { return NameOr(kClipPrecisions, precision, kUnexpected); }
std::string Quality(int32_t quality) { return NameOr(kQualities, quality, kUnexpected); }
// Unlike the lookups above, a class outside 1 to 9 is printed as the bare number, so 12 gives "12"
// without marks.
std::string WidthClass(int32_t widthClass) { return NameOr(kWidthClasses, widthClass, "%d"); }
// Pitch and family share one byte: 0x22 holds 2 in its low half, "VARIABLE_PITCH", and 2 in its
// high half, "FF_SWISS". All four low bits take part in the comparison, so 0x26 leaves 6 here and
// matches no entry.
std::string Pitch(uint8_t pitchAndFamily) { return NameOr(kPitches, pitchAndFamily & 0x0F, ""); }
std::string Family(uint8_t pitchAndFamily) { return NameOr(kFamilies, pitchAndFamily >> 4, ""); }

// Expects exactly one flag. A combination such as 5 matches no entry here, while the plural
// function below gives "kSerif|kBold" for it.
std::string WesternStyle(uint32_t flag) { return NameOr(kWesternStyles, flag, ""); }
std::string WesternStyles(uint32_t flags) { return Joined(kWesternStyles, flags, "|"); }
std::string CodePageGroup(uint32_t flag) { return NameOr(kCodePageGroups, flag, ""); }
std::string CodePageGroups(uint32_t flags) { return Joined(kCodePageGroups, flags, "|"); }
std::string TextMetricFlags(uint32_t flags) { return Joined(kTextMetricFlags, flags, " | "); }
std::string TextStyles(uint32_t flags) { return Joined(kTextStyles, flags, "|"); }

// The words run from the lowest bits to the highest: word 0 holds bits 0 to 31, word 3 holds bits
// 96 to 127. A mask of {1, 2, 0, 0} sets bits 0 and 33 and gives "0020 - 007e Basic Latin | 20a0 -
// 20cf Currency Symbols".
std::string UnicodeSubsets(const std::array<uint32_t, 4>& mask) {
  std::string text;
  for (size_t bit = 0; bit < std::size(kUnicodeSubsets); ++bit) {
    // The remainder binds tighter than the shift, and the shift tighter than the and. For bit 33
    // this takes word 1, shifts it by 1 and keeps the lowest bit.
    if (!(mask[bit / 32] >> bit % 32 & 1)) continue;
    // Reached only for a bit that is set, so the dots appear only when at least one name has been
    // left out.
    if (text.size() > kMaxSubsetsLength) return text + "...";
    if (!text.empty()) text += " | ";
    text += kUnicodeSubsets[bit];
  }
  return text;
}

// Finds the range that the bit falls in and asks that all bits demanded there are present in both
// support words. Extra bits do no harm. For bit 5, a first word of 0xF or 0x1F is enough, while
// 0x7 fails because one of the four demanded bits is absent.
bool SupportsUnicodeSubset(uint32_t support0, uint32_t support1, int bit) {
  // The bounds are both inclusive, so a range for a single bit has the same number twice.
  struct Demand {
    int firstBit;
    int lastBit;
    uint32_t support0;
    uint32_t support1;
  };
  // The ranges do not overlap, so their order does not affect the answer. A new range has to keep
  // to that, because the first match decides. The first one is open downwards and so takes
  // negative bits together with bit 0.
  constexpr Demand kDemands[] = {
      {std::numeric_limits<int>::min(), 0, 0x1, 0},
      {1, 14, 0xF, 0},
      {15, 15, 0x80, 0},
      {16, 29, 0xF, 0},
      {30, 38, 0x200, 0},
      {39, 118, 0xF, 0},
      {119, 119, 0, 0x28C70000},
      {120, 122, 0, 0x28C10000},
      {124, 124, 0x2000, 0},
  };
  for (const Demand& demand : kDemands) {
    if (bit < demand.firstBit || bit > demand.lastBit) continue;
    // Returns on the first range that holds the bit, whether its demand is met or not; later
    // ranges are not tried.
    return HasAll(support0, demand.support0) && HasAll(support1, demand.support1);
  }
  // Bits outside all ranges, which are 123 and those from 125 up, make no demand and count as
  // supported whatever the words hold.
  return true;
}

// The digit picks a row of names and the value a place in it. Values 0 and 1 mean the same for
// every digit and are answered before the rows are used. In the first row 5 gives
// "PAN_FAMILY_PICTORIAL", and 6, past its end, gives "6".
std::string Panose(PanoseDigit digit, int32_t value) {
  // The rows leave out the two shared values, so this is the value of the first name in each row.
  constexpr int32_t kFirstOwnValue = 2;
  // The rows differ in length, hence vectors. They are static, so they are built at the first call
  // and kept. Their order has to follow the numbers of the PanoseDigit enumerators, since the
  // digit is used directly as the index.
  static const std::vector<const char*> kNames[] = {
      {"PAN_FAMILY_TEXT_DISPLAY", "PAN_FAMILY_SCRIPT", "PAN_FAMILY_DECORATIVE", "PAN_FAMILY_PICTORIAL"},
      {"PAN_SERIF_COVE", "PAN_SERIF_OBTUSE_COVE", "PAN_SERIF_SQUARE_COVE", "PAN_SERIF_OBTUSE_SQUARE_COVE",
       "PAN_SERIF_SQUARE", "PAN_SERIF_THIN", "PAN_SERIF_BONE", "PAN_SERIF_EXAGGERATED", "PAN_SERIF_TRIANGLE",
       "PAN_SERIF_NORMAL_SANS", "PAN_SERIF_OBTUSE_SANS", "PAN_SERIF_PERP_SANS", "PAN_SERIF_FLARED",
       "PAN_SERIF_ROUNDED"},
      {"PAN_WEIGHT_VERY_LIGHT", "PAN_WEIGHT_LIGHT", "PAN_WEIGHT_THIN", "PAN_WEIGHT_BOOK", "PAN_WEIGHT_MEDIUM",
       "PAN_WEIGHT_DEMI", "PAN_WEIGHT_BOLD", "PAN_WEIGHT_HEAVY", "PAN_WEIGHT_BLACK", "PAN_WEIGHT_NORD"},
      {"PAN_PROP_OLD_STYLE", "PAN_PROP_MODERN", "PAN_PROP_EVEN_WIDTH", "PAN_PROP_EXPANDED", "PAN_PROP_CONDENSED",
       "PAN_PROP_VERY_EXPANDED", "PAN_PROP_VERY_CONDENSED", "PAN_PROP_MONOSPACED"},
      {"PAN_CONTRAST_NONE", "PAN_CONTRAST_VERY_LOW", "PAN_CONTRAST_LOW", "PAN_CONTRAST_MEDIUM_LOW",
       "PAN_CONTRAST_MEDIUM", "PAN_CONTRAST_MEDIUM_HIGH", "PAN_CONTRAST_HIGH", "PAN_CONTRAST_VERY_HIGH"},
      {"PAN_STROKE_GRADUAL_DIAG", "PAN_STROKE_GRADUAL_TRAN", "PAN_STROKE_GRADUAL_VERT", "PAN_STROKE_GRADUAL_HORZ",
       "PAN_STROKE_RAPID_VERT", "PAN_STROKE_RAPID_HORZ", "PAN_STROKE_INSTANT_VERT"},
      {"PAN_STRAIGHT_ARMS_HORZ", "PAN_STRAIGHT_ARMS_WEDGE", "PAN_STRAIGHT_ARMS_VERT", "PAN_STRAIGHT_ARMS_SINGLE_SERIF",
       "PAN_STRAIGHT_ARMS_DOUBLE_SERIF", "PAN_BENT_ARMS_HORZ", "PAN_BENT_ARMS_WEDGE", "PAN_BENT_ARMS_VERT",
       "PAN_BENT_ARMS_SINGLE_SERIF", "PAN_BENT_ARMS_DOUBLE_SERIF"},
      {"PAN_LETT_NORMAL_CONTACT", "PAN_LETT_NORMAL_WEIGHTED", "PAN_LETT_NORMAL_BOXED", "PAN_LETT_NORMAL_FLATTENED",
       "PAN_LETT_NORMAL_ROUNDED", "PAN_LETT_NORMAL_OFF_CENTER", "PAN_LETT_NORMAL_SQUARE", "PAN_LETT_OBLIQUE_CONTACT",
       "PAN_LETT_OBLIQUE_WEIGHTED", "PAN_LETT_OBLIQUE_BOXED", "PAN_LETT_OBLIQUE_FLATTENED", "PAN_LETT_OBLIQUE_ROUNDED",
       "PAN_LETT_OBLIQUE_OFF_CENTER", "PAN_LETT_OBLIQUE_SQUARE"},
      {"PAN_MIDLINE_STANDARD_TRIMMED", "PAN_MIDLINE_STANDARD_POINTED", "PAN_MIDLINE_STANDARD_SERIFED",
       "PAN_MIDLINE_HIGH_TRIMMED", "PAN_MIDLINE_HIGH_POINTED", "PAN_MIDLINE_HIGH_SERIFED",
       "PAN_MIDLINE_CONSTANT_TRIMMED", "PAN_MIDLINE_CONSTANT_POINTED", "PAN_MIDLINE_CONSTANT_SERIFED",
       "PAN_MIDLINE_LOW_TRIMMED", "PAN_MIDLINE_LOW_POINTED", "PAN_MIDLINE_LOW_SERIFED"},
      {"PAN_XHEIGHT_CONSTANT_SMALL", "PAN_XHEIGHT_CONSTANT_STD", "PAN_XHEIGHT_CONSTANT_LARGE",
       "PAN_XHEIGHT_DUCKING_SMALL", "PAN_XHEIGHT_DUCKING_STD", "PAN_XHEIGHT_DUCKING_LARGE"},
  };
  if (value == 0) return "PAN_ANY";
  if (value == 1) return "PAN_NO_FIT";
  // The digit is not checked against the number of rows, so the caller must pass one of the ten
  // that have a row here.
  const std::vector<const char*>& names = kNames[static_cast<int>(digit)];
  // std::ssize gives a signed length, which keeps the comparison right for negative values too. A
  // value of -1 fails the lower bound and is returned as "-1".
  const bool isNamed = value >= kFirstOwnValue && value < kFirstOwnValue + std::ssize(names);
  return isNamed ? names[value - kFirstOwnValue] : std::to_string(value);
}

}  // namespace font_names
