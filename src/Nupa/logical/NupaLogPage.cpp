/*
 * Loads, edits, searches and saves the logical layer of one page. Loading reads the page's
 * attributes and the ids of its children while the logical page is open in the store, then closes
 * it and makes the child nodes that the filter lets through. Saving adds a new logical page, takes
 * over its id and writes the children so that whatever is referred to comes first. In between,
 * `m_fontMap` finds fonts by their attributes, beside the child list that holds them, and the font
 * methods keep the two in step. The searches walk the articles and frames in the tree and change
 * nothing.
 */
#include "Nupa/logical/NupaLogPage.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Page.h"

namespace {

// The direct children that `WriteTree` writes in list order. Fonts, styles and articles have
// passes of their own, so a kind listed here as well would be written twice.
constexpr NodeTypeMask kContainerTypes{NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame,
                                       NodeType::RuleLine};

void WriteNodesOfType(const NupaLogPage& page, NodeType type) {
  for (const NupaNodePtr& node : CollectNodesOfType(page, type)) node->WriteTree(page.m_ownID, NodeType::None);
}

// Searches by the font and not by the key, because a font's attributes may have changed since it
// was entered.
void ForgetFont(std::map<NupaFontAttr, Ref<NupaLFont>>& fonts, const Ref<NupaLFont>& font) {
  std::erase_if(fonts, [&font](const auto& entry) { return entry.second == font; });
}

}  // namespace

// The default run and the font map hold references beside the child list. The base class does not
// know of them, so they have to be dropped here.
void NupaLogPage::ReleaseReferences() {
  m_default_TextRun.reset();
  NupaNode::ReleaseReferences();
  m_fontMap.clear();
}

void NupaLogPage::ClearLinks() {
  m_default_TextRun.reset();
  m_fontMap.clear();
  NupaNode::ClearLinks();
}

// Only the page size and the margins come across from another logical page. The logical page size,
// displacement, page number and settings stay as they are, and a source of another type gives just
// what the base class takes.
void NupaLogPage::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLogPage> page = source.As<NupaLogPage>()) {
    m_PageSize = page->m_PageSize;
    m_Margin = page->m_Margin;
  }
}

// The sizes and margins follow the turn that the shapes take: asked to turn back to normal, a page turns them back
// too, rather than keep the sizes of the turned page beside shapes that no longer are.
void NupaLogPage::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Must be worked out before the base class turns the node, since it depends on the orientation
  // that the node has until then.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  // A quarter turn makes a page of 12240 by 15840 one of 15840 by 12240. Other turns leave both
  // sizes alone, while the margins and the displacement follow in either case.
  if (IsQuarterTurn(applied)) {
    std::swap(m_PageSize.width, m_PageSize.height);
    std::swap(m_logicalPageSize.width, m_logicalPageSize.height);
  }
  RotateMargins(m_Margin, applied);
  // Takes the caller's `pageSize`, because `m_PageSize` may have been swapped just above.
  RotatePoint(m_displacement, applied, pageSize);
}

// The filter decides only about the child nodes; the attributes and the child ids are read in any
// case.
void NupaLogPage::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  if (FilterAccepts(filter, L_OT_LOGICALPAGE)) LoadChildren(filter);
}

void NupaLogPage::LoadAttributes() {
  // Emptied before the store is asked, so that a page that is not there ends up without children
  // instead of with the ids of an earlier load. Its other fields keep their values.
  for (auto* ids : {&m_fontIds, &m_charStyleIds, &m_paraStyleIds, &m_arealikeIds, &m_extraFramedIds, &m_articleIds}) {
    ids->clear();
  }
  NUPA_STORE_CALL(L_LPGOpenLLogicalPage(m_ownID));
  if (!IsInStore()) return;
  // The guard closes the logical page when this function ends: the getters and the iterators in
  // `LoadChildIds` still find it open, and the children are loaded after it is closed.
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPGCloseLLogicalPage, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LPGGetPageSize(m_ownID, &m_PageSize));
  NUPA_STORE_CALL(L_LPGGetMargin(m_ownID, &m_Margin));
  NUPA_STORE_CALL(L_LPGGetLogicalPageSize(m_ownID, &m_logicalPageSize));
  NUPA_STORE_CALL(L_LPGGetDisplacement(m_ownID, &m_displacement.x, &m_displacement.y));
  NUPA_STORE_CALL(L_LPGGetPageNumber(m_ownID, &m_pageNumber));
  NUPA_STORE_CALL(L_LPGGetPageSettings(m_ownID, &m_pageSettings));
  LoadChildIds();
}

