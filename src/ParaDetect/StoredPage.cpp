/*
 * Tells what the stored page showed of the lines and paragraphs that are now formed again.
 * Paragraphs are kept by the position of their first letter. LineOf looks up both ends of a line
 * among them and returns the findings as values, so paragraphs have to be added before it is
 * asked. The static questions read only those findings from the lines, while the others also
 * search the page's own records. A negative paragraph number means that no stored paragraph holds
 * that place.
 */
#include "ParaDetect/StoredPage.h"

#include <algorithm>

#include "Nupa/geometry/Rect.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineLetters.h"

// Several entries with one start become a single paragraph: the farther end and last letter win,
// so ends of 20 and 35 give 35, while the place stays that of the first entry.
void StoredPage::AddParagraph(int32_t start, StoredParagraph paragraph) {
  // Noted for every entry that goes on, also where the merge below keeps the continuation of an
  // earlier one.
  if (paragraph.goesOnIn >= 0) m_continuations.insert(paragraph.goesOnIn);
  const auto [found, added] = m_paragraphs.try_emplace(start, paragraph);
  if (added) return;
  StoredParagraph& kept = found->second;
  kept.end = std::max(kept.end, paragraph.end);
  kept.lastLetter = std::max(kept.lastLetter, paragraph.lastLetter);
  if (kept.goesOnIn < 0) kept.goesOnIn = paragraph.goesOnIn;
  // One that shows no alignment leaves the other's.
  if (paragraph.alignment == L_ALIGN_NOSET || m_alignmentsDisagree.contains(start)) return;
  if (kept.alignment == L_ALIGN_NOSET) {
    kept.alignment = paragraph.alignment;
  } else if (kept.alignment != paragraph.alignment) {
    kept.alignment = L_ALIGN_NOSET;
    // Without this note a third entry would find no alignment set and bring in its own: left,
    // right, left would end as left instead of undecided.
    m_alignmentsDisagree.insert(start);
  }
}

// The end is exclusive. With paragraphs 0 to 10 and 15 to 30, position 12 steps back to the one at
// 0, lies behind its end and is in none; position 15 is in the second.
std::optional<int32_t> StoredPage::ParagraphHolding(int32_t position) const {
  auto start = m_paragraphs.upper_bound(position);
  if (start == m_paragraphs.begin()) return std::nullopt;
  --start;
  if (position >= start->second.end) return std::nullopt;
  return start->first;
}

StoredLine StoredPage::LineOf(int32_t firstLetter, int32_t lastLetter, const StoredLineEnd& end) const {
  StoredLine line;
  // The line then keeps the defaults of StoredLine.
  if (!KeepsDecisions()) return line;
  if (const std::optional<int32_t> start = ParagraphHolding(firstLetter)) {
    line.paragraph = *start;
    line.startsParagraph = *start == firstLetter;
    line.startsContinuation = line.startsParagraph && m_continuations.contains(*start);
  }
  line.paragraphOfEnd = ParagraphHolding(lastLetter).value_or(-1);
  // Taken from the paragraph at the line's end, which may be another than the one at its start.
  if (line.paragraphOfEnd >= 0) line.goesOnIn = m_paragraphs.at(line.paragraphOfEnd).goesOnIn;
  line.lastLetter = lastLetter;
  line.endsInLineBreak = end.breaksLine;
  return line;
}

// The end is exclusive and has to be at least 1, as the last letter is read in front of it. The
// plain hyphen takes two letters, the break mark and the one before it.
StoredLineEnd StoredPage::EndOfLine(const LetterArray& letters, int32_t end) {
  const _LS_LETTER& last = letters[end - 1];
  return {.breaksLine = (last.makeUp & L_MU_SOFTBREAK) != 0,
          .endsInSoftHyphen = EndsInSoftHyphen(letters.Slice(0, end)),
          .endsParagraphAtPlainHyphen = end >= 2 && IsBreakMark(last) && (last.makeUp & L_MU_ENDOFPARA) != 0 &&
                                        (letters[end - 2].makeUp & kBeforeInsertedBreak) != 0};
}

_LE_BULLETTYPE StoredPage::MarkerAt(int32_t position) const {
  const auto found = m_markers.find(position);
  return found == m_markers.end() ? L_BULT_NONE : found->second;
}

std::optional<size_t> StoredPage::PlaceOf(const StoredLine& line) const {
  const auto found = m_paragraphs.find(line.paragraph);
  if (found == m_paragraphs.end()) return std::nullopt;
  return found->second.place;
}

