#include "ReadOrder/frames/LiftMultiColumns.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/SideLists.h"

namespace {

// How many times the height of the simple parts must fit into that of the one complex multi-column, or of the frame.
constexpr int32_t kComplexToSimpleRatio = 3;
constexpr int32_t kFrameToSimpleRatio = 4;

int32_t HeightOf(const MultiColumnList& bands) { return Height(ShapeFromNodeList(ToNodeList(bands)).boundingRect); }

bool IsMostlyComplex(const NupaLFramed& frame, const FrameBands& bands) {
  const int32_t simpleHeight = HeightOf(bands.leading) + HeightOf(bands.trailing);
  if (bands.complex.size() == 1) return kComplexToSimpleRatio * simpleHeight < Height(bands.complex.front()->Box());
  return simpleHeight < Height(frame.Box()) / kFrameToSimpleRatio;
}

// A new multi-column behind the sibling, for what has to follow the lifted ones.
void ContinueFlow(NupaLFramed& outerFrame, const NupaNodePtr& sibling, const MultiColumnList& trailing,
                  const NodeList& restOfColumn) {
  if (trailing.empty() && restOfColumn.empty()) return;
  const Ref<NupaLMultiColumn> band = MakeNode<NupaLMultiColumn>();
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  band->AddColumn(column);
  outerFrame.InsertMultiColumnAfter(band, sibling);
  column->AddAreas(restOfColumn);
  PourIntoColumn(trailing, *column, nullptr);
  column->RecalcShape();
  band->UpdateShape(false);
}

void TidyAfterSingleLift(const Ref<NupaLColumn>& column, const Ref<NupaLMultiColumn>& band, NupaLFramed& outerFrame) {
  if (column->m_list.empty()) {
    outerFrame.AddFrames(band->m_frames);
    DiscardNode(band);
  } else {
    column->RecalcShape();
    band->UpdateShape(false);
  }
}

void TidyAfterMiddleLift(const Ref<NupaLColumn>& column, const Ref<NupaLMultiColumn>& band) {
  column->RecalcShape();
  band->UpdateShape(false);
  if (column->m_list.empty()) DiscardNode(column);
  if (band->m_list.empty()) DiscardNode(band);
}

}  // namespace

bool LiftMultiColumns(const Ref<NupaLColumn>& column, const Ref<NupaLFramed>& frame, const FrameBands& bands) {
  const Ref<NupaLMultiColumn> outerBand = column->m_Parent.As<NupaLMultiColumn>();
  const Ref<NupaLFramed> outerFrame = outerBand ? outerBand->m_Parent.As<NupaLFramed>() : nullptr;
  if (!outerFrame || outerBand->m_columns.size() != 1 || !IsMostlyComplex(*frame, bands)) return false;

  Ref<NupaLMultiColumn> lastPlaced = outerBand;
  for (const Ref<NupaLMultiColumn>& lifted : bands.middle) {
    outerFrame->InsertMultiColumnAfter(lifted, lastPlaced);
    lastPlaced = lifted;
  }
  NodeList& flow = column->m_areas;
  const NodeList restOfColumn(std::next(std::find(flow.begin(), flow.end(), frame)), flow.end());
  ContinueFlow(*outerFrame, lastPlaced, bands.trailing, restOfColumn);
  PourIntoColumn(bands.leading, *column, frame);
  outerFrame->AddFrames(frame->m_frames);
  DiscardNode(frame);

  if (bands.complex.size() == 1) {
    TidyAfterSingleLift(column, outerBand, *outerFrame);
  } else {
    TidyAfterMiddleLift(column, outerBand);
  }
  return true;
}