void NupaLogPage::LoadChildIds() {
  m_fontIds = NUPA_STORE_CHILDREN(L_LPGInitLFontIterator, L_LPGNextLFontId, m_ownID);
  m_charStyleIds = NUPA_STORE_CHILDREN(L_LPGInitLCharStyleIterator, L_LPGNextLCharStyleId, m_ownID);
  m_paraStyleIds = NUPA_STORE_CHILDREN(L_LPGInitLParaStyleIterator, L_LPGNextLParaStyleId, m_ownID);
  m_arealikeIds = NUPA_STORE_CHILDREN(L_LPGInitArealikeIterator, L_LPGNextArealikeId, m_ownID);
  m_extraFramedIds = NUPA_STORE_CHILDREN(L_LPGInitExtraLFramedIterator, L_LPGNextExtraLFramedId, m_ownID);
  m_articleIds = NUPA_STORE_CHILDREN(L_LPGInitArticleIterator, L_LPGNextArticleId, m_ownID);
}

// Each kind refers only to those before it.
void NupaLogPage::LoadChildren(const NupaLoadFilter& filter) {
  // A kind that the filter refuses becomes an empty span, so its loop does nothing, while its ids
  // stay listed in the member.
  const auto accepted = [&](L_OBJTYPE kind, std::span<const TypedObjId> ids) {
    return FilterAccepts(filter, L_OT_LOGICALPAGE, kind) ? ids : std::span<const TypedObjId>();
  };
  for (const TypedObjId& font : accepted(L_OT_LFONT, m_fontIds)) {
    // `AddLFont` also enters the font in `m_fontMap`, where `FindOrAddLFont` will look for it, and
    // passes over a null.
    AddLFont(LoadChild(*this, font, filter).As<NupaLFont>());
  }
  for (const TypedObjId& style : accepted(L_OT_LCHARSTYLE, m_charStyleIds)) LoadChild(*this, style, filter);
  for (const TypedObjId& style : accepted(L_OT_LPARASTYLE, m_paraStyleIds)) LoadChild(*this, style, filter);
  LoadAcceptedChildren(*this, m_arealikeIds, filter);
  for (const TypedObjId& inStore : accepted(L_OT_LFRAMED, m_extraFramedIds)) {
    // Being an extra frame follows from the list that the id came from, so the flag is set here,
    // before the frame loads.
    const Ref<NupaLFramed> frame = CreateChildNode<NupaLFramed>(*this, inStore.id);
    frame->m_extraFrame = true;
    frame->Load(filter);
  }
  for (const TypedObjId& article : accepted(L_OT_LARTICLE, m_articleIds)) LoadChild(*this, article, filter);
}

// The new page's id replaces `m_ownID` before the first child is written, because the children are
// stored under it.
void NupaLogPage::WriteTree(LS_OBJID parentObjId, NodeType) {
  // A logical page that the store refuses fails the save: ending it quietly would let the page pass as saved.
  ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_PGAddLogicalPage(parentObjId)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPGCloseLLogicalPage, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LPGSetPageSize(m_ownID, m_PageSize));
  NUPA_STORE_CALL(L_LPGSetMargin(m_ownID, m_Margin));
  NUPA_STORE_CALL(L_LPGSetLogicalPageSize(m_ownID, m_logicalPageSize));
  NUPA_STORE_CALL(L_LPGSetDisplacement(m_ownID, m_displacement.x, m_displacement.y));
  NUPA_STORE_CALL(L_LPGSetPageNumber(m_ownID, m_pageNumber));
  NUPA_STORE_CALL(L_LPGSetPageSettings(m_ownID, m_pageSettings));

  WriteNodesOfType(*this, NodeType::Font);
  WriteNodesOfType(*this, NodeType::CharStyle);
  WriteNodesOfType(*this, NodeType::ParaStyle);
  // Has to follow the fonts, as it hands the store the id of one of them.
  WriteDefaultFormat();
  for (const NupaNodePtr& child : NodesOf(m_list)) {
    if (kContainerTypes.Contains(child->GetType())) child->WriteTree(m_ownID, kType);
  }
  WriteNodesOfType(*this, NodeType::Article);
}

// Covers all letters of the physical page, which is reached through the parent: 250 letters give
// the region {0, 250}. Without a default run, a physical page or letters, nothing is written and
// the save goes on.
void NupaLogPage::WriteDefaultFormat() {
  const Ref<NupaPageHeader> header = m_Parent.As<NupaPageHeader>();
  if (!m_default_TextRun || !header || !header->m_physPage) return;
  const _LS_COUNTRANGE textRegion{0, header->m_physPage->m_letterArray.Count()};
  if (textRegion.high == 0) return;

  NUPA_STORE_CALL(L_LPGSetCharFormat(m_ownID, textRegion, m_default_TextRun->m_charFormat));
  if (m_default_TextRun->m_font) {
    NUPA_STORE_CALL(L_LPGSetLFontId(m_ownID, textRegion, m_default_TextRun->m_font->m_ownID));
  }
}

