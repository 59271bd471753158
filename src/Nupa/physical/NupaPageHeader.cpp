#include "Nupa/physical/NupaPageHeader.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/physical/PageFile.h"
#include "dorvu/Page.h"

namespace {

template <class Layer>
void LoadLayer(NupaPageHeader& header, Ref<Layer>& layer, LS_OBJID id, const NupaLoadFilter& filter) {
  if (!id || !FilterAccepts(filter, L_OT_PAGE, NodeTypeToObjType(Layer::kType))) return;
  layer = CreateChildNode<Layer>(header, id);
  layer->Load(filter);
}

void WriteLayer(const NupaNodePtr& layer, LS_OBJID pageId) {
  if (!layer) return;
  layer->WriteTree(pageId, NodeType::PageHeader);
  // A layer that the store would not create is lost: the save fails rather than pass as done.
  if (!layer->IsInStore()) throw RECERR::CreateFailed;
}

void DiscardLayer(const NupaNodePtr& layer) {
  if (!layer) return;
  UnlinkNode(layer);
  layer->ReleaseReferences();
}

}  // namespace

Ref<NupaPageHeader> NupaPageHeader::LoadFromPage(LS_OBJID pageId, NupaStorage* storage, const NupaLoadFilter& filter) {
  const Ref<NupaPageHeader> header = MakeNode<NupaPageHeader>();
  header->Init(storage);
  try {
    header->Reload(pageId, filter);
  } catch (...) {
    header->ReleaseReferences();
    throw;
  }
  return header;
}

Ref<NupaPageHeader> NupaPageHeader::LoadFromFile(const std::u16string& path, NupaStorage* storage,
                                                 const NupaLoadFilter& filter) {
  const PageFile file = PageFile::Open(path);
  const Ref<NupaPageHeader> header = LoadFromPage(file.Page(), storage, filter);
  header->m_fileName = path;
  return header;
}

void NupaPageHeader::Reload(LS_OBJID pageId, const NupaLoadFilter& filter) {
  ClearStoreIds();
  m_ownID = pageId;
  Load(filter);
  if (m_storage) m_storage->ResolvePendingLinks();
}

void NupaPageHeader::Init(NupaStorage* storage) {
  m_storage = storage;
  m_Version = 0;
  m_languages.clear();
  m_pageState = 0;
  m_backgroundColor = L_C_DefBackground;
  m_txtDirection = L_TD_NOSET;
  m_physpageDorvuId = L_NULL_ID;
  m_logpageDorvuId = L_NULL_ID;
}

void NupaPageHeader::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  if (!IsInStore() || !FilterAccepts(filter, L_OT_PAGE)) return;
  // In this order: logical nodes look their physical counterparts up as they load.
  LoadLayer(*this, m_physPage, m_physpageDorvuId, filter);
  LoadLayer(*this, m_logPage, m_logpageDorvuId, filter);
}

