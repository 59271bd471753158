#include "Nupa/base/NupaStorage.h"

#include <utility>

#include "Nupa/base/NupaNode.h"

namespace {

constexpr std::pair<NodeType, L_OBJTYPE> kStoreTypes[] = {
    {NodeType::None, L_OT_NONE},
    {NodeType::PageHeader, L_OT_PAGE},
    {NodeType::PhysPage, L_OT_PHYSICALPAGE},
    {NodeType::PFrame, L_OT_PFRAME},
    {NodeType::PFont, L_OT_PFONT},
    {NodeType::PWordInfo, L_OT_PWORDINFO},
    {NodeType::PImage, L_OT_PIMAGE},
    {NodeType::PRuleLine, L_OT_PRULELINE},
    {NodeType::PZone, L_OT_PZONE},
    {NodeType::PTable, L_OT_PTABLE},
    {NodeType::PCell, L_OT_PCELL},
    {NodeType::LogPage, L_OT_LOGICALPAGE},
    {NodeType::Para, L_OT_LPARA},
    {NodeType::Table, L_OT_LTABLE},
    {NodeType::Picture, L_OT_LPICTURE},
    {NodeType::Cell, L_OT_LCELL},
    {NodeType::ParaStyle, L_OT_LPARASTYLE},
    {NodeType::CharStyle, L_OT_LCHARSTYLE},
    {NodeType::Area, L_OT_LAREA},
    {NodeType::Column, L_OT_LCOLUMN},
    {NodeType::MultiColumn, L_OT_LMULTICOLUMN},
    {NodeType::Frame, L_OT_LFRAMED},
    {NodeType::RuleLine, L_OT_LRULELINE},
    {NodeType::Article, L_OT_LARTICLE},
    {NodeType::Group, L_OT_LGROUP},
    {NodeType::Font, L_OT_LFONT},
    {NodeType::TextLine, L_OT_LTEXTLINE},
    {NodeType::FieldCode, L_OT_LFIELDCODE},
    {NodeType::CrossRef, L_OT_LCROSSREF},
    {NodeType::FormGroup, L_OT_LFORMGROUP},
    {NodeType::CheckBox, L_OT_LCHECKBOX},
    {NodeType::CircleText, L_OT_LCIRCLETEXT},
    {NodeType::InputLine, L_OT_LINPUTLINE},
    {NodeType::FillGraphics, L_OT_LFILLGRAPHICS},
    {NodeType::DFont, L_OT_DFONT},
    {NodeType::DCharStyle, L_OT_DCHARSTYLE},
    {NodeType::DParaStyle, L_OT_DPARASTYLE},
    {NodeType::DParaAttr, L_OT_DPARAATTR},
    {NodeType::DHdrFooter, L_OT_DHDRFOOTER},
    {NodeType::LogDoc, L_OT_LOGICALDOCUMENT},
};

// A node may queue others while it is served.
void Drain(NodeList& queue, void (NupaNode::*serve)()) {
  while (!queue.empty()) {
    const NupaNodePtr node = std::move(queue.front());
    queue.pop_front();
    (node.get()->*serve)();
  }
}

}  // namespace

StorageLink& StorageLink::operator=(NupaStorage* storage) {
  m_storage = storage ? storage->m_self : nullptr;
  return *this;
}

void NupaStorage::RegisterNode(LS_OBJID id, NupaNodePtr node) {
  const bool isNew = m_registry.insert_or_assign(id, node).second;
  if (isNew && node.Is(NodeType::PageHeader)) m_pageIds.insert(id);
}

NupaNodePtr NupaStorage::FindNode(LS_OBJID id) const {
  const auto entry = m_registry.find(id);
  return entry == m_registry.end() ? nullptr : entry->second;
}

int NupaStorage::CollectPageIds(std::set<LS_OBJID>& ids) const {
  const size_t before = ids.size();
  ids.insert(m_pageIds.begin(), m_pageIds.end());
  return static_cast<int>(ids.size() - before);
}

void NupaStorage::ReleaseUnreferencedNodes() {
  std::erase_if(m_registry, [](const auto& entry) { return !entry.second || entry.second->RefCount() == 1; });
}

void NupaStorage::WritePendingLinks() { Drain(m_linksToWrite, &NupaNode::SaveLinks); }

void NupaStorage::ResolvePendingLinks() { Drain(m_linksToResolve, &NupaNode::LoadLinks); }

NodeType ObjTypeToNodeType(L_OBJTYPE type) {
  for (const auto& [nodeType, storeType] : kStoreTypes) {
    if (storeType == type) return nodeType;
  }
  throw LN_UnknownObjectType;
}

L_OBJTYPE NodeTypeToObjType(NodeType type) {
  for (const auto& [nodeType, storeType] : kStoreTypes) {
    if (nodeType == type) return storeType;
  }
  return L_OT_NONE;
}
