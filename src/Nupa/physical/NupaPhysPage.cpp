#include "Nupa/physical/NupaPhysPage.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/PageFile.h"
#include "dibrel/Format.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"

namespace {

template <class Map>
typename Map::mapped_type FoundOrNull(const Map& map, const typename Map::key_type& key) {
  const auto entry = map.find(key);
  return entry == map.end() ? nullptr : entry->second;
}

}  // namespace

// The store's objects of one kind.
struct NupaPhysPage::StoreKind {
  L_OBJTYPE type;
  std::vector<TypedObjId> objects;
};

Ref<NupaPFont> FindPFontInMap(const PFontMap& fonts, int32_t localId) { return FoundOrNull(fonts, localId); }

Ref<NupaPFont> FindPFontInMapOrFirst(const PFontMap& fonts, int32_t localId) {
  const Ref<NupaPFont> font = FindPFontInMap(fonts, localId);
  return font || fonts.empty() ? font : fonts.begin()->second;
}

Ref<NupaPZone> FindPZoneById(const PZoneMap& zones, LS_OBJID logicalObject) {
  return FoundOrNull(zones, logicalObject);
}

Ref<NupaPhysPage> NupaPhysPage::FromFile(NupaNodePtr parent, const std::u16string& path) {
  const Ref<NupaPhysPage> page = MakeNode<NupaPhysPage>();
  page->m_Parent = std::move(parent);
  page->m_fileName = path;
  const PageFile file = PageFile::Open(path);
  NUPA_STORE_CALL(L_PGGetPhysicalPage(file.Page(), &page->m_ownID));
  return page;
}

void NupaPhysPage::SetPageSize(_LS_SIZE size) {
  m_PageSize = size;
  m_shape = {};
  m_shape.AddRect(PageRect(size));
}

void NupaPhysPage::ResetIds() {
  m_ownID = L_NULL_ID;
  m_lastFontId = 0;
  m_Margin = {};
}

Ref<NupaPFont> NupaPhysPage::AddPFont() {
  const Ref<NupaPFont> font = CreateChildNode<NupaPFont>(*this);
  font->localID = ++m_lastFontId;
  m_fontMap.emplace(font->localID, font);
  return font;
}

void NupaPhysPage::SetDefaultTextRun(const NupaNodePtr& run) { m_default_LFontAttr = run.As<NupaTextRun>(); }

const std::u16string& NupaPhysPage::GetImageFileName() const {
  if (!m_imageFileName.empty()) return m_imageFileName;
  if (const Ref<NupaPImage> image = FindPageImageNode(*this)) {
    const NupaPImage::Source& source = image->GetImageFileName();
    m_imageFileName = source.fileName;
    if (source.pageNumber > 1) m_imageFileName += WideFormat("%i", source.pageNumber);
    if (m_imageFileName.empty()) m_imageFileName = image->m_ImageFileName;
  }
  return m_imageFileName;
}

NodeList NupaPhysPage::CollectZonesOfAreas(const NodeSet& areas) const {
  NodeList zones;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*this)) {
    if (areas.contains(zone->m_pArea)) zones.push_back(zone);
  }
  return zones;
}

void NupaPhysPage::Load(const NupaLoadFilter& filter) {
  const std::vector<StoreKind> kinds = LoadOwnData();
  if (!FilterAccepts(filter, L_OT_PHYSICALPAGE)) return;
  for (const StoreKind& kind : kinds) {
    if (FilterAccepts(filter, L_OT_PHYSICALPAGE, kind.type)) LoadChildren(kind, filter);
  }
}

std::vector<NupaPhysPage::StoreKind> NupaPhysPage::LoadOwnData() {
  NUPA_STORE_CALL(L_PPGOpenLPhysicalPage(m_ownID));
  if (!IsInStore()) return {};
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PPGCloseLPhysicalPage, m_ownID);
  RegisterInStorage();

  const _LS_LETTER* letterArray = nullptr;
  int32_t numberOfLetter = 0;
  NUPA_STORE_CALL(L_PPGGetLetters(m_ownID, &letterArray, &numberOfLetter));
  m_letterArray = LetterArray(letterArray, letterArray + numberOfLetter);

  const char16_t* alternatives = nullptr;
  int32_t numAlternatives = 0;
  NUPA_STORE_CALL(L_PPGGetAlternatives(m_ownID, &alternatives, &numAlternatives));
  m_alternatives.assign(alternatives, alternatives + numAlternatives);

  NUPA_STORE_CALL(L_PPGGetPageSize(m_ownID, &m_PageSize));
  SetPageSize(m_PageSize);
  NUPA_STORE_CALL(L_PPGGetMargin(m_ownID, &m_Margin));

  std::vector<TypedObjId> images = NUPA_STORE_CHILDREN(L_PPGInitPImageIterator, L_PPGNextPImageId, m_ownID);
  if (images.size() > 1) images.resize(1);
  // The image comes before the zones, which refer to it.
  return {
      {L_OT_PFONT, NUPA_STORE_CHILDREN(L_PPGInitPFontIterator, L_PPGNextPFontId, m_ownID)},
      {L_OT_PIMAGE, images},
      {L_OT_PZONE, NUPA_STORE_CHILDREN(L_PPGInitPZoneIterator, L_PPGNextPZoneId, m_ownID)},
      {L_OT_PWORDINFO, NUPA_STORE_CHILDREN(L_PPGInitPWordInfoIterator, L_PPGNextPWordInfoId, m_ownID)},
      {L_OT_PRULELINE, NUPA_STORE_CHILDREN(L_PPGInitPRuleLineIterator, L_PPGNextPRuleLineId, m_ownID)},
      {L_OT_PFRAME, NUPA_STORE_CHILDREN(L_PPGInitPFrameIterator, L_PPGNextPFrameId, m_ownID)},
  };
}

