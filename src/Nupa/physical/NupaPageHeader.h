// The root of a page's element tree: the page's own attributes above its two layers, the physical page (what
// recognition found) and the logical page (the formatted structure). Whole trees are loaded and saved through it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "Nupa/base/NupaNode.h"

class NupaPageHeader : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PageHeader;

  // The whole tree of a store page, with its links resolved.
  static Ref<NupaPageHeader> LoadFromPage(LS_OBJID pageId, NupaStorage* storage, const NupaLoadFilter& filter = {});
  // The file is closed again, so the ids in the tree name nothing. One that cannot be read gives an empty header.
  static Ref<NupaPageHeader> LoadFromFile(const std::u16string& path, NupaStorage* storage,
                                          const NupaLoadFilter& filter = {});
  void Reload(LS_OBJID pageId, const NupaLoadFilter& filter = {});
  // Resets the page's attributes; the layers, the statistics and the file name stay.
  void Init(NupaStorage* storage);

  // Both write the whole tree as new store objects, and throw a `RECERR` when a layer cannot be made. A page file that
  // cannot be created or closed is only logged.
  void SaveToPage(LS_OBJID pageId);
  void SaveToNewPageFile(const std::u16string& path);

  Ref<NupaPhysPage> GetOrCreatePhysPage();
  Ref<NupaLogPage> GetOrCreateLogPage();
  void RemovePhysPage();
  void RemoveLogPage();

  void CollectFontLanguages();
  // Hands every area its own letters and empties the page's array, and the reverse.
  void SplitLettersToAreas();
  void JoinLettersFromAreas();

  // Recounts letters, words, zones, tables and pictures: in the logical page when there is one.
  void CountStatistics();
  void SetStatistic(L_STATISTICS_TYPE key, uint32_t value) { m_pageStatistics[key] = value; }

  // Turns the whole page; the mode holds for this turn only.
  void ChangeOrientationWithMode(_LE_ROTATION turn, _LS_SIZE pageSize, RotationMode mode);

  // A window that shows the page, fitted into `box` (pixels) when that has a size; null when it cannot be opened.
  MANWIN* OpenDebugWindow(const std::string& title, tagPOINT position = {}, tagSIZE box = {},
                          bool drawImage = true) const;
  // Fills the manager with clones of such a window.
  void OpenDebugWindows(const std::string& title, NupaWinMan& windows, tagPOINT position = {}, tagSIZE box = {}) const;
  void DrawDebugPage(const std::string& title) const;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  // Always throws: a page header is never copied.
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  uint32_t GetBackgroundColor() const override { return m_backgroundColor; }
  void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }
  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  // Both are children too.
  Ref<NupaPhysPage> m_physPage;
  Ref<NupaLogPage> m_logPage;

  std::u16string m_fileName;  // of the page file it was read from or saved into
  uint32_t m_pageState = 0;   // L_PS_ bits
  uint32_t m_backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;
  std::set<int32_t> m_languages;
  std::map<L_STATISTICS_TYPE, uint32_t> m_pageStatistics;
  uint32_t m_pageDescriptor = 0;  // from the recognised page; not stored

  // As loaded; never written.
  uint32_t m_Version = 0;
  LS_OBJID m_physpageDorvuId;
  LS_OBJID m_logpageDorvuId;

 private:
  void LoadAttributes();
  void CheckZoneOrder(NodeCheckSetting& setting, CheckList& findings);
};
