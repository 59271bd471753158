#include "ReadOrder/frames/FrameTextScores.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/frames/CountCharClasses.h"

namespace {

constexpr int32_t kMaxSampledText = 10000;
constexpr int32_t kNearGap = 20;          // twips
constexpr int32_t kTellingRowShare = 30;  // percent of the frame's height

constexpr int32_t kTextRowPoints = 5;
constexpr int32_t kOuterTextRowPoints = 10;
constexpr int32_t kOnlyTablesPoints = 5;
constexpr int32_t kAllRowsPoints = 50;
constexpr int32_t kStackedFlowPoints = 100;
constexpr int32_t kStackedTextPoints = 5;

// A row is a block that has its horizontal band to itself.
struct Rows {
  bool anyProse = false;
  size_t count = 0;
  int32_t height = 0;
  int32_t textRows = 0;
  int32_t leadingTextRows = 0;   // above all blocks that share their band
  int32_t trailingTextRows = 0;  // below them all
};

bool ReadsAsProse(const NupaLArea& area) {
  std::u16string text;
  int32_t remaining = kMaxSampledText;
  area.AppendText(text, remaining);
  return CountCharClasses(text).IsMostlyLetters();
}

void AddRow(const NupaNodePtr& block, bool isLeading, Rows& rows) {
  const Ref<NupaLArea> area = block.As<NupaLArea>();
  if (area && !area->IsPicture() && !rows.anyProse) rows.anyProse = ReadsAsProse(*area);
  if (!area || !area->HasMark(LAT_Synthetic) || FindFirstNodeOfType(*area, NodeType::TextLine)) {
    ++rows.count;
    rows.height += Height(block->Box());
  }
  if (IsTextArea(block)) {
    ++rows.textRows;
    ++rows.trailingTextRows;
    rows.leadingTextRows += isLeading;
  }
}

Rows FindRows(const NodeList& blocksFromTop, int32_t frameTop) {
  Rows rows;
  int32_t lowest = frameTop;
  bool isLeading = true;
  for (auto next = blocksFromTop.begin(); next != blocksFromTop.end();) {
    const NupaNodePtr& block = *next++;
    const tagRECT& box = block->Box();
    if (lowest > box.top || (next != blocksFromTop.end() && (*next)->Box().top < box.bottom)) {
      rows.trailingTextRows = 0;
      isLeading = false;
    } else {
      AddRow(block, isLeading, rows);
    }
    lowest = std::max(lowest, box.bottom);
  }
  return rows;
}

void ScoreRows(const NupaLFramed& frame, FrameScores& scores) {
  const NodeList blocks =
      SortedByKey(CollectContent(frame, {NodeType::Area, NodeType::Frame, NodeType::RuleLine}), NodeKey::Top);
  const Rows rows = FindRows(blocks, frame.Box().top);
  if (!rows.anyProse) return;

  scores.AddForProse(kOuterTextRowPoints * (rows.leadingTextRows + rows.trailingTextRows) +
                     kTextRowPoints * rows.textRows);
  if (rows.textRows == 0) scores.AddForBox(kOnlyTablesPoints);
  if (rows.count == blocks.size()) scores.keepScore += kAllRowsPoints;
  if (rows.height > 0 && Height(frame.Box()) != 0) {
    scores.keepScore += std::max(rows.height * 100 / Height(frame.Box()) - kTellingRowShare, 0);
  }
}

// Areas that nearly touch sideways are the pieces of a picture.
void ScoreSideEdges(const NupaLFramed& frame, const NodeList& areas, FrameScores& scores) {
  NupaNodeShapeObject shapes(frame.m_shape);
  shapes.AddNodes(areas);
  shapes.Build();
  const SideEdgeLengths edges = shapes.MeasureSideEdges(kNearGap, ShapeSides::LeftAndRight);
  const int64_t near = edges.near;
  if (edges.total != 0 && near > edges.total - near - edges.border) {
    scores.imageScore += static_cast<int32_t>(near * 100 / edges.total / 2);
  }
}

}  // namespace

void ScoreFrameText(const NupaLFramed& frame, const NodeList& areas, FrameScores& scores) {
  ScoreRows(frame, scores);
  ScoreSideEdges(frame, areas, scores);
  if (IsStacked(SortedByKey(areas, NodeKey::Top))) {
    scores.flowScore += kStackedFlowPoints;
    scores.textScore += kStackedTextPoints;
  }
}
