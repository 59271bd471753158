// A part of the page image that stands in the flow of an area or a cell.
#pragma once

#include "Nupa/base/NupaNode.h"

class NupaLPicture : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Picture;
  NodeType GetType() const override { return kType; }

  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  // The page's image must have been loaded.
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // These move the edge of the room around the picture, which is cropped only when that room is used up.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override;
  void ExtendBottom(int32_t delta) override;

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  // Shows the part of the zone's image that the zone covers.
  void InitFromZone(const NupaPZone& zone);
  // Shows the part of the image, which may be null, that the shape covers.
  void ShowImagePart(Ref<NupaPImage> image, const NupaShape& shape);

  _LE_PICTYPE m_picType = L_PIC_BITMAP;
  int32_t m_dpi = -1;
  int32_t m_pixelDepth = -1;
  bool m_isPalette = false;
  bool m_embedded = true;
  int32_t m_appPageId = -1;
  int32_t m_appZoneId = -1;
  Ref<NupaPImage> m_image;
  NupaShape m_imageShape;  // the part that is shown; saving makes it the picture's own shape

  _LE_ALIGNMENT m_alignment = L_ALIGN_LEFT;
  int32_t m_leftIndent = 0;
  int32_t m_rightIndent = 0;
  int32_t m_spaceBefore = 0;
  int32_t m_spaceAfter = 0;
  uint32_t m_fillColor = L_C_DefBackground;
};
