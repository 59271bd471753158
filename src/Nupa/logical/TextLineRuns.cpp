// Rearranges the text runs of a line.
#include <algorithm>

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLTextLine.h"

namespace {

// The high end is outside the range: {3, 5} holds 3 and 4. An unset {-1, -1} holds no letter.
bool HoldsLetter(const NupaNode& node, int32_t letter) {
  return node.m_Range.low <= letter && letter < node.m_Range.high;
}

bool EndsRun(const _LS_LETTER& letter) {
  return letter.charCode == u'\t' || letter.charCode == u'\n' || letter.charCode == u'\r';
}

// Letters without a box have no edges, so these pass over them.
int32_t FirstStartEdge(std::span<const _LS_LETTER> letters, TextFlow flow, int32_t fallback) {
  // An edge of 0 counts as missing, since that is what an empty box gives.
  for (const _LS_LETTER& letter : letters) {
    if (const int32_t edge = flow.Along(letter.Rect()).start; edge > 0) return edge;
  }
  return fallback;
}

int32_t LastEndEdge(std::span<const _LS_LETTER> letters, TextFlow flow, int32_t fallback) {
  for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
    if (const int32_t edge = flow.Along(letter->Rect()).end; edge > 0) return edge;
  }
  return fallback;
}

// Keeps the box's extent across the line and replaces the one along it.
NupaShape ShapeWithExtent(tagRECT box, bool horizontal, int32_t low, int32_t high) {
  (horizontal ? box.left : box.top) = low;
  (horizontal ? box.right : box.bottom) = high;
  return NupaShape(box);
}

// Moves the run's left or top edge, or else its right or bottom edge, inwards past the box.
void TrimPast(NupaTextRun& run, const tagRECT& box, bool horizontal, bool lowSide) {
  // The amount is never above zero, so the run can only shrink. A run starting at 100 with a tab
  // box ending at 130 gives -30 and now starts at 130; a tab ending at 90 would give 10, which
  // becomes 0.
  const tagRECT own = run.Box();
  if (horizontal && lowSide) run.ExtendLeft(std::min(own.left - box.right, 0));
  if (horizontal && !lowSide) run.ExtendRight(std::min(box.left - own.right, 0));
  if (!horizontal && lowSide) run.ExtendTop(std::min(own.top - box.bottom, 0));
  if (!horizontal && !lowSide) run.ExtendBottom(std::min(box.top - own.bottom, 0));
}

// Takes tabs off both ends of the run and leaves those between other letters. Only the shape
// changes; the run's range still includes the tabs.
void ExcludeTabs(NupaTextRun& run, std::span<const _LS_LETTER> letters, TextFlow flow) {
  const auto trim = [&](const _LS_LETTER& tab, bool lowSide) {
    if (tab.Rect() != tagRECT{}) TrimPast(run, tab.Rect(), flow.horizontal, lowSide);
  };
  // In reversed flow the first letters lie at the high side, so leading tabs trim that side and
  // trailing ones the low side.
  for (; !letters.empty() && letters.front().charCode == u'\t'; letters = letters.subspan(1)) {
    trim(letters.front(), !flow.reversed);
  }
  // A run of nothing but tabs ends up with no shape. The loop below then has nothing to do.
  if (letters.empty()) run.m_shape = {};
  for (; !letters.empty() && letters.back().charCode == u'\t'; letters = letters.first(letters.size() - 1)) {
    trim(letters.back(), flow.reversed);
  }
}

}  // namespace

