/*
 * Sweeps objects from top to bottom to find horizontal bands, and cuts a multi-column at a given
 * height. The filters first drop objects that would bridge or distort bands, such as page-high
 * strips and rule lines. The cut sorts columns and floating members into those below the line,
 * those across it and those that stay.
 */
#include "ReadOrder/shared/HorizontalSlices.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"

namespace {

constexpr int kPageHighPercent = 91;
constexpr int kMaxNarrowPercent = 19;
constexpr int32_t kNoCutLine = -1;

// A page without extent gives every object a share of 0.
int64_t Percent(int32_t part, int32_t whole) { return whole == 0 ? 0 : int64_t{part} * 100 / whole; }
float Aspect(int32_t longer, int32_t shorter) { return static_cast<float>(longer) / static_cast<float>(shorter); }

bool IsPageHigh(const tagRECT& box, const tagRECT& page) {
  return Percent(Height(box), Height(page)) >= kPageHighPercent;
}

bool IsSkippedPicture(const NupaLArea& picture, const tagRECT& page, const SliceFilter& filter) {
  if (filter.skipIrregularPictures && !picture.m_shape.IsRegular()) return true;
  const tagRECT& box = picture.Box();
  const float aspect = Aspect(std::max(Width(box), Height(box)), std::min(Width(box), Height(box)));
  return aspect >= filter.aspectLimit || IsPageHigh(box, page);
}

bool IsSkippedFrame(const NupaNode& frame, const tagRECT& page, const SliceFilter& filter) {
  if (filter.skipEmptyFrames && frame.m_list.empty()) return true;
  const tagRECT& box = frame.Box();
  // Only frames that are higher than wide are tested for their aspect; a flat, wide frame still
  // takes part in the bands.
  if (Height(box) > Width(box) && Aspect(Height(box), Width(box)) >= filter.aspectLimit) return true;
  return IsPageHighStrip(box, page);
}

// A column with a single child is judged as that child.
bool IsSkipped(const NupaNode& object, const tagRECT& page, const SliceFilter& filter) {
  const NupaNode& node = object.Is(NodeType::Column) && object.m_list.size() == 1 ? *object.m_list.front() : object;
  if (const NupaLArea* area = node.As<NupaLArea>()) {
    return area->m_zoneType == L_ZONE_GRAPHIC && IsSkippedPicture(*area, page, filter);
  }
  return node.Is(NodeType::Frame) ? IsSkippedFrame(node, page, filter) : node.Is(NodeType::RuleLine);
}

// A column with fewer than two areas is dissolved and its children go straight into the frame.
// With more areas it is kept whole in a frame of its own, whose shapes are computed from the
// inside out before it is added.
void MoveColumnToFrame(const Ref<NupaLColumn>& column, NupaLFramed& frame) {
  if (column->m_areas.size() < 2) {
    frame.AddFrames(column->m_list);
    DiscardNode(column);
    return;
  }
  const Ref<NupaLFramed> wrapper = MakeNode<NupaLFramed>();
  const Ref<NupaLMultiColumn> multiColumn = MakeNode<NupaLMultiColumn>();
  multiColumn->AddColumn(column);
  multiColumn->UpdateShape(false);
  wrapper->AddMultiColumn(multiColumn);
  wrapper->RecalcShape();
  frame.AddFrame(wrapper);
}

}  // namespace

bool IsPageHighStrip(const tagRECT& box, const tagRECT& page) {
  return IsPageHigh(box, page) && Percent(Width(box), Width(page)) <= kMaxNarrowPercent;
}

const NupaLFramed& MainFrameOf(const NupaLFramed& frame) {
  const NupaLFramed* outermost = &frame;
  // The walk does not stop at the first frame, so the last one met on the way up wins.
  for (const NupaNode* node = frame.m_Parent.get(); node; node = node->m_Parent.get()) {
    if (const NupaLFramed* above = node->As<NupaLFramed>()) outermost = above;
  }
  return *outermost;
}

std::vector<NupaShape> FindSliceCandidates(const tagRECT& page, NodeList& objects, const SliceFilter& filter) {
  std::vector<NupaShape> bands;
  if (objects.empty()) return bands;
  SortNodesByKey(objects, NodeKey::Top);

  tagRECT band;
  int32_t cutLine = kNoCutLine;
  for (const NupaNodePtr& object : objects) {
    if (IsSkipped(*object, page, filter)) continue;
    const tagRECT& box = object->Box();
    // Boxes from 0 to 100, 80 to 200 and 200 to 300 give the bands 0 to 200 and 200 to 300, since
    // touching is enough for a cut. `std::exchange` hands out the finished band and starts the
    // next with this box. The unset cut line keeps the first object from emitting an empty band.
    if (cutLine != kNoCutLine && cutLine <= box.top) bands.emplace_back(std::exchange(band, box));
    band = UnionFromZero(band, box);
    cutLine = std::max(cutLine, box.bottom);
  }
  bands.emplace_back(band);
  return bands;
}

void SplitMultiColumnAtY(NupaLMultiColumn& multiColumn, int32_t y) {
  const Ref<NupaLFramed> frame = multiColumn.m_Parent.As<NupaLFramed>();
  if (!frame) return;

  const Ref<NupaLMultiColumn> lower = MakeNode<NupaLMultiColumn>();
  // Walks a separate vector, because the body moves columns into other containers. With y at 1000,
  // a column from 400 to 1000 stays, one from 1000 to 1500 counts as straddling, and one from 1001
  // on goes to the lower part.
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(multiColumn.m_columns)) {
    if (column->Box().top > y) {
      lower->AddColumn(column);
      column->m_Type &= ~LCT_InFrameList;
    } else if (column->Box().bottom > y) {
      MoveColumnToFrame(column, *frame);
    }
  }
  for (const NupaNodePtr& node : NodesOf(multiColumn.m_frames)) {
    if (node->Box().top > y) {
      lower->AddFrame(node);
    } else if (node->Box().bottom > y) {
      frame->AddFrame(node);
    }
  }

  // The lower part joins the frame only when something was moved into it.
  if (!lower->m_list.empty()) {
    frame->AddMultiColumn(lower);
    lower->UpdateShape(false);
  }
  multiColumn.UpdateShape(false);
}
