/*
 * Flattens a frame to a plain list of areas with one picture at the front. Synthetic areas are
 * first replaced by their table content and nested frames dissolved, so that the later steps meet
 * the real areas. Then the areas are moved directly into the frame, the other children are
 * discarded, and the picture found, or a new one, is stretched to the frame's shape.
 */
#include "ReadOrder/frames/ConvertToTextOnImage.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/frames/PictureArea.h"

namespace {

// Without an image to show through, the text needs a ground of its own.
uint32_t OpaqueBackground(const NupaLArea& area) {
  // The first colour that is not the default wins: the area's own, then its zone's, then the
  // inherited one. White is the last resort.
  const uint32_t zoneColor = area.m_pZone ? area.m_pZone->m_backgroundColor : L_C_DefBackground;
  for (const uint32_t color : {area.m_backgroundColor, zoneColor, InheritedBackground(area)}) {
    if (color != L_C_DefBackground) return color;
  }
  return L_C_White;
}

// Leaves only areas in the frame, and gives the one picture area among them, if there is any.
Ref<NupaLArea> ReduceToAreas(NupaLFramed& frame, bool pageHasImage) {
  Ref<NupaLArea> pictureArea;
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(frame)) {
    // The first picture in the collected order is kept, and later ones go together with their
    // zones.
    if (area->IsPicture() && pictureArea) {
      DiscardAreaWithZone(area);
      continue;
    }
    // Areas deeper down must become direct children now, or they would vanish with their
    // containers in the loop below.
    if (area->m_Parent != &frame) frame.AddFrame(area);
    if (area->IsPicture()) {
      pictureArea = area;
    } else {
      area->m_areaType |= LAT_OnImage;
      area->m_backgroundColor = pageHasImage ? L_C_DefBackground : OpaqueBackground(*area);
    }
  }
  for (const NupaNodePtr& child : NodesOf(frame.m_list)) {
    if (!child.Is(NodeType::Area)) DiscardNode(child);
  }
  // Null when the frame holds no picture; the caller then adds one.
  return pictureArea;
}

Ref<NupaLArea> AddPictureArea(const CROD& rod, NupaLFramed& frame) {
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  frame.AddFrameFirst(area);
  area->m_shape = area->m_OShape = frame.m_shape;
  MakePictureArea(rod, *area, frame.m_shape);
  return area;
}

void SpreadUnderText(const Ref<NupaLArea>& area, NupaLFramed& frame) {
  const Ref<NupaLPicture> picture = FindFirstNode<NupaLPicture>(*area);
  // Without a picture node or a zone there is nothing to stretch, and the area keeps its place and
  // colour.
  if (!picture || !area->m_pZone) return;
  frame.AddFrameFirst(area);
  area->m_areaType |= LAT_ImageUnderText;
  area->m_backgroundColor = L_C_DefBackground;
  // Area, zone, picture and image get the same shape, so that none of them keeps the old extent.
  area->m_shape = area->m_pZone->m_shape = picture->m_shape = picture->m_imageShape = frame.m_shape;
}

}  // namespace

void ConvertToTextOnImage(const CROD& rod, NupaLFramed& frame) {
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(frame)) {
    if (area->HasMark(LAT_Synthetic)) area->ReplaceByTableContent(frame.Self());
  }
  frame.FlattenNestedFrames();
  frame.m_frameTypeFlags |= LFT_HaveToBeFrame | LFT_TextOnImage;
  frame.m_backgroundColor = EffectiveBackground(frame);

  // The picture is put in front only after the reduction, when the frame holds nothing but areas.
  const Ref<NupaLArea> pictureArea = ReduceToAreas(frame, rod.m_physPage->m_hasImage);
  SpreadUnderText(pictureArea ? pictureArea : AddPictureArea(rod, frame), frame);
}