void NupaLogPage::AddLFont(Ref<NupaLFont> font) {
  if (!font) return;
  // When another font already stands for these attributes, the new one becomes a child but is not
  // entered, so `FindOrAddLFont` keeps returning the earlier one.
  if (!m_fontMap.contains(font->m_fontAttr)) {
    ForgetFont(m_fontMap, font);  // it may be listed under attributes that it had before
    m_fontMap.emplace(font->m_fontAttr, font);
  }
  // The reference held by `font` keeps the node alive between its old place and the new one. A
  // font that is already a child of this page moves to the end.
  UnlinkNode(font);
  AppendChildNode(*this, font);
}

// The map holds a copy of the attributes as its key. Changing `m_fontAttr` of a returned font
// therefore leaves it filed under the old ones.
Ref<NupaLFont> NupaLogPage::FindOrAddLFont(const NupaFontAttr& attributes) {
  if (const auto known = m_fontMap.find(attributes); known != m_fontMap.end()) return known->second;
  const Ref<NupaLFont> font = CreateChildNode<NupaLFont>(*this);
  font->m_fontAttr = attributes;
  m_fontMap.emplace(attributes, font);
  return font;
}

// The font must not be null. It is taken by value because it is still read after the map and the
// child list have let go of it.
void NupaLogPage::RemoveLFont(Ref<NupaLFont> font) {
  if (m_fontMap.erase(font->m_fontAttr) == 0) ForgetFont(m_fontMap, font);
  EraseNode(m_list, font);
  // Only the list of loaded ids is brought up to date; the font is not deleted from the store
  // here.
  if (!font->IsInStore()) return;
  const auto inStore = std::ranges::find(m_fontIds, font->m_ownID, &TypedObjId::id);
  if (inStore != m_fontIds.end()) m_fontIds.erase(inStore);
}

// Looks for the content first and then asks the articles in turn, up to the first that names a
// group. `place.group` stays null when the node has no such content or no article holds it.
GroupPlace NupaLogPage::FindGroupOfNode(const NupaNode& node) const {
  NupaNodePtr content;
  for (const NodeType type : {NodeType::Para, NodeType::Picture, NodeType::Table}) {
    if (!content) content = FindChildOfType(node, type);
  }
  GroupPlace place;
  if (!content) return place;
  for (const Ref<NupaLArticle>& article : CollectNodes<NupaLArticle>(*this)) {
    article->FindGroupContaining(content, place);
    if (place.group) break;
  }
  return place;
}

Ref<NupaLGroup> NupaLogPage::FindGroupInArticles(_LE_GROUPTYPE groupType) const {
  for (const Ref<NupaLArticle>& article : CollectNodes<NupaLArticle>(*this)) {
    if (Ref<NupaLGroup> group = article->FindGroupByType(groupType)) return group;
  }
  return nullptr;
}

// The two results need not belong together: if the first article has a body group and the second
// has none of the three types, the second article comes back with the first one's group.
NupaLogPage::TypedGroups NupaLogPage::FindTypedGroups() const {
  TypedGroups found;
  for (const Ref<NupaLArticle>& article : CollectNodes<NupaLArticle>(*this)) {
    found.article = article;
    for (const Ref<NupaLGroup>& group : CollectNodes<NupaLGroup>(*article)) {
      const _LE_GROUPTYPE type = group->m_groupType;
      if (type == L_GT_BODY || type == L_GT_HEADER || type == L_GT_FOOTER) found.group = group;
    }
  }
  return found;
}

// Two articles and five paragraphs append ten entries, the five in order and then again; a page
// without articles appends none.
void NupaLogPage::CollectParasPerArticle(NodeList& paras) const {
  for (size_t left = CollectNodesOfType(*this, NodeType::Article).size(); left > 0; --left) {
    CollectNodesOfType(*this, NodeType::Para, paras);
  }
}

NodeList NupaLogPage::CollectFramesDeep() const {
  NodeList frames = CollectNodesOfType(*this, NodeType::Frame);
  // The walk also reaches what it appends.
  for (const NupaNodePtr& frame : frames) {
    for (const NupaNodePtr& child : frame->m_list) CollectNodesOfType(*child, NodeType::Frame, frames);
  }
  // Sieved only after the walk, since an extra frame may lie inside one that is not, and would be
  // missed if that one were dropped earlier.
  frames.remove_if([](const NupaNodePtr& frame) { return !frame.As<NupaLFramed>()->m_extraFrame; });
  return frames;
}
