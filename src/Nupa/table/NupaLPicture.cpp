#include "Nupa/table/NupaLPicture.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "dorvu/Area.h"
#include "dorvu/Names.h"
#include "dorvu/Picture.h"
#include "dorvu/Table.h"

namespace {

// Changes the room on one side, and returns what a shrinking could not take from it: 0 or less.
int32_t TakeUp(int32_t& room, int32_t delta) {
  const int32_t wanted = room + delta;
  room = std::max(wanted, 0);
  return wanted - room;
}

// False for a cell.
bool IsAreaParent(const NupaNodePtr& parent) {
  if (!parent.Is(NodeType::Area) && !parent.Is(NodeType::Cell)) throw RECERR::InvalidObject;
  return parent.Is(NodeType::Area);
}

}  // namespace

void NupaLPicture::ReleaseReferences() {
  m_image.reset();
  NupaNode::ReleaseReferences();
}

void NupaLPicture::ClearLinks() {
  m_image.reset();
  NupaNode::ClearLinks();
}

void NupaLPicture::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const auto picture = source.As<NupaLPicture>();
  if (!picture) return;
  m_image = picture->m_image;
  m_picType = picture->m_picType;
  m_dpi = picture->m_dpi;
  m_pixelDepth = picture->m_pixelDepth;
  m_isPalette = picture->m_isPalette;
  m_embedded = picture->m_embedded;
  m_appPageId = picture->m_appPageId;
  m_appZoneId = picture->m_appZoneId;
  m_alignment = picture->m_alignment;
  m_leftIndent = picture->m_leftIndent;
  m_rightIndent = picture->m_rightIndent;
  m_spaceBefore = picture->m_spaceBefore;
  m_spaceAfter = picture->m_spaceAfter;
}

void NupaLPicture::InitFromZone(const NupaPZone& zone) {
  ShowImagePart(zone.m_pImage, zone.m_shape);
  m_Range = {0, 0};
}

void NupaLPicture::ShowImagePart(Ref<NupaPImage> image, const NupaShape& shape) {
  m_shape = shape;
  m_picType = L_PIC_NONE;
  m_embedded = true;
  m_appZoneId = -1;
  m_image = std::move(image);
  if (!m_image) return;
  m_dpi = m_image->dpi;
  m_pixelDepth = m_image->pixelDepth;
  m_isPalette = m_image->m_palette;
}

