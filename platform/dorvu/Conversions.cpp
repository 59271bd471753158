/*
 * Translates between the recogniser's zone types and the store's, works out how text lines run
 * after a turn, and spells list markers as letters. Directions are handled as unit steps on the
 * page, which are turned and then classified. A marker is first built as a string by Marker, with
 * Numeral choosing the notation. L_Bullets2Letters then makes one letter of each code unit and has
 * them spread over the marker's rectangle.
 */
#include "dorvu/Conversions.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Letters.h"

using namespace dorvu;

namespace {

// The recogniser's zone types.
enum OcrZoneType : int32_t {
  // The values count up from 0 in this order and cross the interface as plain int32_t, so moving
  // an entry changes what a number from outside means.
  kOcrText,
  kOcrTable,
  kOcrGraphic,
  kOcrAuto,
  kOcrIgnore,
  kOcrForm,
  kOcrVerticalText,
  kOcrRotatedLeftText,
  kOcrRotatedRightText,
};

// Pairs a recogniser's type with the store's two forms of it. Where the store has no numbered
// form, both are equal.
struct ZoneTypes {
  OcrZoneType ocr;
  _LE_ZONETYPE plain;
  _LE_ZONETYPE numbered;
};

// In either direction, the first row that fits holds.
constexpr ZoneTypes kZoneTypes[] = {
    {kOcrText, L_ZONE_TEXT, L_ZONE_NUMBERED_TEXT},
    {kOcrTable, L_ZONE_TABLE, L_ZONE_NUMBERED_TABLE},
    {kOcrGraphic, L_ZONE_GRAPHIC, L_ZONE_NUMBERED_GRAPHIC},
    {kOcrAuto, L_ZONE_AUTO, L_ZONE_AUTO},
    {kOcrIgnore, L_ZONE_IGNORE, L_ZONE_IGNORE},
    {kOcrForm, L_ZONE_FORM, L_ZONE_FORM},
    {kOcrVerticalText, L_ZONE_TEXT, L_ZONE_NUMBERED_TEXT},
    {kOcrRotatedLeftText, L_ZONE_TEXT, L_ZONE_NUMBERED_TEXT},
    {kOcrRotatedRightText, L_ZONE_TEXT, L_ZONE_NUMBERED_TEXT},
    {kOcrVerticalText, L_ZONE_VERTICAL_TEXT, L_ZONE_VERTICAL_TEXT},
    {kOcrText, L_ZONE_INVERTED_TEXT, L_ZONE_INVERTED_TEXT},
    {kOcrAuto, L_ZONE_UNKNOWN, L_ZONE_UNKNOWN},
};

constexpr int32_t kDefaultFontSize = 1000;  // hundredths of a point

constexpr std::u16string_view kLatinLetters = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kKatakana = u"アイウエオカキクケコガギグゲゴサシスセソ";
constexpr std::u16string_view kAsianNumerals = u"一二三四五六七八九十";
constexpr int32_t kLargestRomanNumber = 3999;

// The step from one letter to the next on the upright page.
tagPOINT Advance(_LE_TEXTDIRECTION direction) {
  switch (direction) {
    case L_TD_RIGHT_TO_LEFT:
    case L_TD_UPSIDE_DOWN:
      return {-1, 0};
    case L_TD_VERTICAL:
    case L_TD_ROTATED_RIGHT:
      return {0, 1};
    case L_TD_ROTATED_LEFT:
      return {0, -1};
    default:
      return {1, 0};
  }
}

// Here y grows downwards. A quarter turn to the right takes {1, 0}, rightwards, to {0, 1},
// downwards. A rotation that is not listed leaves the step alone.
tagPOINT Turned(tagPOINT step, int32_t rotation) {
  switch (rotation) {
    case L_ROT_RIGHT:
      return {-step.y, step.x};
    case L_ROT_DOWN:
      return {-step.x, -step.y};
    case L_ROT_LEFT:
      return {step.y, -step.x};
    case L_ROT_MIRRORED:
      return {-step.x, step.y};
    default:
      return step;
  }
}

std::u16string Digits(int32_t number) {
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

// Takes the largest value that still fits, over and over, so the table must stay in falling order.
// Pairs such as 900 and 4 have entries of their own to avoid fourfold letters: 1994 gives m, cm,
// xc and iv.
std::u16string Roman(int32_t number) {
  constexpr std::pair<int32_t, std::u16string_view> kNumerals[] = {
      {1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"}, {90, u"xc"}, {50, u"l"},
      {40, u"xl"},  {10, u"x"},   {9, u"ix"},  {5, u"v"},    {4, u"iv"},  {1, u"i"}};
  // Zero, negative numbers and anything above 3999 come out in digits; 4000 would need m four
  // times.
  if (number < 1 || number > kLargestRomanNumber) return Digits(number);
  std::u16string text;
  for (const auto& [value, numeral] : kNumerals) {
    for (; number >= value; number -= value) text += numeral;
  }
  return text;
}

// Digits for a number that the alphabet does not reach.
std::u16string FromAlphabet(std::u16string_view alphabet, int32_t number) {
  // Numbers count from 1: with the Latin letters 1 gives a and 26 gives z, while 0 and 27 come out
  // as digits.
  return number >= 1 && number <= CountOf(alphabet) ? std::u16string(1, alphabet[number - 1]) : Digits(number);
}

// Changes a to z alone, so the digits that Roman and FromAlphabet fall back on pass through as
// they are.
std::u16string Capitals(std::u16string text) {
  for (char16_t& letter : text) {
    if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
  }
  return text;
}

std::u16string Numeral(_LE_BULLETTYPE type, int32_t number) {
  switch (type) {
    case L_BULT_SMALLROMAN:
      return Roman(number);
    case L_BULT_CAPROMAN:
      return Capitals(Roman(number));
    case L_BULT_SMALLLETTER:
      return FromAlphabet(kLatinLetters, number);
    case L_BULT_CAPLETTER:
      return Capitals(FromAlphabet(kLatinLetters, number));
    case L_BULT_KATAKANA:
      return FromAlphabet(kKatakana, number);
    case L_BULT_ASIANNUMBER:
      return FromAlphabet(kAsianNumerals, number);
    default:
      return Digits(number);
  }
}

// Text with no zero in it is taken whole, so a full buffer needs no terminator.
std::u16string UpToZero(std::span<const char16_t> text) { return {text.begin(), std::ranges::find(text, u'\0')}; }

// A bullet character stands without the strings that go around a number. Small roman with number
// 4, brackets as those strings and a tab as separator gives (iv) and the tab. With no marker type
// even the separator is left out.
std::u16string Marker(const _LS_BULLETS& bullets, int32_t number) {
  if (bullets.type == L_BULT_NONE) return {};
  std::u16string text =
      bullets.type == L_BULT_BULLET
          ? std::u16string(1, bullets.charCode)
          : UpToZero(bullets.beforeFormatStr) + Numeral(bullets.type, number) + UpToZero(bullets.afterFormatStr);
  if (bullets.space != L_BULS_NONE) text += bullets.space == L_BULS_TAB ? u'\t' : u' ';
  return text;
}

}  // namespace

_LS_DIRECTIONATTRIBUTE L_GetTextDirectionAttribute(_LE_TEXTDIRECTION direction, int32_t rotation) {
  const tagPOINT step = Turned(Advance(direction), rotation);
  // One of x and y is 0, so the sum has the sign of the other. Left to right text turned by
  // L_ROT_RIGHT steps {0, 1}: neither horizontal nor reversed. L_TD_ROTATED_LEFT without a turn
  // steps {0, -1}, upwards, and is reversed.
  return {.horizontal = step.y == 0, .reversed = step.x + step.y < 0};
}

RECERR L_ConvertOCRZoneType2DorvuZoneType(int32_t ocrType, bool numbered, _LE_ZONETYPE* type) {
  for (const ZoneTypes& types : kZoneTypes) {
    // The row order decides here: kOcrVerticalText meets its L_ZONE_TEXT row first, so
    // L_ZONE_VERTICAL_TEXT does not survive a round trip.
    if (types.ocr == ocrType) return Noted(Give(numbered ? types.numbered : types.plain, type));
  }
  return Noted(RECERR::InvalidArgument);
}

RECERR L_ConvertDorvuZoneType2OcrZoneType(_LE_ZONETYPE type, bool* numbered, int32_t* ocrType) {
  for (const ZoneTypes& types : kZoneTypes) {
    if (type != types.plain && type != types.numbered) continue;
    // Types whose two forms are equal, such as L_ZONE_FORM, report false.
    if (numbered) *numbered = type != types.plain;
    return Noted(Give(types.ocr, ocrType));
  }
  return Noted(RECERR::InvalidArgument);
}

// Fields not named here keep the defaults of _LS_CHARACTERFORMAT, and L_CF_ALL marks them as set
// too.
RECERR L_GetDefaultCharFormat(_LS_CHARACTERFORMAT* format) {
  return Noted(Give(_LS_CHARACTERFORMAT{.set = L_CF_ALL, .fontSize = kDefaultFontSize}, format));
}

RECERR L_Bullets2Letters(const _LS_BULLETS& bullets, std::vector<_LS_LETTER>* letters, int32_t number) {
  if (!letters) return Noted(RECERR::InvalidArgument);
  letters->clear();
  // A restart of 0 or less counts as absent. The vector was cleared before, so an empty marker
  // leaves no letters of an earlier call behind.
  for (const char16_t code : Marker(bullets, bullets.restart > 0 ? bullets.restart : number)) {
    letters->push_back({.charCode = code, .baseLine = static_cast<int16_t>(Height(bullets.origRect))});
  }
  // Comes after the loop because the share of each letter depends on how many there are.
  SpreadOver(*letters, bullets.origRect);
  return RECERR::Ok;
}
