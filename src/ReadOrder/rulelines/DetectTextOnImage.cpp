#include "ReadOrder/rulelines/DetectTextOnImage.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLPicture.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/shared/MergeAreas.h"

namespace {

using Positions = NupaNodeShapeObject::Positions;

void StretchPicture(NupaLArea& area, const NupaShape& shape) {
  area.m_shape = shape;
  if (area.m_pZone) area.m_pZone->m_shape = shape;
  if (const Ref<NupaLPicture> picture = FindFirstNode<NupaLPicture>(area)) {
    picture->m_shape = picture->m_imageShape = shape;
  }
}

void FramePicture(NupaLFramed& parent, NupaNodeShapeObject& shapes, const Ref<NupaLArea>& picture,
                  const Positions& hits) {
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->m_shape = picture->m_shape;
  frame->m_frameTypeFlags |= LFT_TextOnImage;
  parent.AddFrame(frame);
  // The frame keeps this entry beside its final one, and so counts twice in the later phases.
  shapes.AddNode(frame->m_shape, frame);
  frame->AddFrame(picture);
  picture->m_areaType |= LAT_ImageUnderText;

  for (const NupaNodeShapeObject::Position& hit : hits) {
    const Ref<NupaLArea> area = hit->node.As<NupaLArea>();
    if (!area) continue;
    shapes.RemoveNode(area);
    if (area == picture) continue;
    frame->m_shape.AddRect(area->Box());
    if (area->IsPicture()) {
      DiscardAreaAndZone(area);  // the stretched picture shows it
    } else {
      frame->AddFrame(area);
      area->m_areaType |= LAT_OnImage;
      area->SetBackgroundColor(L_C_DefBackground);
    }
  }
  frame->m_shape = NupaShape(frame->Box());
  StretchPicture(*picture, frame->m_shape);
  AddToIndex(shapes, frame);
}

void ExaminePicture(NupaLFramed& frame, NupaNodeShapeObject& shapes, const Ref<NupaLArea>& picture) {
  Positions hits = shapes.FindOverlapping(picture->m_shape, NupaNodeShapeObject::OverlapTest::Rectangles);
  if (hits.size() < 2) return;

  bool carriesAll = false;
  if (picture->m_shape.IsRegular()) {
    carriesAll = std::ranges::all_of(hits, [&](const auto& hit) { return Covers(picture->m_shape, hit->node->Box()); });
  } else {
    // An irregular picture counts only as the backdrop of the whole frame.
    hits = EntriesWithRectIn(shapes, picture->Box());
    carriesAll = hits.size() == shapes.size();
  }
  if (carriesAll) {
    FramePicture(frame, shapes, picture, hits);
  } else {
    picture->m_areaType |= LAT_OverlappedImage;
  }
}

}  // namespace

void DetectTextOnImage(NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(frame.m_list)) {
    // One without parent lay on an earlier picture and was discarded: framing it would link it back into the page.
    if (area->IsPicture() && area->m_Parent) ExaminePicture(frame, shapes, area);
  }
}
