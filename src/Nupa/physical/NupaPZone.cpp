#include "Nupa/physical/NupaPZone.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Object.h"
#include "dorvu/PhysicalPage.h"
#include "dorvu/Zone.h"

namespace {

bool HasRangeInStore(_LE_ZONETYPE type) { return IsPlainTextZone(type) || IsTableZone(type); }

void ExtendChildren(const NupaNode& zone, void (NupaNode::*extend)(int32_t), int32_t delta) {
  if (delta == 0) return;
  for (const NupaNodePtr& child : zone.m_list) {
    if (child->m_shape.IsSet()) std::invoke(extend, *child, delta);
  }
}

}  // namespace

void NupaPZone::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  if (FilterAccepts(filter, L_OT_PZONE)) LoadTable(filter);
}

void NupaPZone::LoadAttributes() {
  m_pTableId = L_NULL_ID;
  NUPA_STORE_CALL(L_PZOpenPZone(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PZClosePZone, m_ownID);
  RegisterInStorage();

  NUPA_STORE_CALL(L_PZGetType(m_ownID, &m_zoneType));
  NUPA_STORE_CALL(L_PZGetOrigin(m_ownID, &m_Origin));
  NUPA_LOAD_SHAPE(L_PZGetShape, m_ownID, m_shape);
  LS_OBJID imageId;
  NUPA_STORE_CALL(L_PZGetPImageId(m_ownID, &imageId));
  if (m_storage) m_pImage = FindNodeInStorage(*this, imageId).As<NupaPImage>();
  LoadLogicalObject();
  NUPA_STORE_CALL(L_PZGetAppZoneId(m_ownID, &m_appZoneID));
  NUPA_STORE_CALL(L_PZGetBackgroundColor(m_ownID, &m_backgroundColor));
  if (HasRangeInStore(m_zoneType)) NUPA_STORE_CALL(L_PZGetRange(m_ownID, &m_Range));
  if (IsTableZone(m_zoneType)) NUPA_STORE_CALL(L_PZGetPTableId(m_ownID, &m_pTableId));
  NUPA_STORE_CALL(L_PZGetTextDirection(m_ownID, &m_txtDirection));
  NUPA_STORE_CALL(L_PZGetLanguage(m_ownID, &m_language));
  NUPA_STORE_CALL(L_PZGetRODNumber(m_ownID, &m_rodNumber));
  NUPA_STORE_CALL(L_PZGetSectionNumber(m_ownID, &m_sectionNumber));
  NUPA_STORE_CALL(L_PZGetWholePara(m_ownID, &m_wholePara));
  NUPA_STORE_CALL(L_PZGetFilter(m_ownID, &m_filter));
  NUPA_STORE_CALL(L_PZGetControlBits(m_ownID, &m_controlBits));
  NUPA_STORE_CALL(L_PZGetFillingMethod(m_ownID, &m_fillingMethod));
  m_loadedFillingMethod = m_fillingMethod;
  NUPA_STORE_CALL(L_PZGetRecognitionModule(m_ownID, &m_recognitionModule));
  NUPA_LOAD_TEXT(L_PZGetUserDictionarySectionName, m_ownID, m_UDSectionName);
  NUPA_LOAD_TEXT(L_PZGetZoneName, m_ownID, m_zoneName);
}

void NupaPZone::LoadLogicalObject() {
  NUPA_STORE_CALL(L_PZGetLObjId(m_ownID, &m_objId));
  if (!m_objId) return;
  LoadLinks();
  if (!m_pArea && !m_pFrame) LoadLinksLater(*this);
  if (const Ref<NupaPhysPage> page = m_Parent.As<NupaPhysPage>()) page->m_zonesByLogicalId.emplace(m_objId, this);
}

void NupaPZone::LoadLinks() {
  const L_OBJTYPE type = L_GetObjType(m_objId);
  if (type == L_OT_LFRAMED) m_pFrame = FindNodeInStorage(*this, m_objId).As<NupaLFramed>();
  if (type == L_OT_LAREA) m_pArea = FindNodeInStorage(*this, m_objId).As<NupaLArea>();
}

void NupaPZone::LoadTable(const NupaLoadFilter& filter) {
  if (!FilterAccepts(filter, L_OT_PZONE, L_OT_PTABLE) || !m_pTableId) return;
  CreateChildNode(*this, NodeType::PTable, m_pTableId)->Load({});
}

void NupaPZone::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PZOpenPZone(m_ownID));
  } else {
    AdoptStoreObject(*this, L_PPGAddPZone(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PZClosePZone, m_ownID);

  WriteAttributes();
  if (HasRangeInStore(m_zoneType) && m_Range.low >= 0 && m_Range.high >= 0) {
    NUPA_STORE_CALL(L_PZSetRange(m_ownID, m_Range));
  }
  if (IsPlainTextZone(m_zoneType)) NUPA_STORE_CALL(L_PZSetLanguage(m_ownID, m_language));
  if (!IsTableZone(m_zoneType)) return;
  if (const NupaNodePtr table = FindChildOfType(*this, NodeType::PTable)) table->WriteTree(m_ownID, kType);
}

void NupaPZone::WriteAttributes() {
  NUPA_STORE_CALL(L_PZSetType(m_ownID, m_zoneType));
  NUPA_STORE_CALL(L_PZSetOrigin(m_ownID, m_Origin));
  NUPA_STORE_CALL(L_PZSetShape(m_ownID, m_shape.ToStore()));
  if (m_pImage) NUPA_STORE_CALL(L_PZSetPImageId(m_ownID, m_pImage->m_ownID));
  NUPA_STORE_CALL(L_PZSetBackgroundColor(m_ownID, m_backgroundColor));
  NUPA_STORE_CALL(L_PZSetAppZoneId(m_ownID, m_appZoneID));
  NUPA_STORE_CALL(L_PZSetRODNumber(m_ownID, m_rodNumber));
  NUPA_STORE_CALL(L_PZSetSectionNumber(m_ownID, m_sectionNumber));
  NUPA_STORE_CALL(L_PZSetWholePara(m_ownID, m_wholePara));
  NUPA_STORE_CALL(L_PZSetFilter(m_ownID, m_filter));
  NUPA_STORE_CALL(L_PZSetControlBits(m_ownID, m_controlBits));
  NUPA_STORE_CALL(L_PZSetFillingMethod(m_ownID, m_fillingMethod));
  NUPA_STORE_CALL(L_PZSetRecognitionModule(m_ownID, m_recognitionModule));
  NUPA_STORE_CALL(L_PZSetUserDictionarySectionName(m_ownID, m_UDSectionName.c_str()));
  NUPA_STORE_CALL(L_PZSetZoneName(m_ownID, m_zoneName.c_str()));
  if (!WriteLogicalObject()) SaveLinksLater(*this);
  NUPA_STORE_CALL(L_PZSetTextDirection(m_ownID, m_txtDirection));
}

void NupaPZone::SaveLinks() { WriteLogicalObject(); }

bool NupaPZone::WriteLogicalObject() {
  if (m_pArea && m_pArea->IsInStore()) {
    m_objId = m_pArea->m_ownID;
  } else if (m_pFrame && m_pFrame->IsInStore()) {
    m_objId = m_pFrame->m_ownID;
  } else {
    return false;
  }
  NUPA_STORE_CALL(L_PZSetLObjId(m_ownID, m_objId));
  return true;
}

void NupaPZone::DeleteChildrenInStore() {
  if (!IsInStore()) return;
  const auto opened = NUPA_OPEN(L_PZOpenPZone, L_PZClosePZone, m_ownID);
  for (const NupaNodePtr& child : m_list) {
    if (child.Is(NodeType::PTable)) child->DeleteInStore();
  }
}

RECERR NupaPZone::DeleteInStore() { return NUPA_STORE_CALL(L_PZDeletePZone(m_ownID)); }

void NupaPZone::AddToStore(const NupaNodePtr& parent) {
  AdoptStoreObject(*this, L_PPGAddPZone(RequiredParentId(parent, NodeType::PhysPage)));
  L_PZClosePZone(m_ownID);
}

void NupaPZone::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const LS_OBJID pageId = RequiredParentId(parent, NodeType::PhysPage);
  AdoptStoreObject(*this, L_PPGInsertPZone(pageId, IdOrNull(sibling)));
  L_PZClosePZone(m_ownID);
}