bool StoredPage::LiesBeyondEveryZone(int32_t position) const {
  return std::ranges::any_of(m_rangesBeyondZones, [&](const _LS_COUNTRANGE& beyond) {
    return beyond.low <= position && position < beyond.high;
  });
}

std::optional<LS_OBJID> StoredPage::ZoneNaming(_LS_COUNTRANGE letters) const {
  std::optional<LS_OBJID> naming;
  for (const auto& [zone, named] : m_zoneLetters) {
    // The whole range has to fit, and equal bounds do: 10 to 20 lies in 10 to 30 but not in 12 to
    // 30.
    if (named.low > letters.low || letters.high > named.high) continue;
    // Zones whose letters overlap do not say which of them holds these.
    if (naming) return std::nullopt;
    naming = zone;
  }
  return naming;
}

bool StoredPage::ShowedEmptyParagraphIn(const tagRECT& cell) const {
  return std::ranges::any_of(m_emptyCellParagraphs, [&](const tagRECT& box) {
    // The centre decides, so a stored box that sticks out of the cell a little still counts.
    return Contains(cell, tagPOINT{CenterX(box), CenterY(box)});
  });
}

// Answers only if the paragraph begins where a stored one began, has no line that starts or ends
// outside it and reaches its last letter. One that was cut short or joined with another gets no
// alignment from here.
std::optional<_LE_ALIGNMENT> StoredPage::AlignmentOf(const NupaLPara& para) const {
  const TextLines lines = LinesOf(para);
  if (lines.empty() || !lines.front()->stored.startsParagraph) return std::nullopt;
  const int32_t start = lines.front()->stored.paragraph;
  const auto found = m_paragraphs.find(start);
  if (found == m_paragraphs.end() || found->second.alignment == L_ALIGN_NOSET) return std::nullopt;
  const bool allInIt = std::ranges::all_of(lines, [start](const Ref<NupaLTextLine>& line) {
    return line->stored.paragraph == start && line->stored.paragraphOfEnd == start;
  });
  if (!allInIt || lines.back()->stored.lastLetter != found->second.lastLetter) return std::nullopt;
  return found->second.alignment;
}

bool StoredPage::BeginsParagraph(const NupaLTextLine& line) { return line.stored.startsParagraph; }

bool StoredPage::BeginsOnItsOwn(const NupaLTextLine& line) {
  return line.stored.startsParagraph && !line.stored.startsContinuation;
}

bool StoredPage::ShowedApart(const NupaLTextLine& last, const NupaLTextLine& first) {
  if (BeginsOnItsOwn(first)) return true;
  const bool holdsEnd = last.stored.paragraphOfEnd >= 0;
  // If the last line's paragraph goes on in 90, a continuation starting at 90 is not apart from
  // it, but one starting at 120 is.
  return holdsEnd && BeginsParagraph(first) && last.stored.goesOnIn != first.stored.paragraph;
}

bool StoredPage::HoldsLine(const NupaLTextLine& line) { return line.stored.paragraph >= 0; }

bool StoredPage::ShowedNoTab(const NupaLTextLine& line) { return HoldsLine(line) && !line.stored.showsTab; }

bool StoredPage::ShowedTabAtEnd(const NupaLTextLine& line, int32_t position) {
  return HoldsLine(line) && line.stored.endsInTab && position == line.m_letters.Count() - 1;
}

bool StoredPage::GoesOn(const NupaLTextLine& line, const NupaLTextLine& before) {
  // Compared with the end of the line before, since that line may have begun in an earlier
  // paragraph.
  return line.stored.paragraph >= 0 && !line.stored.startsParagraph &&
         line.stored.paragraph == before.stored.paragraphOfEnd;
}

bool StoredPage::ShowedOneBehindOther(const NupaLTextLine& first, const NupaLTextLine& second) {
  // A line that the page does not hold says nothing against the order, so the answer is yes.
  if (!HoldsLine(first) || !HoldsLine(second)) return true;
  return GoesOn(second, first);
}

bool StoredPage::ContinuesWord(const NupaLTextLine& line) { return line.stored.continuesWord; }

bool StoredPage::BreaksAfter(const NupaLTextLine& line) { return line.stored.endsInLineBreak; }

std::optional<bool> StoredPage::ShowedBreakBetween(const NupaLTextLine& line, const NupaLTextLine& next) {
  // Empty means that the page did not show the two in one paragraph, which is not the same as
  // showing no break.
  if (!GoesOn(next, line)) return std::nullopt;
  return BreaksAfter(line);
}
