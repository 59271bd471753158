/*
 * Picks out multi-columns that do not read as flowing text and puts their content in a frame. A
 * candidate is either a single narrow piece out of line with both neighbours, or content in which
 * pictures or uneven columns outweigh the text. Columns marked with paragraph zones, and bands
 * whose room is overlapped by an object of the frame, are left as they are. With an object beside
 * it the content is framed inside a new column; otherwise it becomes a wide frame, which for the
 * narrow piece moves to the nearer neighbour if there is one.
 */
#include "ReadOrder/multicolumn/Multi2Frame.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/multicolumn/BandList.h"
#include "ReadOrder/multicolumn/MultiFrame.h"

namespace {

constexpr int32_t kMaxEvenSpread = 500;       // twips between the widths of columns
constexpr int32_t kMinColumnWidth = 500;      // twips
constexpr double kSurfaceUnit = 1000000.0;    // square twips
constexpr double kFlowingTextWeight = 200.0;  // surface units times letters
constexpr double kPictureDominance = 2.0;

struct ContentSurvey {
  explicit ContentSurvey(const NodeList& content) {
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(content)) {
      const double surface = ShapeSurface(area->m_shape);
      // An area of 2000 by 3000 twips with 30 letters adds 6 * 30 = 180, just under the limit for
      // flowing text. Areas of other kinds count here as well.
      weight += surface * area->m_charNumber / kSurfaceUnit;
      if (area->IsText()) {
        textSurface += surface;
        texts.push_back(area);
      } else if (area->IsPicture()) {
        pictureSurface += surface;
        pictures.push_back(area);
      }
    }
  }

  double weight = 0.0;
  double textSurface = 0.0;
  double pictureSurface = 0.0;
  NodeList texts;
  NodeList pictures;
};

bool HasUnevenColumnsAndObjects(const NupaLMultiColumn& multiColumn) {
  const NupaLMultiColumn::Range widths = multiColumn.GetColumnWidthRange();
  // Widths of 2000 and 2600 are uneven, 2000 and 2500 are not yet. Rule lines do not count as
  // objects, since they may merely separate the columns.
  return multiColumn.m_columns.size() > 1 && widths.smallest + kMaxEvenSpread < widths.largest &&
         std::any_of(multiColumn.m_frames.begin(), multiColumn.m_frames.end(),
                     [](const NupaNodePtr& node) { return !node.Is(NodeType::RuleLine); });
}

bool LooksLikeFrame(const NupaLMultiColumn& multiColumn, const NodeList& content) {
  const ContentSurvey survey(content);
  // Little text is not enough by itself: a short paragraph in even columns stays in the flow.
  if (survey.weight < kFlowingTextWeight && (survey.pictures.size() > 1 || HasUnevenColumnsAndObjects(multiColumn))) {
    return true;
  }
  // Without pictures the first condition fails, as 0 is not greater than 0, so the union of no
  // boxes is not relied on.
  return survey.pictureSurface > kPictureDominance * survey.textSurface &&
         ContainsVertically(UnionOfLayoutBoxes(survey.pictures), UnionOfLayoutBoxes(survey.texts));
}

bool IsLoneNarrowBlock(const NupaLMultiColumn& multiColumn, const NodeList& content) {
  // The content counts areas and frames at any depth that was collected, so one frame with an area
  // in it may already be more than one piece.
  return content.size() == 1 && multiColumn.GetColumnWidthRange().largest < kMinColumnWidth &&
         (multiColumn.m_sign & SGN_HeaderORFooter) == 0;
}

bool IsInLineWith(const Ref<NupaLMultiColumn>& neighbour, const tagRECT& box) {
  return neighbour && OverlapsHorizontally(neighbour->Box(), box);
}

Ref<NupaLMultiColumn> NearerNeighbour(const BandNeighbours& neighbours, const tagRECT& box) {
  // Returns the one neighbour there is, or null if there is none.
  if (!neighbours.previous || !neighbours.next) return neighbours.previous ? neighbours.previous : neighbours.next;
  // At equal distance the previous band wins.
  const bool nextIsNearer = neighbours.next->Box().top - box.bottom < box.top - neighbours.previous->Box().bottom;
  return nextIsNearer ? neighbours.next : neighbours.previous;
}

