/*
 * Classifies and converts single UTF-16 units and decodes byte strings, with ICU for what plain
 * ranges and small tables cannot answer. A character beyond the basic plane reaches the
 * single-unit functions as two surrogates, which are judged separately. BaseLetter serves both the
 * accent test and the reduction to ASCII, and Decode serves both conversions from a code page.
 * Arabic shaping works in place and keeps the length of the text.
 */
#include "zontak/Characters.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/ushape.h>

#include <algorithm>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr char16_t kFirstAccented = u'\u00C0';
constexpr char16_t kFirstUpright = u'\u1100';  // Hangul Jamo
constexpr char16_t kFirstLamAlef = u'\uFEF5';
constexpr char16_t kLastLamAlef = u'\uFEFC';
constexpr char16_t kAsciiEnd = 0x80;
constexpr char16_t kFirstCombining = u'\u0300';  // no mark before it combines

// Symbol fonts put their glyphs into this part of the private use area.
constexpr char16_t kFirstSymbolCode = u'\uF020';
constexpr char16_t kLastSymbolCode = u'\uF0FF';
constexpr char16_t kSymbolFontBullet = u'\uF0B7';

constexpr std::u16string_view kHanNumerals = u"〇零一二三四五六七八九十百千万壱弐参拾壹貳贰參叁肆伍陸陆柒捌玖";
constexpr std::u16string_view kBullets = u"•‣⁃∙·◦○●◉◘◙■□▪▫◼◻◆◇◊♦❖▶►▷▸▹➔➢➣➤✓✔☐☑❑❒★☆※";

// Letters whose stroke or missing dot Unicode does not treat as an accent, and their plain forms.
constexpr std::u16string_view kStrokedLetters = u"ØøĐđĦħıŁłŦŧ";
// Runs parallel to kStrokedLetters, so a letter must be added to both at the same position: đ is
// at 3, and so is d.
constexpr std::string_view kUnstrokedLetters = "OoDdHhiLlTt";

constexpr bool IsAsciiUpper(char16_t code) { return code >= u'A' && code <= u'Z'; }
constexpr bool IsAsciiLower(char16_t code) { return code >= u'a' && code <= u'z'; }
constexpr bool IsAsciiDigit(char16_t code) { return code >= u'0' && code <= u'9'; }

bool IsOneOf(char16_t code, std::u16string_view set) { return set.find(code) != std::u16string_view::npos; }

bool IsSymbolFontCode(char16_t code) { return code >= kFirstSymbolCode && code <= kLastSymbolCode; }

// The ASCII letter under an accent, or 0.
char BaseLetter(char16_t code) {
  if (code < kFirstAccented) return 0;
  if (const size_t index = kStrokedLetters.find(code); index != std::u16string_view::npos) {
    return kUnstrokedLetters[index];
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString parts;
  // A decomposition into a single unit is no accent: the Kelvin sign U+212A maps to a plain K and
  // gives 0.
  if (U_FAILURE(status) || !decomposer->getDecomposition(code, parts) || parts.length() < 2) return 0;
  // é gives e, but an accented Greek letter gives 0 because its base is not ASCII, and ≠ because
  // its base is no letter.
  return parts[0] < kAsciiEnd && u_isalpha(parts[0]) ? static_cast<char>(parts[0]) : 0;
}

const char* ConverterName(CODEPAGE codePage) {
  switch (codePage) {
    case CODEPAGE::Latin1:
      return "ISO-8859-1";
    case CODEPAGE::WindowsAnsi:
      return "windows-1252";
    case CODEPAGE::Default:
      break;
  }
  return "UTF-8";
}

icu::UnicodeString Decode(CODEPAGE codePage, std::string_view text) {
  // The length is passed along, so the text needs no NUL at its end.
  return {text.data(), static_cast<int32_t>(text.size()), ConverterName(codePage)};
}

}  // namespace

// ASCII, which is most text, is answered here without asking ICU; its properties are the same in every version.
bool ChrUIsAlpha(char16_t code) {
  return code < kAsciiEnd ? IsAsciiUpper(code) || IsAsciiLower(code) : u_isalpha(code);
}

bool ChrUIsDigit(char16_t code) { return code < kAsciiEnd ? IsAsciiDigit(code) : u_isdigit(code); }

bool ChrUIsAlNum(char16_t code) {
  return code < kAsciiEnd ? IsAsciiUpper(code) || IsAsciiLower(code) || IsAsciiDigit(code) : u_isalnum(code);
}

bool ChrUIsUpper(char16_t code) { return code < kAsciiEnd ? IsAsciiUpper(code) : u_isupper(code); }

bool ChrUIsLower(char16_t code) { return code < kAsciiEnd ? IsAsciiLower(code) : u_islower(code); }

// ICU goes by the general category, so '$' and '+', which are symbols, do not count here, unlike
// in C's ispunct.
bool ChrUIsPunct(char16_t code) { return u_ispunct(code); }

bool ChrUIsSpace(char16_t code) {
  // The range from tab to carriage return takes in line feed, vertical tab and form feed. Beyond
  // ASCII the no-break space counts as a space too.
  return code < kAsciiEnd ? code == u' ' || (code >= u'\t' && code <= u'\r') : u_isUWhiteSpace(code);
}

