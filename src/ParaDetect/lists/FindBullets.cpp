/*
 * Works out whether a line opens with a bullet or a number, and measures the parts of that marker.
 * FindBullets refills the line's m_bullets: a bullet excludes all numbers, otherwise each entry of
 * kNumberings may add a candidate, so one line can hold several readings at once. RecogniseMarker
 * leads to RecogniseNumber, which lets FindMarkerParts split the line's first letters and then has
 * the numbering compute the value. ClassifyLineBullets hands lines to a classifier, and the
 * functions after it mark or drop single candidates.
 */
#include "ParaDetect/lists/FindBullets.h"

#include <algorithm>
#include <array>

#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/Tunables.h"
#include "ParaDetect/lists/PDSemanticNumberClassifier.h"
#include "dibrel/Strings.h"
#include "zontak/Characters.h"

namespace {

// Serves only as a set, so its order carries no value; ParseRomanNumber ranks the symbols by a
// table of its own.
constexpr std::u16string_view kRomanLetters = u"MDCLXVImdclxvi";
// Both in the order of their values, from 1.
constexpr std::u16string_view kKatakanaMarkers = u"アイウエオカキクケコガギグゲゴサシスセソ";
constexpr std::u16string_view kAsianNumerals = u"一二三四五六七八九十";
constexpr char16_t kAsianTen = kAsianNumerals.back();

// In letters.
constexpr int32_t kMinMarkedLine = 2;
// Limits the prefix and the punctuation alike, and also what RecogniseNumber copies into the
// format strings.
constexpr int32_t kMaxAffix = 3;
constexpr int32_t kMaxDigits = 3;
constexpr int32_t kMaxNumerals = 9;
constexpr int kMaxRomanRepeats = 4;

// From 1; 0 when the table lacks the code.
int32_t PlaceIn(std::u16string_view table, char16_t code) {
  const size_t index = table.find(code);
  return index == table.npos ? 0 : static_cast<int32_t>(index) + 1;
}

bool IsPlainDigit(char16_t code) { return code >= u'0' && code <= u'9'; }
bool IsLatinLetter(char16_t code) { return AsciiLower(code) >= u'a' && AsciiLower(code) <= u'z'; }
bool IsRomanLetter(char16_t code) { return PlaceIn(kRomanLetters, code) != 0; }
bool IsKatakanaMarker(char16_t code) { return PlaceIn(kKatakanaMarkers, code) != 0; }
bool IsAsianNumeral(char16_t code) { return PlaceIn(kAsianNumerals, code) != 0; }

// Takes digits only, at most kMaxDigits of them, so the result stays within 999. Leading zeros
// vanish: "012" gives 12.
int32_t DigitsValue(std::u16string_view digits) {
  int32_t value = 0;
  for (const char16_t digit : digits) value = value * 10 + (digit - u'0');
  return value;
}

int32_t LetterValue(std::u16string_view letter) { return AsciiLower(letter.front()) - u'a' + 1; }
int32_t KatakanaValue(std::u16string_view letter) { return PlaceIn(kKatakanaMarkers, letter.front()); }

// A ten with at most one numeral on either side is a number; any other run counts as its last numeral. Read as its
// last numeral, eleven would restart a list at one, and the list's own numbering would then show one in its place.
int32_t AsianValue(std::u16string_view numerals) {
  // Without a ten, find returns npos, which fails the first test, so the sum ten + 2 is not
  // reached. 二十三 has its ten at 1 and gives 2 * 10 + 3 = 23; 十 alone gives 10; 二三十 has its ten at
  // 2 and counts as its last numeral, 10.
  const size_t ten = numerals.find(kAsianTen);
  const bool wellFormed = ten <= 1 && numerals.size() <= ten + 2 && numerals.rfind(kAsianTen) == ten;
  if (!wellFormed) return PlaceIn(kAsianNumerals, numerals.back());
  const int32_t tens = ten == 0 ? 1 : PlaceIn(kAsianNumerals, numerals.front());
  const int32_t units = numerals.back() == kAsianTen ? 0 : PlaceIn(kAsianNumerals, numerals.back());
  return tens * 10 + units;
}

// One way of writing numbers.
struct Numbering {
  _LE_BULLETTYPE type;
  _LE_BULLETTYPE smallType;  // when it is not all in capitals
  // May accept more than isNumeral. With Roman numbers any letter or digit ends the prefix, so in
  // "biv)" the b stops it, no numeral run starts there, and the line is refused instead of being
  // read as "iv" behind a prefix.
  bool (*endsPrefix)(char16_t);
  bool (*isNumeral)(char16_t);
  int32_t maxLength;  // with 1, whatever follows the numeral is no part of the number
  int32_t (*value)(std::u16string_view);
  bool eastAsian;  // a blank may stand for the punctuation, and punctuation for the blank
};

// In the order in which they are tried.
const std::array kNumberings{
    Numbering{L_BULT_NUMBER, L_BULT_NUMBER, IsPlainDigit, IsPlainDigit, kMaxDigits, DigitsValue, false},
    Numbering{L_BULT_CAPLETTER, L_BULT_SMALLLETTER, IsLatinLetter, IsLatinLetter, 1, LetterValue, false},
    Numbering{L_BULT_CAPROMAN, L_BULT_SMALLROMAN, ChrUIsAlNum, IsRomanLetter, kMaxNumerals, ParseRomanNumber, false},
    Numbering{L_BULT_KATAKANA, L_BULT_KATAKANA, ChrUIsKatakana, IsKatakanaMarker, 1, KatakanaValue, true},
    Numbering{L_BULT_ASIANNUMBER, L_BULT_ASIANNUMBER, ChrUIsAsianNumeric, IsAsianNumeral, kMaxNumerals, AsianValue,
              true},
};

// Where the parts of a marker begin; the prefix begins the line.
struct MarkerParts {
  // "(iv) Text" gives number 1, after 3, separator 4 and text 5. Two equal neighbours mean that
  // the part between them is empty.
  int32_t number = 0;
  int32_t after = 0;
  int32_t separator = 0;
  int32_t text = 0;
};

template <class Predicate>
int32_t EndOfRun(const LetterArray& letters, int32_t first, int32_t maxLength, Predicate belongs) {
  int32_t end = first;
  while (end < letters.Count() && end - first < maxLength && belongs(letters[end])) ++end;
  return end;
}

bool IsBlank(const _LS_LETTER& letter) { return letter.charCode == u' ' || letter.charCode == u'\t'; }
// A tab with a leader belongs to the text.
bool IsSeparator(const _LS_LETTER& letter) {
  return letter.charCode == u' ' || (letter.charCode == u'\t' && letter.firstChoiceIdx == 0);
}

// The demands are bits that add up; with none set, a numeral directly followed by text passes too.
// For East Asian numberings punctuation alone also meets the demand for a space.
bool IsSetOffEnough(const MarkerParts& parts, const Numbering& numbering) {
  const int demands = PdBulletsSeparator.Value();
  const bool punct = parts.separator > parts.after;
  const bool space = parts.text > parts.separator;
  if ((demands & kNumberNeedsPunct) && !punct) return false;
  if ((demands & kNumberNeedsSpace) && !space && !(numbering.eastAsian && punct)) return false;
  return !(demands & kNumberNeedsPunctOrSpace) || punct || space;
}

std::optional<MarkerParts> FindMarkerParts(const LetterArray& letters, const Numbering& numbering) {
  MarkerParts parts;
  parts.number = EndOfRun(letters, 0, kMaxAffix, [&](const _LS_LETTER& letter) {
    return letter.charCode != u'\t' && !numbering.endsPrefix(letter.charCode);
  });
  // The run is taken at full length and measured afterwards, so "1234" is refused rather than cut
  // to 123 with a 4 left in the text. Only single-letter numberings stop after one.
  parts.after = EndOfRun(letters, parts.number, numbering.maxLength == 1 ? 1 : letters.Count(),
                         [&](const _LS_LETTER& letter) { return numbering.isNumeral(letter.charCode); });
  if (parts.after == parts.number || parts.after - parts.number > numbering.maxLength) return std::nullopt;

  parts.separator =
      EndOfRun(letters, parts.after, kMaxAffix, [](const _LS_LETTER& letter) { return ChrUIsPunct(letter.charCode); });
  // The single blank is booked as punctuation, which is why IsSetOffEnough then sees punct as
  // true. Further blanks still count as space.
  if (numbering.eastAsian && parts.separator == parts.after) {
    parts.separator = EndOfRun(letters, parts.after, 1, IsSeparator);
  }
  parts.text = EndOfRun(letters, parts.separator, letters.Count(), IsSeparator);
  // A number needs text behind it; RecogniseNumber relies on this when it reads the letter at
  // parts->text.
  if (!letters.Holds(parts.text) || !IsSetOffEnough(parts, numbering)) return std::nullopt;
  return parts;
}

_LE_BULLETSPACE SpaceKindOf(const _LS_LETTER& blank) { return blank.charCode == u'\t' ? L_BULS_TAB : L_BULS_SPACE; }

std::optional<PDBullets> RecogniseNumber(const LetterArray& letters, const Numbering& numbering) {
  const std::optional<MarkerParts> parts = FindMarkerParts(letters, numbering);
  if (!parts) return std::nullopt;
  const std::u16string number = letters.Text(parts->number, parts->after);

  PDBullets marker;
  marker.restart = numbering.value(number);
  // Lists count from 1, so "0" or "000" is no marker.
  if (marker.restart < 1) return std::nullopt;
  // Digits hold no capitals and end up with smallType, which equals type for them. Mixed case such
  // as "Iv" counts as small.
  marker.type = CountUpperCase(number) == std::ssize(number) ? numbering.type : numbering.smallType;
  PDBullets::FillPart(marker.m_before, letters, 0, parts->number);
  PDBullets::FillPart(marker.m_number, letters, parts->number, parts->after);
  PDBullets::FillPart(marker.m_after, letters, parts->after, parts->separator);
  marker.m_before.text.copy(marker.beforeFormatStr, kMaxAffix);
  marker.m_after.text.copy(marker.afterFormatStr, kMaxAffix);
  if (parts->text > parts->separator) {
    PDBullets::FillPart(marker.m_separator, letters, parts->separator, parts->text);
    // The gap runs from the marker's last letter to the first letter of the text. The index cannot
    // fall below 0, because the number has at least one letter.
    marker.m_separator.rect.left = letters[parts->separator - 1].r;
    marker.m_separator.rect.right = letters[parts->text].l;
    // The last blank decides here, whereas RecogniseBullet goes by the first.
    marker.space = SpaceKindOf(letters[parts->text - 1]);
  }
  return marker;
}

// Needs a letter in the line, which RecogniseMarker ensures. Unlike a number, a bullet is accepted
// without text behind it; its separator then stays unfilled.
std::optional<PDBullets> RecogniseBullet(const LetterArray& letters) {
  if (!(letters.front().makeUp & L_MU_BULLET)) return std::nullopt;
  PDBullets marker;
  marker.type = L_BULT_BULLET;
  marker.charCode = letters.front().charCode;
  PDBullets::FillPart(marker.m_number, letters, 0, 1);
  if (const int32_t text = EndOfRun(letters, 1, letters.Count(), IsBlank); letters.Holds(text)) {
    PDBullets::FillPart(marker.m_separator, letters, 1, text);
    if (!marker.m_separator.text.empty()) marker.space = SpaceKindOf(letters[1]);
  }
  return marker;
}

bool StandsInCell(const NupaLTextLine& line) { return line.m_Parent && line.m_Parent->m_Parent.Is(NodeType::Cell); }

}  // namespace