// Makes the runs cover the line's range without gaps or overlaps. In a line {0, 10}, runs {2, 4}
// and {6, 9} become {0, 6} and {6, 10}. Starts are kept except for the first run's; children that
// are not runs keep their ranges.
void NupaLTextLine::MakeRunRangesContiguous() {
  if (m_Range.low < 0 || m_Range.high < 0) {
    if (m_letters.empty()) return;
    m_Range = {0, m_letters.Count()};
  }
  // Each run is ended where the next one in the list starts, so the list has to be in order of
  // range start first.
  SortNodesByKey(m_list, NodeKey::RangeStart);

  Ref<NupaTextRun> previous;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(m_list)) {
    if (previous) {
      previous->m_Range.high = run->m_Range.low;
    } else {
      run->m_Range.low = m_Range.low;
    }
    previous = run;
  }
  if (previous) previous->m_Range.high = m_Range.high;
}

// The run keeps the letters before the given one, and a new run behind it takes the rest. The end
// of the list comes back when the child is no run or does not hold the letter. Splitting at a
// run's first letter leaves it an empty range.
NodeList::iterator NupaLTextLine::SplitRunAt(NodeList::iterator position, int32_t letter) {
  if (position == m_list.end()) return position;
  const Ref<NupaTextRun> head = position->As<NupaTextRun>();
  if (!head || !HoldsLetter(*head, letter)) return m_list.end();

  const Ref<NupaTextRun> tail = MakeNode<NupaTextRun>();
  // The copy has to come before the head is shortened, because the tail gets the old high end from
  // it and only its low end is set here.
  tail->CopyAttributes(head);
  tail->m_Range.low = letter;
  head->m_Range.high = letter;

  const TextFlow flow{.horizontal = Flow().horizontal};
  const tagRECT box = head->Box();
  const LineExtent whole = flow.Along(box);
  // The search goes on to the end of the line, not just of the run, so the edge found can lie
  // beyond the old box. The limits below keep the shapes from turning inside out: with a box from
  // 100 to 200 and a first edge at 230, the tail spans 230 to 230.
  const int32_t tailStart = FirstStartEdge(m_letters.Slice(letter, m_Range.high), flow, whole.end);
  const int32_t headEnd = LastEndEdge(m_letters.Slice(m_Range.low, letter), flow, whole.start);
  tail->m_shape = ShapeWithExtent(box, flow.horizontal, tailStart, std::max(whole.end, tailStart));
  head->m_shape = ShapeWithExtent(box, flow.horizontal, std::min(whole.start, headEnd), headEnd);
  return InsertChildNodeAfter(*this, position, tail);
}

void NupaLTextLine::SplitRunAtLetter(int32_t letter) {
  if (!HoldsLetter(*this, letter)) return;
  const auto holdsIt = [letter](const NupaNodePtr& child) {
    return child.Is<NupaTextRun>() && HoldsLetter(*child, letter);
  };
  // If no run holds the letter, the search gives the end of the list and SplitRunAt returns at
  // once.
  SplitRunAt(std::ranges::find_if(m_list, holdsIt), letter);
}

// Leaves each tab or line break as the last letter of its run: one run over "a", tab, "b", tab,
// "c" becomes {0, 2}, {2, 4} and {4, 5}.
void NupaLTextLine::SplitRunsAtBreaks() {
  // What is split off comes next in the list, so the walk examines it too.
  for (auto position = m_list.begin(); position != m_list.end(); ++position) {
    const _LS_COUNTRANGE range = (*position)->m_Range;
    // A break in last place already ends the run, so that letter is not searched.
    const std::span<const _LS_LETTER> allButLast = m_letters.Slice(range.low, range.high - 1);
    const auto found = std::ranges::find_if(allButLast, EndsRun);
    // The pointer difference turns the place in the slice into one in the line's letters, and the
    // 1 keeps the break in the run it ends.
    if (found != allButLast.end()) SplitRunAt(position, static_cast<int32_t>(&*found - m_letters.data()) + 1);
  }
}

void NupaLTextLine::ExcludeTabsFromRuns() {
  // Run ranges are used here as places in the line's own letters, so a line without any is left
  // alone.
  if (m_letters.empty()) return;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(m_list)) {
    ExcludeTabs(*run, m_letters.Slice(run->m_Range.low, run->m_Range.high), Flow());
  }
}