void NupaPZone::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPZone> zone = source.As<NupaPZone>();
  if (!zone) return;
  CopySettings(*zone);
  m_pArea = zone->m_pArea;
}

void NupaPZone::CopyZoneData(const NupaNodePtr& source) {
  const Ref<NupaPZone> zone = source.As<NupaPZone>();
  if (!zone) return;
  CopySettings(*zone);
  m_shape = zone->m_shape;
}

void NupaPZone::CopySettings(const NupaPZone& source) {
  m_zoneType = source.m_zoneType;
  m_Origin = source.m_Origin;
  m_pImage = source.m_pImage;
  m_appZoneID = source.m_appZoneID;
  m_language = source.m_language;
  m_txtDirection = source.m_txtDirection;
  m_backgroundColor = source.m_backgroundColor;
  m_filter = source.m_filter;
  m_controlBits = source.m_controlBits;
  m_fillingMethod = source.m_fillingMethod;
  m_loadedFillingMethod = source.m_loadedFillingMethod;
  m_recognitionModule = source.m_recognitionModule;
  m_UDSectionName = source.m_UDSectionName;
  m_zoneName = source.m_zoneName;
}

void NupaPZone::ExtendLeft(int32_t delta) {
  NupaNode::ExtendLeft(delta);
  ExtendChildren(*this, &NupaNode::ExtendLeft, delta);
}

void NupaPZone::ExtendRight(int32_t delta) {
  NupaNode::ExtendRight(delta);
  ExtendChildren(*this, &NupaNode::ExtendRight, delta);
}

void NupaPZone::ReleaseReferences() {
  m_pArea.reset();
  m_pImage.reset();
  NupaNode::ReleaseReferences();
}

void NupaPZone::ClearLinks() {
  m_pArea.reset();
  m_pFrame.reset();
  m_pImage.reset();
  NupaNode::ClearLinks();
}