// Accepts either case, even mixed. A symbol's value enters the total only once its run ends: "xiv"
// adds 10 at the i, subtracts 1 at the v, and adds the last 5 on return, which makes 14. Empty
// text gives 0.
int32_t ParseRomanNumber(std::u16string_view text) {
  static constexpr std::u16string_view kSymbols = u"ivxlcdm";
  static constexpr std::array kValueByRank{0, 1, 5, 10, 50, 100, 500, 1000};

  int32_t total = 0;
  int32_t previousRank = 0;
  int repeats = 0;  // of the previous symbol, which the total does not hold yet
  int32_t subtracted = 0;
  for (const char16_t code : text) {
    // Odd ranks are the powers of ten (i, x, c, m), even ones the fives between them.
    const int32_t rank = PlaceIn(kSymbols, AsciiLower(code));
    if (rank == 0) return kNoRomanNumber;
    if (rank == previousRank) {
      if (++repeats > kMaxRomanRepeats) return kNoRomanNumber;
      continue;
    }
    if (previousRank != 0 && rank > previousRank) {
      const bool isPowerOfTen = previousRank % 2 == 1;
      // Only a single power of ten may be subtracted, and only from the next two ranks: "iv" and
      // "ix" pass, "il", "vx" and "iix" do not.
      if (!isPowerOfTen || rank > previousRank + 2 || repeats > 1) return kNoRomanNumber;
      subtracted = kValueByRank[previousRank];
      total -= subtracted;
    } else {
      // What was just subtracted may not be added again, so "ixi" is refused.
      if (kValueByRank[rank] == subtracted) return kNoRomanNumber;
      total += repeats * kValueByRank[previousRank];
    }
    previousRank = rank;
    repeats = 1;
  }
  return total + repeats * kValueByRank[previousRank];
}

