// The physical layer of a page. It owns the letters that all letter ranges index; its children are the fonts, the
// image, the zones, the word information, the rule lines and the frames that recognition found.
#pragma once

#include <map>
#include <string>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/NupaNode.h"

// By the local id with which letters name their font.
using PFontMap = std::map<int32_t, Ref<NupaPFont>>;
// By the store id of the area or frame that was made of the zone.
using PZoneMap = std::map<LS_OBJID, Ref<NupaPZone>>;

// Null for an id that the map lacks.
Ref<NupaPFont> FindPFontInMap(const PFontMap& fonts, int32_t localId);
Ref<NupaPZone> FindPZoneById(const PZoneMap& zones, LS_OBJID logicalObject);
// Falls back on the font with the smallest id.
Ref<NupaPFont> FindPFontInMapOrFirst(const PFontMap& fonts, int32_t localId);

class NupaPhysPage : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PhysPage;

  // Only looks up the layer's id: nothing is loaded, and the file is closed again.
  static Ref<NupaPhysPage> FromFile(NupaNodePtr parent, const std::u16string& path);

  // Sets the size and makes the shape the whole page.
  void SetPageSize(_LS_SIZE size);
  void ResetIds();

  Ref<NupaPFont> FindPFont(int32_t localId) const { return FindPFontInMap(m_fontMap, localId); }
  // A new font child with the next local id.
  Ref<NupaPFont> AddPFont();
  // A node that is no text run clears it.
  void SetDefaultTextRun(const NupaNodePtr& run);

  // With the page number appended from 2 on; empty without an image.
  const std::u16string& GetImageFileName() const;
  // The zones attached to any of the areas, in zone order.
  NodeList CollectZonesOfAreas(const NodeSet& areas) const;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  // Gives the fonts, and so the letters, the local ids of the new store objects.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  _LS_SIZE m_PageSize;
  _LS_MARGIN m_Margin;
  LetterArray m_letterArray;
  std::u16string m_alternatives;  // the alternative characters of all letters
  PFontMap m_fontMap;
  int32_t m_lastFontId = 0;  // the highest local id loaded or given out
  Ref<NupaTextRun> m_default_LFontAttr;
  PZoneMap m_zonesByLogicalId;  // filled by the zones as they load
  std::u16string m_fileName;
  bool m_hasImage = false;  // the recognised page came with an image that the runtime can describe

 private:
  struct StoreKind;

  std::vector<StoreKind> LoadOwnData();
  void LoadChildren(const StoreKind& kind, const NupaLoadFilter& filter);
  void WriteFontsAndLetters();
  void WriteChildrenOfType(NodeType type);
  void DropOwnLinks();

  mutable std::u16string m_imageFileName;
};