// An object of the frame, or one that the next band holds and that reaches up to here.
bool HasObjectBeside(const tagRECT& box, const NupaLFramed& frame, const Ref<NupaLMultiColumn>& next) {
  const auto isBeside = [&](const NupaNodePtr& node) { return OverlapsVertically(node->Box(), box); };
  if (std::any_of(frame.m_frames.begin(), frame.m_frames.end(), isBeside)) return true;
  return next && std::any_of(next->m_frames.begin(), next->m_frames.end(), [&](const NupaNodePtr& node) {
           // An object that the next band holds but that lies wholly above or below it does not
           // count.
           return isBeside(node) && OverlapsVertically(node->Box(), next->Box());
         });
}

void WrapInColumn(NupaLMultiColumn& multiColumn, const tagRECT& box) {
  const Ref<NupaLFramed> wrapper = MakeMultiFrame(box);
  wrapper->AddFrames(multiColumn.m_list);
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  column->AddArea(wrapper);
  multiColumn.AddColumn(column);
  multiColumn.UpdateShape(false);
}

// The frame that is all its content, also when that stands in a column.
Ref<NupaLFramed> ReuseOnlyFrame(NupaLMultiColumn& multiColumn) {
  // Null unless the only child is a frame or a column with nothing but a frame; the caller then
  // builds a new one.
  if (multiColumn.m_list.size() != 1) return nullptr;
  const NupaNodePtr child = multiColumn.m_list.front();
  const bool isInColumn = child.Is(NodeType::Column) && child->m_list.size() == 1;
  const Ref<NupaLFramed> frame = (isInColumn ? child->m_list.front() : child).As<NupaLFramed>();
  if (!frame) return nullptr;
  // The reused frame takes the extent of the whole multi-column, as a newly gathered one would
  // cover all the content.
  frame->m_shape = multiColumn.m_shape;
  multiColumn.DissolveColumn(child);
  return frame;
}

Ref<NupaLFramed> GatherInNewFrame(NupaLMultiColumn& multiColumn) {
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  for (const NupaNodePtr& child : NodesOf(multiColumn.m_list)) {
    if (const Ref<NupaLColumn> column = child.As<NupaLColumn>()) {
      // A copy, because the column's own list loses these nodes in the next step while they are
      // still to be added to the frame.
      const NodeList content = column->m_list;
      column->RemoveAreas(content);
      frame->AddFramesGrowShape(content);
      DiscardNode(column);
    } else {
      frame->AddFrame(child);
    }
  }
  frame->RecalcShape();
  multiColumn.AddFrameGrowShape(frame);
  return frame;
}

void ConvertToWideFrame(const Ref<NupaLMultiColumn>& multiColumn, const Ref<NupaLMultiColumn>& newOwner) {
  Ref<NupaLFramed> frame = ReuseOnlyFrame(*multiColumn);
  if (!frame) frame = GatherInNewFrame(*multiColumn);
  frame->m_frameTypeFlags |= LFT_WideFrame;
  // Without a new owner the multi-column stays in place and holds the frame.
  if (!newOwner) return;
  // The frame has to be handed over before the multi-column is discarded.
  newOwner->AddFrameGrowShape(frame);
  DiscardNode(multiColumn);
}

}  // namespace

void Multi2Frame(NupaLFramed& frame, const Ref<NupaLMultiColumn>& multiColumn) {
  const ColumnList& columns = multiColumn->m_columns;
  if (std::any_of(columns.begin(), columns.end(),
                  [](const auto& column) { return column->HasMark(LCT_ParagraphZones); })) {
    return;
  }

  const BandNeighbours neighbours = NeighboursOfBand(frame, *multiColumn);
  const NodeList content = CollectNodesOfTypes(*multiColumn, {NodeType::Area, NodeType::Frame});
  Ref<NupaLMultiColumn> newOwner;
  if (IsLoneNarrowBlock(*multiColumn, content)) {
    const tagRECT& box = multiColumn->Box();
    // A narrow block that shares part of its x-range with the band above or below is taken as part
    // of that column and stays.
    if (IsInLineWith(neighbours.previous, box) || IsInLineWith(neighbours.next, box)) return;
    newOwner = NearerNeighbour(neighbours, box);
  } else if (!LooksLikeFrame(*multiColumn, content)) {
    return;
  }

  const tagRECT room = UnionOfLayoutBoxes(multiColumn->m_list);
  // Checked before anything is moved, so that a refusal leaves the multi-column untouched.
  if (AnyNodeOverlaps(frame.m_frames, NupaShape(room))) return;
  if (HasObjectBeside(room, frame, neighbours.next)) {
    WrapInColumn(*multiColumn, room);
  } else {
    ConvertToWideFrame(multiColumn, newOwner);
  }
}