// The type only selects the numbering, and its capital or small type will do; the marker's own
// type follows from its letters. FindBullets can therefore ask once per numbering and still get
// small letters.
std::optional<PDBullets> RecogniseMarker(const NupaLTextLine& line, _LE_BULLETTYPE type) {
  if (line.m_letters.Count() < kMinMarkedLine || line.m_NumDropped > 0) return std::nullopt;
  std::optional<PDBullets> marker;
  if (type == L_BULT_BULLET) marker = RecogniseBullet(line.m_letters);
  for (const Numbering& numbering : kNumberings) {
    if (type == numbering.type || type == numbering.smallType) marker = RecogniseNumber(line.m_letters, numbering);
  }
  if (marker) {
    marker->CalcOrigRect();
    marker->CopyLineShape(line);
  }
  return marker;
}

void FindBullets(NupaLTextLine& line) {
  line.m_bullets.clear();
  if (const std::optional<PDBullets> bullet = RecogniseMarker(line, L_BULT_BULLET)) {
    line.m_bullets.push_back(*bullet);
    // The stop at which the bullet's text begins belongs to the marker, so it is taken from the
    // line's own stops.
    if (!line.m_tabs.empty() && line.m_tabs.front().position == bullet->m_separator.rect.right) {
      line.m_tabs.erase(line.m_tabs.begin());
    }
    return;
  }
  // Inside table cells only bullets are looked for.
  if (StandsInCell(line)) return;
  // No break after a hit: "i) Text" can stay both as the letter 9 and as the Roman number 1, with
  // the letter in front, as kNumberings has it first.
  for (const Numbering& numbering : kNumberings) {
    if (std::optional<PDBullets> number = RecogniseMarker(line, numbering.type)) {
      line.m_bullets.push_back(std::move(*number));
    }
  }
  if (!line.m_bullets.empty()) line.HasBullet = line.m_bullets.front().origRect.right;
}

void ClassifyLineBullets(const std::vector<Ref<NupaLTextLine>>& lines) {
  PDSemanticNumberClassifier classifier{PDFormatBucket()};
  for (const Ref<NupaLTextLine>& line : lines) classifier.AddLineBullets(line);
  classifier.Classify(PendingEntries::Drop);
}

// Compares addresses, so the pointer must lead into this line's own list; a copy removes nothing.
// It must not be used after the call.
void RemoveBulletSuspect(NupaLTextLine& line, const PDBullets* suspect) {
  line.m_bullets.remove_if([suspect](const PDBullets& other) { return &other == suspect; });
}

// Only marks, so pointers to the suspects stay usable until RemoveInvalidSuspects runs. A null
// `kept` marks them all, and a mark already on the kept one stays.
void InvalidateOtherSuspects(NupaLTextLine& line, const PDBullets* kept) {
  for (PDBullets& suspect : line.m_bullets) {
    if (&suspect != kept) suspect.isInvalid = true;
  }
}

void RemoveInvalidSuspects(NupaLTextLine& line) {
  line.m_bullets.remove_if([](const PDBullets& suspect) { return suspect.isInvalid; });
}
