// The footnote map's look at the notes, and its decision.
#include <algorithm>

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/spacing/FootnoteMap.h"
#include "ParaDetect/spacing/FootnoteText.h"
#include "Util/ColorDistance.h"
#include "zontak/Characters.h"

namespace {

// Scores, by what follows the note's number.
constexpr int32_t kScoreBlank = 1;
constexpr int32_t kScoreLatinLetter = -1;
// AddNoteCandidate drops a note whose total is this or lower, so a number that runs into such a
// letter is out unless the raised bonus lifts it: -2 + 3 = 1.
constexpr int32_t kScoreOtherLetter = -2;
constexpr int32_t kScoreRaised = 3;  // on top of that

constexpr double kMaxTextOffsetPercent = 150;
constexpr int kMaxColorDistance = 32;
constexpr int32_t kLeftEdgeTolerance = 10;  // twips
constexpr int32_t kTinyNoteLetters = 3;
constexpr int32_t kLoggedNoteLetters = 10;
// Rows of text.
constexpr int32_t kMaxRowsBelowNote = 5;
constexpr int32_t kMaxRowsToSupport = 4;

bool IsBlank(char16_t code) { return code == u' ' || code == u'\t'; }
int32_t LetterCount(const NupaNode& node) { return node.m_Range.high - node.m_Range.low; }

template <class... Args>
void LogFinding(TraceFormat format, const Args&... args) {
  kFootnoteTrace.Line(kFootnoteFindings, format, args...);
}

// Fills in the token and its score.
void ReadNoteToken(std::span<const _LS_LETTER> letters, NoteCandidate& note) {
  // Copies letters into the token until a blank, or until a letter that follows a digit. "12 The"
  // gives "12" with score 1, and "12The" gives "12" with score -1. A letter in front of the first
  // digit goes into the token, so "a1" is left for IsNumberToken to refuse. When the letters run
  // out first, the score stays as the caller set it.
  bool hasDigit = false;
  for (const _LS_LETTER& letter : letters) {
    const char16_t code = letter.charCode;
    if (IsBlank(code)) {
      note.score = kScoreBlank;
      return;
    }
    if (hasDigit && ChrUIsAlpha(code)) {
      // Everything past 'z' takes the lower score, accented Latin letters included.
      note.score = code <= u'z' ? kScoreLatinLetter : kScoreOtherLetter;
      return;
    }
    hasDigit |= ChrUIsDigit(code);
    note.token.push_back(code);
  }
}

// The letters must not be empty, because the first one names the font. An id of 0 stands for no
// font, and a single letter with a different id makes the answer false.
bool IsInRaisedFont(std::span<const _LS_LETTER> letters, const NupaPhysPage& page) {
  const int32_t id = letters.front().pFontLocalId;
  const Ref<NupaPFont> font = id != 0 ? page.FindPFont(id) : nullptr;
  return font && font->m_pFont.subSuperScript == L_SU_SUPERSCRIPT &&
         std::ranges::all_of(letters, [id](const _LS_LETTER& letter) { return letter.pFontLocalId == id; });
}

bool SharesLetters(_LS_COUNTRANGE a, _LS_COUNTRANGE b) {
  // The upper ends are exclusive: (0,5) and (3,9) share letters, while (0,5) and (5,9) only touch
  // and give false.
  return (a.low <= b.low && b.low < a.high) || (a.low < b.high && b.high <= a.high) ||
         (a.low <= b.low && b.high < a.high) || (b.low <= a.low && a.high <= b.high);
}

// One failed test is enough to refuse the pair, and the order of the tests only decides which
// reason is logged. Tops and bottoms grow down the page, so the whole paragraph with the reference
// has to end above the top of the note. Equal values are refused too.
bool MayReferTo(const FootnoteRef& ref, const NoteCandidate& note) {
  const int32_t refBottom = ref.para->Box().bottom;
  const int32_t noteTop = note.para->Box().top;
  const int distance = ColorDistance(ref.colour, note.colour);
  if (refBottom >= noteTop) {
    LogFinding("FN# %s REJECT by top: %d > %d", note.token, refBottom, noteTop);
  } else if (ref.para == note.para) {
    LogFinding("FN# %s REJECT by found in a SAME PARA", note.token);
  } else if (SharesLetters(ref.para->m_Range, note.para->m_Range)) {
    LogFinding("FN# %s REJECT by OVERLAP", note.token);
  } else if (ref.fontCand && note.score < 0) {
    // ProcessRun sets fontCand for marks that were recognised by their small size. That is weaker
    // evidence than superscript, so such a mark does not accept a note whose number runs straight
    // into a letter.
    LogFinding("FN# %s REJECT by strict check & candScore: %d", note.token, note.score);
  } else if (distance > kMaxColorDistance) {
    LogFinding("FN# %s REJECT by color mismatch: d=%d (0x%x, 0x%x)", note.token, distance, ref.colour, note.colour);
  } else {
    return true;
  }
  return false;
}

}  // namespace