// Script extensions are included, so the Arabic comma, which several scripts share, also counts.
bool ChrUIsArabic(char16_t code) { return uscript_hasScript(code, USCRIPT_ARABIC); }

bool ChrUIsRightToLeft(char16_t code) {
  if (code < kAsciiEnd) return false;
  const UCharDirection direction = u_charDirection(code);
  // Arabic-Indic digits have a direction class of their own and give false, as numbers run from
  // left to right.
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

// The letter test keeps out the katakana middle dot, which is punctuation; the long vowel mark
// passes as a letter.
bool ChrUIsKatakana(char16_t code) { return u_isalpha(code) && uscript_hasScript(code, USCRIPT_KATAKANA); }

bool ChrUIsAsianNumeric(char16_t code) { return IsOneOf(code, kHanNumerals); }

bool ChrUIsCombining(char16_t code) {
  // Nonspacing and enclosing marks count; spacing marks, which take up width of their own, do not.
  return code >= kFirstCombining && (U_GET_GC_MASK(code) & (U_GC_MN_MASK | U_GC_ME_MASK)) != 0;
}

bool ChrUIsBullet(char16_t code) { return IsOneOf(code, kBullets) || IsSymbolFontCode(code); }

bool ChrUIsRotatable(char16_t code) {
  if (code < kFirstUpright) return true;
  if (U16_IS_SURROGATE(code)) return false;  // nearly all text beyond the basic plane is ideographs
  const int width = u_getIntPropertyValue(code, UCHAR_EAST_ASIAN_WIDTH);
  // Ideographs are wide and give false, while halfwidth katakana give true.
  return width != U_EA_WIDE && width != U_EA_FULLWIDTH;
}

bool ChrUIsAccented(char16_t code) { return BaseLetter(code) != 0; }

unsigned char U2I(char16_t code) {
  if (code < kAsciiEnd) return static_cast<unsigned char>(code);
  const char base = BaseLetter(code);
  // é becomes 'e' and an ideograph '?', so a '?' in the result need not have been one in the text.
  return base != 0 ? base : '?';
}

void ChrUConv2Upper(char16_t* code) {
  // The mapping is one unit to one unit, so ß, whose capital form is two letters, stays as it is.
  if (*code >= kAsciiEnd) {
    *code = static_cast<char16_t>(u_toupper(*code));
  } else if (IsAsciiLower(*code)) {
    *code = static_cast<char16_t>(*code - u'a' + u'A');
  }
}

void ChrUConv2Lower(char16_t* code) {
  // The result can be ASCII even when the input is not: İ becomes a plain i.
  if (*code >= kAsciiEnd) {
    *code = static_cast<char16_t>(u_tolower(*code));
  } else if (IsAsciiUpper(*code)) {
    *code = static_cast<char16_t>(*code - u'A' + u'a');
  }
}

char16_t ChrConvCP2Unicode(CODEPAGE codePage, char byte) {
  const icu::UnicodeString text = Decode(codePage, {&byte, 1});
  // With Default, which is read as UTF-8, a byte from 0x80 up is no whole character and comes out
  // as U+FFFD; in windows-1252 the byte 0x80 is the euro sign.
  return text.length() == 1 ? text[0] : kReplacement;
}

std::u16string ChrConvCP2UnicodeString(CODEPAGE codePage, std::string_view text, size_t maxLength) {
  // The text ends at its first NUL; without one, find gives npos and substr takes it all.
  const icu::UnicodeString decoded = Decode(codePage, text.substr(0, text.find('\0')));
  // The limit counts UTF-16 units of the result, not bytes of the input.
  return {decoded.getBuffer(), std::min(static_cast<size_t>(decoded.length()), maxLength)};
}

void ChrConvBuffer2ArabicPresentation(std::span<char16_t> text) {
  const auto length = static_cast<int32_t>(text.size());
  std::u16string shaped(text.size(), u' ');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t shapedLength =
      u_shapeArabic(text.data(), length, shaped.data(), length, U_SHAPE_LETTERS_SHAPE, &status);
  // Shaping went into a separate buffer, so on failure the text is still as it was.
  if (U_FAILURE(status)) return;
  // Lam and alef merge into one ligature, so the result can be shorter than the text.
  shaped.resize(shapedLength);
  size_t place = 0;
  for (const char16_t form : shaped) {
    if (place >= text.size()) break;
    // The text at this place is still the original one. If it already holds the same ligature,
    // that took up one unit, and no filler may follow.
    const bool joinsTwo = form >= kFirstLamAlef && form <= kLastLamAlef && form != text[place];
    text[place++] = form;
    // The filler stands for the swallowed alef and keeps later letters at their indexes: lam,
    // alef, beh becomes ligature, filler, beh, with beh still at 2.
    if (joinsTwo && place < text.size()) text[place++] = kZeroWidthSpace;
  }
}

const char* ChrRecommendBulletFont(char16_t bullet) {
  // This code also lies in the symbol range, so it has to be tested before the general case.
  if (bullet == kSymbolFontBullet) return "Symbol";
  return IsSymbolFontCode(bullet) ? "Wingdings" : nullptr;
}
