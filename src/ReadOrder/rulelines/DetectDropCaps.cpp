/*
 * Looks among a frame's children for a node with one very short line, gathers the text lines that
 * stand close to its right, and merges the two areas if those lines all belong to one area. The
 * tests run from cheap to costly, and nothing is changed until the merge has succeeded. After that
 * the frame, the physical page and the shared index are all brought up to date, so that later
 * steps meet the merged area in place of its two parts.
 */
#include "ReadOrder/rulelines/DetectDropCaps.h"

#include <optional>

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/MergeDropCap.h"

namespace {

using Entry = NupaNodeShapeObject::Entry;
using Lines = std::vector<Ref<NupaLTextLine>>;

constexpr int kMinLetters = 2;
// Both letter limits count blanks too: a capital with one space after it has 2 letters and passes,
// while two blanks are refused whatever the length.
constexpr int kMaxLetters = 5;
constexpr int kMaxBlanks = 1;
constexpr size_t kMinLinesBeside = 2;
constexpr int32_t kMaxGapToText = 220;  // twips

struct Capital {
  const _LS_LETTER& LastLetter() const { return line->m_letters[last]; }

  Ref<NupaLTextLine> line;
  int last = 0;  // its last letter that is not blank
  int32_t top = kMaxCoordinate;
};

bool IsBlank(const _LS_LETTER& letter) { return letter.charCode == u' ' || letter.charCode == u'\t'; }

// The node's only line, if it is short enough.
std::optional<Capital> CapitalIn(const NupaNode& node) {
  if (node.Is<NupaLFramed>()) return std::nullopt;
  const Lines lines = CollectNodes<NupaLTextLine>(node);
  if (lines.size() != 1) return std::nullopt;
  const LetterArray& letters = lines.front()->m_letters;
  if (letters.Count() < kMinLetters || letters.Count() > kMaxLetters) return std::nullopt;
  if (std::ranges::count_if(letters, IsBlank) > kMaxBlanks) return std::nullopt;

  Capital capital{lines.front()};
  for (int index = 0; index < letters.Count(); ++index) {
    if (!IsBlank(letters[index])) capital.last = index;
    capital.top = std::min(capital.top, letters[index].t);
  }
  return capital;
}

bool IsOneRun(const Capital& capital) {
  const NodeList runs = CollectNodesOfType(*capital.line, NodeType::TextRun);
  // The single run must start at the line's first letter or reach its last one that is not blank.
  return runs.size() == 1 && (runs.front()->m_Range.low == 0 || runs.front()->m_Range.high >= capital.last);
}

bool StandsBeside(const NupaLTextLine& line, const Capital& capital) {
  if (line.m_letters.empty() || !OverlapsVertically(line.Box(), capital.line->Box())) return false;
  const int32_t gap = line.m_letters.front().l - capital.LastLetter().r;
  // The capital's baseline must lie below the middle between the line's baseline and its
  // m_MaxCellHeight. With a baseline of 1000 and an m_MaxCellHeight of 800 the limit is 1000 - 200
  // / 2 = 900, so a capital whose baseline is at 950 still reaches the line, and one at 880 does
  // not.
  return gap >= 0 && gap <= kMaxGapToText && capital.top < line.m_BaseLine &&
         capital.line->m_BaseLine > line.m_BaseLine - (line.m_BaseLine - line.m_MaxCellHeight) / 2;
}

Lines LinesBeside(const Capital& capital, NupaNodeShapeObject& shapes, const Entry& entry) {
  shapes.BuildNeighbourLists();
  Lines beside;
  for (const NupaNodeShapeObject::Position& neighbour : shapes.NeighboursOf(entry).rightward) {
    for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(*neighbour->node)) {
      if (StandsBeside(*line, capital)) beside.push_back(line);
    }
  }
  return beside;
}

// The line whose top is nearest to the capital's, and nearer than the capital is high.
Ref<NupaLTextLine> FirstLineOf(const Lines& beside, const Capital& capital) {
  Ref<NupaLTextLine> nearest;
  // Starting from the capital's height makes it the limit as well: a line at that distance or
  // farther is not chosen, and the result stays null.
  int32_t least = Height(capital.LastLetter().Rect());
  for (const Ref<NupaLTextLine>& line : beside) {
    const int32_t distance = std::abs(line->m_letters.front().t - capital.LastLetter().t);
    if (distance >= least) continue;
    least = distance;
    nearest = line;
  }
  return nearest;
}

// Null unless they are all lines of one area. The copies that a merged area keeps of its parts are not to be merged.
NupaNodePtr CommonArea(const Lines& lines) {
  const NupaNodePtr area = lines.front()->m_Parent;
  if (!area.Is<NupaLArea>() || area->m_Parent.Is<NupaLArea>()) return nullptr;
  return std::ranges::all_of(lines, [&](const auto& line) { return line->m_Parent == area; }) ? area : nullptr;
}

void TryDropCap(const CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes, const Entry& entry) {
  const std::optional<Capital> capital = CapitalIn(*entry.node);
  if (!capital || !IsOneRun(*capital)) return;
  if (entry.recordCount > 0 && shapes.GapsAround(entry).right > kMaxGapToText) return;

  const Lines beside = LinesBeside(*capital, shapes, entry);
  if (beside.size() < kMinLinesBeside) return;
  const Ref<NupaLTextLine> firstLine = FirstLineOf(beside, *capital);
  const NupaNodePtr textArea = CommonArea(beside);
  if (!firstLine || !textArea) return;

  const NodeList areas{textArea, capital->line->m_Parent};
  const Ref<NupaLArea> merged = MergeDropCap(rod, capital->line, firstLine, areas);
  // Both parts must leave the index only after a successful merge. On null they stay listed and
  // the frame is unchanged here.
  if (!merged) return;
  // The entry passed in may be among those removed, so it must not be read from here on.
  for (const NupaNodePtr& area : areas) shapes.RemoveNode(area);
  frame.AddFrameGrowShape(merged);
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
  AddToIndex(shapes, merged);
}

}  // namespace

void DetectDropCaps(const CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  for (const NupaNodePtr& child : NodesOf(frame.m_list)) {
    // The children are a copy of the list, and a merge takes its parts out of the index. Looking
    // each child up again skips those that an earlier capital has used up.
    const NupaNodeShapeObject::Position entry = shapes.Find(child);
    if (entry != shapes.end()) TryDropCap(rod, frame, shapes, *entry);
  }
}
