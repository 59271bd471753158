/*
 * Finds list numbers by following several readings of the same text at once and keeping the
 * longest. SetFormats stores the levels and registers the characters that may start the first one;
 * a match calls BulletAction. That opens one BulletHypothesis for each fitting format and feeds it
 * cell by cell to ExtendBulletPart. The first cell that does not fit goes to CloseBulletPart,
 * which stores the level and moves on to the next or completes the reading. The readings point
 * into m_levels, so the levels must not change while an action runs.
 */
#include "Tokenizer/BulletFinder.h"

#include <list>
#include <set>

#include "Tokenizer/RomanNumerals.h"

namespace {

constexpr std::u16string_view kLowerLetters = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kUpperLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kLowerRomanLetters = u"cdilmvx";
constexpr std::u16string_view kUpperRomanLetters = u"CDILMVX";

// The characters that a level of this format is written with.
std::u16string_view AlphabetOf(const BulletFormat& format) {
  switch (format.kind) {
    case BulletPartKind::Character:
      break;
    case BulletPartKind::Arabic:
      return kAsciiDigits;
    case BulletPartKind::LowerRoman:
      return kLowerRomanLetters;
    case BulletPartKind::UpperRoman:
      return kUpperRomanLetters;
    case BulletPartKind::LowerLetters:
      return kLowerLetters;
    case BulletPartKind::UpperLetters:
      return kUpperLetters;
  }
  // The view points into the format itself, so it must not outlive it.
  return {&format.character, 1};
}

// Lower-case formats are registered by their capitals. Both cases then share one alphabet, which
// SetFormats has to add only once.
std::u16string_view PatternsOf(const BulletFormat& format) {
  if (format.kind == BulletPartKind::LowerRoman) return kUpperRomanLetters;
  return format.kind == BulletPartKind::LowerLetters ? kUpperLetters : AlphabetOf(format);
}

bool IsWrittenWith(const BulletFormat& format, char16_t c) {
  return AlphabetOf(format).find(c) != std::u16string_view::npos;
}

bool IsLettered(const BulletFormat& format) {
  return format.kind == BulletPartKind::LowerLetters || format.kind == BulletPartKind::UpperLetters;
}

bool StartsAt(const BulletFormat& format, const TokenScan& scan, const MatchState& match) {
  if (!format.prefix.empty()) return false;
  // The pattern does not tell the case for letters and Roman numbers, so the character in the text
  // decides.
  if (format.kind != BulletPartKind::Character && format.kind != BulletPartKind::Arabic) {
    return IsWrittenWith(format, scan.CharAt(match.first));
  }
  return match.pattern.size() == 1 && IsWrittenWith(format, match.pattern.front());
}

// Relies on ExtendBulletPart having let in only one letter, repeated: the length and the first
// letter then give the value, as in "ccc" = 26 * 2 + 2 + 1 = 55.
uint32_t ValueOf(const BulletFormat& format, const std::u16string& text) {
  if (format.kind == BulletPartKind::Character) return format.character;
  // a = 1, z = 26, aa = 27, bb = 28
  if (IsLettered(format)) return kLowerLetters.size() * (text.size() - 1) + AlphabetOf(format).find(text.front()) + 1;
  if (format.kind != BulletPartKind::Arabic) return RomanToInteger(std::string(text.begin(), text.end()));
  uint32_t value = 0;
  for (const char16_t digit : text) value = value * 10 + (digit - u'0');
  return value;
}

enum class Reading { Open, Complete, Failed };

// One reading in progress.
struct BulletHypothesis {
  const BulletFormat* format = nullptr;
  int32_t position = 0;  // it sits out the cells before this one
  std::size_t level = 0;
  std::u16string text;  // of the current level
  std::vector<BulletPart> parts;
};

// Returns false when the cell does not belong to the level, which may simply mean that the level
// ends here. Ignored cells are passed over without being stored.
bool ExtendBulletPart(const TokenCell& cell, BulletHypothesis& reading) {
  if (cell.IsIgnored()) return true;
  const BulletFormat& format = *reading.format;
  if (!IsWrittenWith(format, cell.character)) return false;
  if (!reading.text.empty()) {
    // A fixed character makes up the whole level, so a second one ends it.
    if (format.kind == BulletPartKind::Character) return false;
    // "bb" goes on, but "bc" does not: the second letter must repeat the first.
    if (IsLettered(format) && cell.character != reading.text.front()) return false;
  }
  reading.text += cell.character;
  return true;
}

// `position` is the first cell behind the level's text. For "1.2 " the cell at 1 closes the 1 and
// finds the prefix "." of the next level, so the reading waits until cell 2. The blank at 3 closes
// the 2, and as no further prefix follows, the reading is complete with four parts.
Reading CloseBulletPart(const TokenScan& scan, const BulletLevels& levels, int32_t start, int32_t position,
                        BulletHypothesis& reading) {
  const BulletFormat& format = *reading.format;
  const int32_t behindSuffix = scan.MatchLiteral(format.suffix, position, start);
  if (behindSuffix < 0) return Reading::Failed;
  if (reading.text.empty()) return Reading::Open;

  reading.parts.push_back(
      {format.prefix, format.kind, static_cast<char16_t>(ValueOf(format, reading.text)), format.suffix});
  reading.parts.push_back(format);
  reading.text.clear();
  // Levels that have run out complete the reading, even if more numbering follows.
  if (++reading.level == levels.size()) return Reading::Complete;
  // The first alternative whose prefix matches is taken and the others are not tried. Only the
  // first level is read in several ways side by side.
  for (const BulletFormat& next : levels[reading.level]) {
    if (scan.MatchLiteral(next.prefix, behindSuffix, start) < 0) continue;
    reading.format = &next;
    // `format` still refers to the level just closed, whose suffix has to be sat out together with
    // the next prefix.
    reading.position = position + static_cast<int32_t>(format.suffix.size() + next.prefix.size());
    return Reading::Open;
  }
  return Reading::Complete;
}

}  // namespace