void NupaPageHeader::LoadAttributes() {
  NUPA_STORE_CALL(L_PGOpenPage(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PGClosePage, m_ownID);
  RegisterInStorage();

  NUPA_STORE_CALL(L_PGGetVersion(m_ownID, &m_Version));
  NUPA_STORE_CALL(L_PGGetPhysicalPage(m_ownID, &m_physpageDorvuId));
  NUPA_STORE_CALL(L_PGGetLogicalPage(m_ownID, &m_logpageDorvuId));
  for (int32_t statIndex = 0; statIndex < L_STAT_COUNT; ++statIndex) {
    const auto key = static_cast<L_STATISTICS_TYPE>(statIndex);
    uint32_t value = 0;
    if (Succeeded(NUPA_STORE_CALL(L_PGGetStatistics(m_ownID, key, &value)))) m_pageStatistics.emplace(key, value);
  }
  NUPA_STORE_CALL(L_PGGetPageState(m_ownID, &m_pageState));

  const int32_t* languages = nullptr;
  int32_t count = 0;
  NUPA_STORE_CALL(L_PGGetLanguages(m_ownID, &languages, &count));
  for (int32_t language : std::span(languages, count)) {
    if (language >= 0) m_languages.insert(language);
  }
  NUPA_STORE_CALL(L_PGGetBackgroundColor(m_ownID, &m_backgroundColor));
  NUPA_STORE_CALL(L_PGGetTextDirection(m_ownID, &m_txtDirection));
}

void NupaPageHeader::SaveToPage(LS_OBJID pageId) {
  ClearStoreIds();
  // The links need a storage. A tree that has none borrows one for the length of the save.
  std::optional<NupaStorage> borrowedStorage;
  if (!m_storage) SetStorage(&borrowedStorage.emplace());

  m_ownID = pageId;
  const auto opened = NUPA_OPEN(L_PGOpenPage, L_PGClosePage, m_ownID);
  RegisterInStorage();
  WriteTree(L_NULL_ID, NodeType::None);
  m_storage->WritePendingLinks();
}

// A file that cannot be created or closed is logged, and the caller goes on. Without a page there is nothing to write
// into: the tree is left as a save would leave it, without store ids.
void NupaPageHeader::SaveToNewPageFile(const std::u16string& path) {
  m_fileName = path;
  PageFile file = PageFile::Create(path);
  if (!file.Page()) return ClearStoreIds();
  SaveToPage(file.Page());
  file.Close();
}

void NupaPageHeader::WriteTree(LS_OBJID, NodeType) {
  WriteLayer(m_physPage, m_ownID);
  WriteLayer(m_logPage, m_ownID);
  WriteAttributes();
}

void NupaPageHeader::WriteAttributes() {
  for (const auto& [key, value] : m_pageStatistics) NUPA_STORE_CALL(L_PGSetStatistics(m_ownID, key, value));
  NUPA_STORE_CALL(L_PGSetPageState(m_ownID, m_pageState));
  const std::vector<int32_t> languages(m_languages.begin(), m_languages.end());
  NUPA_STORE_CALL(L_PGSetLanguages(m_ownID, languages.data(), static_cast<int32_t>(languages.size())));
  NUPA_STORE_CALL(L_PGSetBackgroundColor(m_ownID, m_backgroundColor));
  NUPA_STORE_CALL(L_PGSetTextDirection(m_ownID, m_txtDirection));
}

Ref<NupaPhysPage> NupaPageHeader::GetOrCreatePhysPage() {
  if (!m_physPage) m_physPage = CreateChildNode<NupaPhysPage>(*this);
  return m_physPage;
}

Ref<NupaLogPage> NupaPageHeader::GetOrCreateLogPage() {
  if (!m_logPage) m_logPage = CreateChildNode<NupaLogPage>(*this);
  return m_logPage;
}

void NupaPageHeader::RemovePhysPage() { DiscardLayer(std::exchange(m_physPage, nullptr)); }

void NupaPageHeader::RemoveLogPage() { DiscardLayer(std::exchange(m_logPage, nullptr)); }

void NupaPageHeader::CollectFontLanguages() {
  if (!m_physPage) return;
  for (const auto& [localId, font] : m_physPage->m_fontMap) {
    if (font->m_pFont.language >= 0) m_languages.insert(font->m_pFont.language);
  }
}

void NupaPageHeader::SplitLettersToAreas() {
  if (!m_physPage) return;
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*this)) {
    const std::span<const _LS_LETTER> letters = m_physPage->m_letterArray.Slice(area->m_Range.low, area->m_Range.high);
    area->m_letterArray.Append(letters);
    area->m_Range = {0, static_cast<int32_t>(letters.size())};
  }
  m_physPage->m_letterArray.Free();
}

void NupaPageHeader::JoinLettersFromAreas() {
  if (!m_physPage) return;
  LetterArray& letters = m_physPage->m_letterArray;
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*this)) {
    area->m_Range = {letters.Count(), letters.Count() + area->m_letterArray.Count()};
    letters.Append(area->m_letterArray);
    area->m_letterArray.Free();
  }
}

void NupaPageHeader::ChangeOrientationWithMode(_LE_ROTATION turn, _LS_SIZE pageSize, RotationMode mode) {
  SetStorageRotationMode(mode);
  ChangeOrientation(turn, pageSize);
  SetStorageRotationMode(RotationMode::MirrorAll);
}

void NupaPageHeader::ReleaseReferences() {
  const NupaNodePtr keepAlive = Self();
  RemovePhysPage();
  RemoveLogPage();
  NupaNode::ReleaseReferences();
}

void NupaPageHeader::ClearLinks() {
  m_physPage.reset();
  m_logPage.reset();
  NupaNode::ClearLinks();
}

void NupaPageHeader::CopyAttributes(const NupaNodePtr&) { throw RECERR::NotSupported; }
