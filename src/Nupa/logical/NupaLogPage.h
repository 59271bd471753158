// The root of a page's logical layer: its geometry, layout containers, articles, fonts and styles.
#pragma once

#include <map>

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/logical/NupaLGroup.h"
#include "dorvu/LogicalPage.h"

class NupaLogPage : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::LogPage;

  struct TypedGroups {
    Ref<NupaLArticle> article;  // the page's last
    Ref<NupaLGroup> group;      // the last body, header or footer group
  };

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;

  void Load(const NupaLoadFilter& filter) override;
  // Always makes a new logical page under the store page; throws when the store refuses.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;

  // Makes the font the last child, and the one found for its attributes unless another is already.
  void AddLFont(Ref<NupaLFont> font);
  Ref<NupaLFont> FindOrAddLFont(const NupaFontAttr& attributes);
  void RemoveLFont(Ref<NupaLFont> font);

  // The area group that holds the node's first paragraph, else its first picture, else its first table.
  GroupPlace FindGroupOfNode(const NupaNode& node) const;
  Ref<NupaLGroup> FindGroupInArticles(_LE_GROUPTYPE groupType) const;
  TypedGroups FindTypedGroups() const;
  // Appends all the page's paragraphs once for each article.
  void CollectParasPerArticle(NodeList& paras) const;
  // The extra frames at every depth, level by level.
  NodeList CollectFramesDeep() const;

  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  _LS_SIZE m_PageSize;
  _LS_MARGIN m_Margin;
  _LS_SIZE m_logicalPageSize{-1, -1};
  tagPOINT m_displacement;  // of the logical page on the physical page
  int32_t m_pageNumber = -1;
  // Those of the run that made the page (`FormatterSettingImpl::PageSettings`): what it decided holds under them alone.
  uint64_t m_pageSettings = L_NO_PAGE_SETTINGS;
  int32_t m_actslope = 0;              // not stored
  Ref<NupaTextRun> m_default_TextRun;  // its format and font lie under the whole text of the page

  // What the last load found in the store.
  std::vector<TypedObjId> m_fontIds;
  std::vector<TypedObjId> m_charStyleIds;
  std::vector<TypedObjId> m_paraStyleIds;
  std::vector<TypedObjId> m_arealikeIds;
  std::vector<TypedObjId> m_extraFramedIds;
  std::vector<TypedObjId> m_articleIds;

  std::map<NupaFontAttr, Ref<NupaLFont>> m_fontMap;

 private:
  void LoadAttributes();
  void LoadChildIds();
  void LoadChildren(const NupaLoadFilter& filter);
  void WriteDefaultFormat();
};
