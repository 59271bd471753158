/*
 * Changes a line's letters and keeps the ranges of its text runs and word pieces in step, and
 * answers small questions about the letters. An edit changes the array first and then walks the
 * line's children, so between the two steps the ranges do not fit the letters. Ranges count from
 * the line's first letter and leave out their high end. Finding a run by position and laying out
 * the runs of all letters follow the same rule, so the two agree.
 */
#include "ParaDetect/lines/LineLetters.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/physical/NupaPFont.h"
#include "zontak/Characters.h"

namespace {

constexpr size_t kMaxDroppedLetters = 3;

bool CountsInLetters(const NupaNodePtr& child) { return child.Is(NodeType::TextRun) || child.Is(NodeType::PWordInfo); }

}  // namespace

// The word pieces follow their letters as the runs do: left where they were, they would cover other letters once the
// line is written to the pool. A word that ends at the new letter does not take it in; a run does.
void InsertLetter(NupaLTextLine& line, _LS_LETTER letter, int32_t position) {
  line.m_letters.InsertAt(position, letter);
  for (const NupaNodePtr& child : line.m_list) {
    if (!CountsInLetters(child)) continue;
    auto& [low, high] = child->m_Range;
    // With a letter put in at 5, a range from 5 to 8 becomes 6 to 9. A run from 2 to 5 grows to 2
    // to 6, while a word from 2 to 5 stays as it is.
    if (low >= position) ++low;
    if (high > position || (high == position && child.Is(NodeType::TextRun))) ++high;
  }
}

void RemoveLetter(NupaLTextLine& line, int32_t position) {
  if (!line.m_letters.Holds(position)) return;
  line.m_letters.RemoveAt(position);
  // Walks what NodesOf gives rather than the list itself, because RemoveChild changes that list
  // inside the loop.
  for (const NupaNodePtr& child : NodesOf(line.m_list)) {
    if (!CountsInLetters(child)) continue;
    auto& [low, high] = child->m_Range;
    // With the letter at 5 gone, a range from 5 to 8 becomes 5 to 7, since its low end is not
    // behind the letter. A range from 5 to 6 becomes empty and its child leaves the line.
    if (low > position) --low;
    if (high > position) --high;
    if (low == high) line.RemoveChild(child);
  }
}

void RemoveLetterRange(NupaLTextLine& line, int32_t first, int32_t last) {
  // The letters behind move up with each removal, so the next one to go is again at `first`. The
  // letter at `last` stays, and nothing happens when `last` is not above `first`.
  for (int32_t count = last - first; count > 0; --count) RemoveLetter(line, first);
}

NupaNodePtr FindRunAt(const NupaLTextLine& line, int32_t position, const NupaNodePtr& fallback) {
  for (const NupaNodePtr& child : line.m_list) {
    if (child->m_Range.low <= position && position < child->m_Range.high && child.Is(NodeType::TextRun)) return child;
  }
  return fallback;
}

// Where runs overlap, the first in the list holds the letter: so they are laid down from the last.
std::vector<const NupaTextRun*> RunsByLetter(const NupaLTextLine& line, const NupaNodePtr& fallback) {
  const int32_t count = line.m_letters.Count();
  std::vector<const NupaTextRun*> runs(count, nullptr);
  for (auto child = line.m_list.rbegin(); child != line.m_list.rend(); ++child) {
    const auto run = child->As<NupaTextRun>();
    if (!run) continue;
    // Cut to the letters that exist, as a range reaching beyond them would write outside the
    // vector.
    const int32_t end = std::min(run->m_Range.high, count);
    for (int32_t position = std::max(run->m_Range.low, 0); position < end; ++position) runs[position] = run.get();
  }
  const NupaTextRun* fallbackRun = fallback.As<NupaTextRun>().get();
  std::ranges::replace(runs, nullptr, fallbackRun);
  return runs;
}

void NupaLTextLine::ReplaceTabLetters() {
  // Tab letters become spaces only in a line that has stops; the flag below is cleared in either
  // case.
  if (!m_tabs.empty()) {
    for (_LS_LETTER& letter : m_letters) {
      if (letter.charCode == u'\t') letter.charCode = u' ';
    }
  }
  m_tabs.clear();
  SoftNewLine = false;
}

// Counts the leading letters in the first letter's font, three at most. When that font is not in
// the list, `m_NumDropped` keeps its value.
void CountDroppedLetters(NupaLTextLine& line, std::span<const _LS_LETTER> letters, const NodeList& dropFonts) {
  if (letters.empty()) return;
  const int32_t fontId = letters.front().pFontLocalId;
  const auto isTheFont = [fontId](const NupaNodePtr& node) {
    return node.Is<NupaPFont>() && node->As<NupaPFont>()->localID == fontId;
  };
  if (std::ranges::none_of(dropFonts, isTheFont)) return;

  const size_t limit = std::min(letters.size(), kMaxDroppedLetters);
  size_t count = 1;
  while (count < limit && letters[count].pFontLocalId == fontId) ++count;
  line.m_NumDropped = static_cast<int32_t>(count);
}

bool StartsInLowerCase(const NupaLTextLine& line) {
  return !line.m_letters.empty() && ChrUIsLower(line.m_letters.front().charCode);
}

bool EndsWithStop(const NupaLTextLine& line, char16_t stop) {
  const LetterArray& letters = line.m_letters;
  if (letters.empty()) return false;
  // The letter before the last is looked at only from three letters on: "a. " ends with a stop,
  // but a stop and a space alone do not.
  return letters.back().charCode == stop || (letters.Count() > 2 && letters[letters.Count() - 2].charCode == stop);
}

bool EndsWithFullStop(const NupaLTextLine& line) {
  return EndsWithStop(line, u'.') || EndsWithStop(line, kIdeographicFullStop);
}