// Counts what speaks for b, not a, as the real note, so swapping the arguments gives a different
// answer. The result lies between -2 and 4. For example, when b is lower, wider and longer than a,
// starts at the same left edge, has 40 letters and ends above `lowest`, it gets 3 - 1 = 2.
int32_t NoteParaScore(const NupaLPara& a, const NupaLPara& b, int32_t lowest) {
  int32_t score = 0;
  std::string labels;
  const auto weigh = [&](bool applies, int32_t points, const char* label) {
    if (!applies) return;
    score += points;
    labels += label;
  };
  weigh(a.Box().bottom < b.Box().bottom && a.Box().top < b.Box().top, 1, "+rect");
  weigh(a.Box().left > b.Box().left + kLeftEdgeTolerance, 1, "+left");
  weigh(Width(a.Box()) < Width(b.Box()), 1, "+width");
  weigh(LetterCount(a) < LetterCount(b), 1, "+long");
  weigh(LetterCount(b) <= kTinyNoteLetters, -1, "-len");
  // A paragraph that reaches below `lowest` escapes this deduction.
  weigh(b.Box().bottom <= lowest, -1, "-lowest");
  kFootnoteTrace.Line(kFootnoteDetails, "%s", labels);
  return score;
}

void FootnoteMap::LogFootnotePair(const char* text, const FootnoteResult& pair) const {
  const _LS_COUNTRANGE note = pair.note.para->m_Range;
  const _LS_COUNTRANGE ref = pair.ref.range;
  LogFinding("FN# Para Text range: (%d,%d) -> Ref(%d,%d): [\"%S\", \"%S\"]# %s", note.low, note.high, ref.low, ref.high,
             m_letters.Text(note.low, std::min(note.high, note.low + kLoggedNoteLetters)),
             m_letters.Text(ref.low, ref.high), text);
}

// Null when the paragraph could be a note.
const char* FootnoteMap::FindNoteFault(const NupaLPara& para) const {
  // The order matters, since each test makes the next one possible. CheckNoteCandidate also relies
  // on them: after a null result it takes the front run and its foreground colour without looking
  // again.
  if (para.m_list.empty()) return "NOTE-REJECT: abnormal para";
  const NupaTextRun* run = para.m_list.front()->As<NupaTextRun>();
  if (!run) return "NOTE-REJECT: first must be a textrun";
  const NupaCharFormat& format = run->m_charFormat;
  if (!format.Has(L_CF_FONTSIZE)) return "NOTE-REJECT: font size is important to know";
  // The limit itself is still allowed. With body text of 1200 it is 1080, so a first run of 1080
  // passes and one of 1081 does not.
  if (format.fontSize > m_pageFontLimit) return "NOTE-REJECT: must start with a lower font size than page";
  if (!format.Has(L_CF_FOREGROUNDCOLOR)) return "NOTE-REJECT: color is important to know";
  return nullptr;
}

// Returns the length of the number token, or 0 when the paragraph is not taken as a note. The
// references must have been collected before, because the token is looked up in m_refs. A
// paragraph that AddNoteCandidate drops for its score still returns the length.
int32_t FootnoteMap::CheckNoteCandidate(const NupaPhysPage* page, int32_t start, const Ref<NupaLPara>& para) {
  const int32_t end = std::min(para->m_Range.high, m_letters.Count());
  if (const char* fault = FindNoteFault(*para)) {
    const LS_OBJID id = para->m_ownID;
    LogFinding("FN# (%d,%d,%d)[%d-%d]: %s", id.localId, id.pageId, id.sectionId, start, end, fault);
    return 0;
  }
  // The row counts are taken here and not updated later, so the bands of the page must be complete
  // before the first note is checked.
  NoteCandidate note{.token = {},
                     .para = para,
                     .belowTop = CountBandsBelow(para->Box().top),
                     .belowBottom = CountBandsBelow(para->Box().bottom),
                     .colour = para->m_list.front()->As<NupaTextRun>()->m_charFormat.foregroundColor};
  int32_t first = start;
  while (first < end && m_letters[first].charCode == u' ') ++first;
  // If the paragraph holds nothing but spaces, the slice is empty, the token stays empty and the
  // next test refuses it.
  ReadNoteToken(m_letters.Slice(first, end), note);
  if (!footnote_text::IsNumberToken(note.token)) return 0;

  const auto length = static_cast<int32_t>(note.token.size());
  // The slice begins at `start`, so spaces in front of the number must be in the raised font as
  // well.
  if (page && IsInRaisedFont(m_letters.Slice(start, first + length), *page)) note.score += kScoreRaised;
  // Kept before the reference is looked up, so that LacksLooseSupport can also see numbered
  // paragraphs that no reference matches.
  m_loose.push_back(note);
  if (!m_refs.contains(note.token) || !IsFollowedByText(note.token, first + length, end)) return 0;
  AddNoteCandidate(note);
  return length;
}