void NupaLPicture::Load(const NupaLoadFilter& /*filter*/) {
  NUPA_STORE_CALL(L_LPIOpenLPicture(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPICloseLPicture, m_ownID);
  RegisterInStorage();
  LS_OBJID imageId;
  _LS_SHAPE imageShape;
  NUPA_STORE_CALL(L_LPIGetImage(m_ownID, &imageId, &imageShape));
  m_imageShape = NupaShape(imageShape);
  m_image = FindNodeInStorage(*this, imageId).As<NupaPImage>();
  NUPA_STORE_CALL(L_LPIGetType(m_ownID, &m_picType));
  NUPA_STORE_CALL(L_LPIGetDpi(m_ownID, &m_dpi));
  NUPA_STORE_CALL(L_LPIGetPixelDepth(m_ownID, &m_pixelDepth, &m_isPalette));
  NUPA_STORE_CALL(L_LPIGetEmbedded(m_ownID, &m_embedded));
  NUPA_STORE_CALL(L_LPIGetAppIds(m_ownID, &m_appPageId, &m_appZoneId));
  NUPA_STORE_CALL(L_LPIGetFillerColor(m_ownID, &m_fillColor));
  m_shape = {};
  NUPA_LOAD_SHAPE(L_LPIGetShape, m_ownID, m_shape);
  NUPA_STORE_CALL(L_LPIGetAlignment(m_ownID, &m_alignment));
  NUPA_STORE_CALL(L_LPIGetLeftIndent(m_ownID, &m_leftIndent));
  NUPA_STORE_CALL(L_LPIGetRightIndent(m_ownID, &m_rightIndent));
  NUPA_STORE_CALL(L_LPIGetSpaceBefore(m_ownID, &m_spaceBefore));
  NUPA_STORE_CALL(L_LPIGetSpaceAfter(m_ownID, &m_spaceAfter));
}

void NupaLPicture::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LPIOpenLPicture(m_ownID));
  } else if (!AdoptStoreObject(*this,
                               parentType == NodeType::Area ? L_LAAddLPic(parentId) : L_LCAddLPicture(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPICloseLPicture, m_ownID);
  WriteAttributes();
}

void NupaLPicture::WriteAttributes() {
  m_imageShape = m_shape;
  NUPA_STORE_CALL(L_LPISetImage(m_ownID, IdOrNull(m_image), m_imageShape.ToStore()));
  NUPA_STORE_CALL(L_LPISetType(m_ownID, m_picType));
  NUPA_STORE_CALL(L_LPISetDpi(m_ownID, m_dpi));
  NUPA_STORE_CALL(L_LPISetPixelDepth(m_ownID, m_pixelDepth, m_isPalette));
  NUPA_STORE_CALL(L_LPISetEmbedded(m_ownID, m_embedded));
  NUPA_STORE_CALL(L_LPISetAppIds(m_ownID, m_appPageId, m_appZoneId));
  NUPA_STORE_CALL(L_LPISetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_LPISetAlignment(m_ownID, m_alignment));
  NUPA_STORE_CALL(L_LPISetLeftIndent(m_ownID, m_leftIndent));
  NUPA_STORE_CALL(L_LPISetRightIndent(m_ownID, m_rightIndent));
  NUPA_STORE_CALL(L_LPISetSpaceBefore(m_ownID, m_spaceBefore));
  NUPA_STORE_CALL(L_LPISetSpaceAfter(m_ownID, m_spaceAfter));
  NUPA_STORE_CALL(L_LPISetFillerColor(m_ownID, m_fillColor));
}

RECERR NupaLPicture::DeleteInStore() { return NUPA_STORE_CALL(L_LPIDeleteLPicture(m_ownID)); }

void NupaLPicture::AddToStore(const NupaNodePtr& parent) {
  const auto add = IsAreaParent(parent) ? L_LAAddLPic : L_LCAddLPicture;
  AdoptStoreObject(*this, add(parent->m_ownID));
  L_LPICloseLPicture(m_ownID);
}

void NupaLPicture::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const auto insert = IsAreaParent(parent) ? L_LAInsertLPic : L_LCInsertLPicture;
  AdoptStoreObject(*this, insert(parent->m_ownID, IdOrNull(sibling)));
  L_LPICloseLPicture(m_ownID);
}

void NupaLPicture::ExtendLeft(int32_t delta) { m_shape.ExtendLeft(TakeUp(m_leftIndent, delta)); }

void NupaLPicture::ExtendRight(int32_t delta) { m_shape.ExtendRight(TakeUp(m_rightIndent, delta)); }

void NupaLPicture::ExtendTop(int32_t delta) { m_shape.ExtendTop(TakeUp(m_spaceBefore, delta)); }

void NupaLPicture::ExtendBottom(int32_t delta) { m_shape.ExtendBottom(TakeUp(m_spaceAfter, delta)); }

void NupaLPicture::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddAttribute("picType", L_GetPicTypeName(m_picType));
  writer.AddAttribute("dpi", m_dpi);
  writer.AddAttribute("pixelDepth", m_pixelDepth);
  writer.AddAttribute("embedded", m_embedded);
  writer.AddAttribute("appPageId", m_appPageId);
  writer.AddAttribute("appZoneId", m_appZoneId);
  WriteLinkAttributes(writer, "image", "m_image", m_image, setting);
  writer.AddAttribute("alignment", L_GetAlignmentName(m_alignment));
  writer.AddAttribute("leftIndent", m_leftIndent);
  writer.AddAttribute("rightIndent", m_rightIndent);
  writer.AddAttribute("spaceBefore", m_spaceBefore);
  writer.AddAttribute("spaceAfter", m_spaceAfter);
  writer.StopBeginNode("DorvuData");
  if (m_imageShape != NupaShape()) writer.WriteShapeXml(m_imageShape);
  writer.EndNode("DorvuData");
}