CBulletFinder g_bulletFinder;

CBulletFinder::CBulletFinder() : CWordsFinder(TokenRank::Bullet) { ResetFormats(); }

void CBulletFinder::ResetFormats() {
  const BulletFormat subLevel{.prefix = u"."};
  SetFormats({{BulletFormat{}}, {subLevel}, {subLevel}, {subLevel}});
}

void CBulletFinder::SetFormats(const BulletLevels& levels) {
  const auto lock = LockFormats();
  m_levels = levels;
  m_patterns.clear();
  // Without levels there are no patterns either, so no match leads to BulletAction, which needs a
  // first level.
  if (m_levels.empty()) return;

  // The action holds a pointer to this finder, which must therefore stay where it is for as long
  // as the patterns are in use.
  const FinderAction action = std::bind_front(&CBulletFinder::BulletAction, this);
  std::set<std::u16string_view> alphabets;
  for (const BulletFormat& format : m_levels.front()) {
    if (!format.prefix.empty()) {
      m_patterns.push_back({format.prefix, action});
    } else if (alphabets.insert(PatternsOf(format)).second) {
      // Formats with the same alphabet share its patterns, as BulletAction tries all formats of
      // the first level on each match anyway.
      AddCharacterPatterns(PatternsOf(format), action);
    }
  }
}

int32_t CBulletFinder::BulletAction(const TokenScan& scan, const MatchState& match) const {
  const int32_t start = match.first;
  // A list, so that erasing one reading leaves the iterators to the others valid.
  std::list<BulletHypothesis> readings;
  for (const BulletFormat& format : m_levels.front()) {
    // An "i" can open both a Roman and a lettered reading if the first level allows both.
    if (StartsAt(format, scan, match)) readings.push_back({&format, start});
  }

  TokenList longest;
  for (int32_t i = start; i < scan.Count() && !readings.empty(); ++i) {
    for (auto reading = readings.begin(); reading != readings.end();) {
      // A reading that waits behind a prefix counts as going on and does not look at the cell.
      const bool goesOn = reading->position > i || ExtendBulletPart(scan.text[i], *reading);
      const Reading outcome = goesOn ? Reading::Open : CloseBulletPart(scan, m_levels, start, i, *reading);
      if (outcome == Reading::Complete) {
        auto token = scan.NewToken<CBulletToken>(start, i);
        token->m_bulletParts = reading->parts;
        KeepIfLongest(longest, std::move(token));
      }
      reading = outcome == Reading::Open ? std::next(reading) : readings.erase(reading);
    }
    // Tested after the readings have seen the cell, since the boundary itself is what closes a
    // last level.
    if (scan.text[i].IsBoundary()) break;
  }
  return scan.Append(std::move(longest));
}

const CFinder& CBulletToken::GetKind() const { return g_bulletFinder; }

std::unique_ptr<CToken> CBulletToken::Clone() const { return std::make_unique<CBulletToken>(*this); }

bool CBulletToken::PayloadLess(const CToken& other) const {
  // The cast needs `other` to be a bullet token as well; the kind is not checked here.
  return m_bulletParts < static_cast<const CBulletToken&>(other).m_bulletParts;
}

bool CBulletToken::PayloadEquals(const CToken& other) const {
  return m_bulletParts == static_cast<const CBulletToken&>(other).m_bulletParts;
}