// On the same line, and not far off.
bool FootnoteMap::IsFollowedByText(const std::u16string& token, int32_t tokenEnd, int32_t end) const {
  int32_t next = tokenEnd;
  while (next < end && IsBlank(m_letters[next].charCode)) ++next;
  // Getting past this line also proves that the index tokenEnd is inside the paragraph, as it is
  // never beyond `next`.
  if (next >= end || m_letters[next].charCode == u'\r' || m_letters[next].charCode == u'\n') return false;
  // Avoids a division by zero below. If the letter behind the token has l = 1000, a first text
  // letter at 1400 gives 140 percent and passes, while one at 1600 gives 160 and is refused.
  // Without a blank between them both are the same letter, which gives 100.
  if (m_letters[tokenEnd].l == 0) return true;
  const double percent = 100.0 * m_letters[next].l / m_letters[tokenEnd].l;
  if (percent <= kMaxTextOffsetPercent) return true;
  LogFinding("FN# (%d,%d) NOTE-REJECT: %S fn token too far: %f", tokenEnd, next, token, percent);
  return false;
}

void FootnoteMap::AddNoteCandidate(const NoteCandidate& note) {
  const auto [low, high] = note.para->m_Range;
  if (note.score <= kScoreOtherLetter) {
    LogFinding("FN# PARA-CAND: Text range: (%d,%d) %S - NOTE-REJECT BY LOW SCORE (%d)", low, high, note.token,
               note.score);
    return;
  }
  LogFinding("FN# PARA-CAND: Text range: (%d,%d) %S (score: %d)", low, high, note.token, note.score);
  m_notes.push_back(note);
}

// The one behind the longest word.
std::optional<FootnoteRef> FootnoteMap::FindRefForNote(const NoteCandidate& note) const {
  std::optional<FootnoteRef> best;
  for (auto [entry, last] = m_refs.equal_range(note.token); entry != last; ++entry) {
    const FootnoteRef& ref = entry->second;
    // On equal word lengths the entry met first stays, because only a longer word replaces it.
    if (!MayReferTo(ref, note) || (best && ref.prevWordLen <= best->prevWordLen)) continue;
    LogFinding("FN# %s search lenPrev: %d", note.token, ref.prevWordLen);
    best = ref;
  }
  if (!best) LogFinding("FN# %s CANDIDATE REJECT BY NO REF", note.token);
  return best;
}

bool FootnoteMap::Outranks(const FootnoteResult& challenger, const FootnoteResult& holder, int32_t lowest) const {
  LogFinding("FN# Decide %S", holder.note.token);
  LogFootnotePair("FN# VS1", holder);
  LogFootnotePair("FN# VS2", challenger);
  // Both sides are weighed with NoteParaScore, once in each direction, and the difference of the
  // token scores is added for the challenger. A tie goes to the challenger, so with equal token
  // scores, 2 points against 2 replace the holder.
  const int32_t forChallenger =
      challenger.note.score - holder.note.score + NoteParaScore(*holder.note.para, *challenger.note.para, lowest);
  return forChallenger >= NoteParaScore(*challenger.note.para, *holder.note.para, lowest);
}