void NupaPhysPage::LoadChildren(const StoreKind& kind, const NupaLoadFilter& filter) {
  for (const TypedObjId& object : kind.objects) {
    if (const Ref<NupaPFont> font = LoadChild(*this, object, filter).As<NupaPFont>()) {
      m_fontMap.emplace(font->localID, font);
      m_lastFontId = std::max(m_lastFontId, font->localID);
    }
  }
}

void NupaPhysPage::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PPGOpenLPhysicalPage(m_ownID));
  } else {
    AdoptStoreObject(*this, L_PGAddEmptyPhysicalPage(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PPGCloseLPhysicalPage, m_ownID);

  WriteAttributes();
  WriteChildrenOfType(NodeType::PImage);
  WriteFontsAndLetters();
  for (NodeType type : {NodeType::PZone, NodeType::PRuleLine, NodeType::PFrame, NodeType::PWordInfo}) {
    WriteChildrenOfType(type);
  }
}

void NupaPhysPage::WriteAttributes() {
  NUPA_STORE_CALL(L_PPGSetPageSize(m_ownID, m_PageSize));
  NUPA_STORE_CALL(L_PPGSetMargin(m_ownID, m_Margin));
  NUPA_STORE_CALL(L_PPGSetAlternatives(m_ownID, m_alternatives.c_str(), static_cast<int32_t>(m_alternatives.size())));
}

void NupaPhysPage::WriteChildrenOfType(NodeType type) {
  for (const NupaNodePtr& node : CollectNodesOfType(*this, type)) node->WriteTree(m_ownID, kType);
}

void NupaPhysPage::WriteFontsAndLetters() {
  std::unordered_map<int32_t, int32_t> newIds;
  PFontMap renumbered;
  for (const auto& [key, font] : m_fontMap) {
    const int32_t oldId = font->localID;
    font->WriteTree(m_ownID, kType);
    newIds.emplace(oldId, font->localID);
    renumbered.emplace(font->localID, font);
    // A font added after the save must not take the number of a saved one.
    m_lastFontId = std::max(m_lastFontId, font->localID);
  }
  m_fontMap = std::move(renumbered);

  // A letter whose font is unknown ends up with 0. Letters come in runs of one font, so each run is looked up once.
  int32_t oldId = 0;
  int32_t newId = newIds[oldId];
  for (_LS_LETTER& letter : m_letterArray) {
    if (letter.pFontLocalId != oldId) {
      oldId = letter.pFontLocalId;
      newId = newIds[oldId];
    }
    letter.pFontLocalId = newId;
  }
  NUPA_STORE_CALL(L_PPGSetLetters(m_ownID, m_letterArray.data(), m_letterArray.Count()));
}

void NupaPhysPage::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPhysPage> page = source.As<NupaPhysPage>();
  if (!page) return;
  m_PageSize = page->m_PageSize;
  m_fileName = page->m_fileName;
  m_Margin = page->m_Margin;
  m_alternatives = page->m_alternatives;
}

// The size, margins and letters follow the turn that the shapes take, also when the page is asked to turn back to
// normal: the letters would otherwise stay turned under shapes that are not.
void NupaPhysPage::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  if (IsQuarterTurn(applied)) std::swap(m_PageSize.width, m_PageSize.height);
  RotateMargins(m_Margin, applied);
  RotateLetterArray(m_letterArray, applied, pageSize, !IsQuarterTurn(applied) || m_orientation != L_ROT_NONE);
}

void NupaPhysPage::ReleaseReferences() {
  DropOwnLinks();
  NupaNode::ReleaseReferences();
}

void NupaPhysPage::ClearLinks() {
  DropOwnLinks();
  NupaNode::ClearLinks();
}

void NupaPhysPage::DropOwnLinks() {
  m_default_LFontAttr.reset();
  m_fontMap.clear();
  m_zonesByLogicalId.clear();
}
