#include "ReadOrder/frames/PictureArea.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"
#include "ReadOrder/detector/CROD.h"

void MakePictureArea(const CROD& rod, NupaLArea& area, const NupaShape& shape) {
  const Ref<NupaPImage> image = FindPageImageNode(*rod.m_physPage);

  const Ref<NupaLPicture> picture = CreateChildNode<NupaLPicture>(area);
  picture->ShowImagePart(image, shape);
  picture->m_imageShape = shape;
  if (image) picture->m_appPageId = image->m_appPageId;

  const Ref<NupaPZone> zone = CreateChildNode<NupaPZone>(*rod.m_physPage);
  zone->m_shape = shape;
  zone->m_pArea = &area;
  area.m_pZone = zone;
  area.m_Type = L_AREA_PICTURE;
  area.m_zoneType = zone->m_zoneType = L_ZONE_GRAPHIC;
  area.m_zoneOrigin = zone->m_Origin = L_ZO_AUTODETECT;
  area.m_pImage = zone->m_pImage = image;
  area.m_appZoneID = NupaLArea::kNoAppZone;
}

void DiscardAreaWithZone(const Ref<NupaLArea>& area) {
  if (area->m_pZone) DiscardNode(area->m_pZone);
  DiscardNode(area);
}