std::vector<FootnoteResult> FootnoteMap::ChooseOnePerToken(int32_t lowest) const {
  std::map<std::u16string, std::vector<FootnoteResult>> rivalsByToken;
  // Going backwards makes the note added last the first holder. Together with the tie rule in
  // Outranks, an equally good note that was added earlier wins.
  for (auto note = m_notes.rbegin(); note != m_notes.rend(); ++note) {
    if (const auto ref = FindRefForNote(*note)) rivalsByToken[note->token].push_back({*ref, *note});
  }
  std::vector<FootnoteResult> results;
  // The map is ordered by the token's text, which puts "10" before "2". Decide therefore sorts the
  // results by position afterwards.
  for (const auto& [token, rivals] : rivalsByToken) {
    // A token enters the map together with its first pair, so there is always a front element.
    const FootnoteResult* winner = &rivals.front();
    for (const FootnoteResult& challenger : std::span(rivals).subspan(1)) {
      if (Outranks(challenger, *winner, lowest)) winner = &challenger;
      LogFootnotePair("FN# WINNER", *winner);
    }
    LogFootnotePair("FN# PUSHING", *winner);
    results.push_back(*winner);
  }
  return results;
}

// A numbered paragraph just below it suggests that the rows there are notes whose references were missed.
bool FootnoteMap::LacksLooseSupport(const NoteCandidate& note) const {
  for (const NoteCandidate& loose : m_loose) {
    const _LS_COUNTRANGE range = loose.para->m_Range;
    // Counts the rows from the loose paragraph's top up to the bottom of the note. With
    // belowBottom 9 and belowTop 6 there are 3 rows, which is support. With belowTop 2 there are
    // 7, which is too far. Zero or less means that the paragraph is not below the note.
    const int32_t rows = note.belowBottom - loose.belowTop;
    if (range == note.para->m_Range || loose.score < 0 || rows < 1 || rows > kMaxRowsToSupport) continue;
    LogFinding("FN# LOOSE-CAND FOUND - Text range: (%d,%d) %S (score: %d)", range.low, range.high, loose.token,
               loose.score);
    return false;
  }
  // CheckNoteCandidate enters a note here before it becomes a candidate. A single entry is
  // therefore the note itself, and being the only numbered paragraph is not held against it.
  return m_loose.size() != 1;
}

void FootnoteMap::DropNotesAboveGaps(std::vector<FootnoteResult>& results) const {
  // Expects the results sorted from top to bottom. A gap drops the note above it and everything
  // higher, and the lowest unsupported gap decides. If belowBottom is 12 for one note and belowTop
  // is 5 for the next, the 7 rows exceed the limit of 5. The last result always survives, so a
  // non-empty list stays non-empty.
  size_t firstKept = 0;
  for (size_t lower = 1; lower < results.size(); ++lower) {
    const FootnoteResult& upper = results[lower - 1];
    const int32_t belowTop = results[lower].note.belowTop;
    if (upper.note.belowBottom - belowTop <= kMaxRowsBelowNote) continue;
    const auto log = [&](const char* text) {
      LogFootnotePair(text, upper);
      LogFinding("FN# %d > %d (cnt: %d)", upper.note.belowBottom, belowTop, m_bands.size());
    };
    log("WARN - Fn is too high:");
    if (!LacksLooseSupport(upper.note)) continue;
    log("REJECT#Fn is really too high:");
    firstKept = lower;
  }
  results.erase(results.begin(), results.begin() + firstKept);
}

bool FootnoteMap::IsTooHighForLast(const FootnoteResult& result) const {
  // Measures from the note to the last row of the page, where DropNotesAboveGaps measures from one
  // note to the next.
  const int32_t rows = result.note.belowBottom;
  if (rows <= kMaxRowsBelowNote) return false;
  LogFootnotePair("WARN - last Fn is too high:", result);
  LogFinding("FN# %d (cnt: %d)", rows, m_bands.size());
  if (!LacksLooseSupport(result.note)) return false;
  LogFootnotePair("REJECT#lowest is too high - ALL", result);
  LogFinding("FN# %d > %d (cnt: %d)", rows, kMaxRowsBelowNote, m_bands.size());
  return true;
}

std::vector<FootnoteResult> FootnoteMap::Decide(int32_t lowest) const {
  std::vector<FootnoteResult> results = ChooseOnePerToken(lowest);
  // DropNotesAboveGaps compares neighbours, and the next step takes back() for the lowest note.
  // Both need this order.
  std::ranges::stable_sort(results, {}, [](const FootnoteResult& result) { return result.note.para->Box().bottom; });
  DropNotesAboveGaps(results);
  // The other notes lie no lower than the last one, so when that is too high for a footnote, none
  // of them is kept.
  if (!results.empty() && IsTooHighForLast(results.back())) results.clear();
  return results;
}
