// A region that recognition treated as one unit (text, a table or a picture), with the settings it was recognised
// with and the area or frame that was made of it. A table zone has its physical table as a child.
#pragma once

#include <string>

#include "Nupa/base/NupaNode.h"

constexpr bool IsTableZone(_LE_ZONETYPE type) { return type == L_ZONE_TABLE || type == L_ZONE_NUMBERED_TABLE; }
constexpr bool IsPictureZone(_LE_ZONETYPE type) { return type == L_ZONE_GRAPHIC || type == L_ZONE_NUMBERED_GRAPHIC; }
// The text zones whose letter range and language are stored.
constexpr bool IsPlainTextZone(_LE_ZONETYPE type) {
  return type == L_ZONE_TEXT || type == L_ZONE_VERTICAL_TEXT || type == L_ZONE_NUMBERED_TEXT;
}
// The filling methods of zones that hold codes or marks rather than running text.
constexpr bool IsSymbolFilling(int32_t method) { return method == 3 || method == 4 || method == 11; }

class NupaPZone : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PZone;

  // The two halves of `Load`.
  void LoadAttributes();
  void LoadTable(const NupaLoadFilter& filter);
  // Takes over another zone's settings and shape, but not its place in the tree, the store or the reading order.
  void CopyZoneData(const NupaNodePtr& source);

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void LoadLinks() override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  void DeleteChildrenInStore() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  void UnsupportedStoreOp() override { throw RECERR::NeverSupported; }
  RECERR SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) override { throw RECERR::NeverSupported; }
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }
  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void DrawLabel(MANWIN& window, int32_t x, int32_t y, int depth, int index) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  _LE_ZONETYPE m_zoneType = L_ZONE_IGNORE;
  _LE_ZONEORIGIN m_Origin = L_ZO_AUTODETECT;
  bool m_marked = false;  // by recognition, for its area's flags; neither stored nor copied
  int32_t m_appZoneID = -1;
  int32_t m_language = L_LANG_NONE;
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;
  uint32_t m_backgroundColor = L_C_DefBackground;
  uint32_t m_filter = 0;  // the kinds of character it may hold
  uint32_t m_controlBits = 0;
  int32_t m_fillingMethod = 0;
  // The filling method as loaded; in a converted page, the kind of print of the zone's letters. Never written.
  int32_t m_loadedFillingMethod = 0;
  int32_t m_recognitionModule = 0;
  std::u16string m_UDSectionName;  // of the user dictionary
  std::u16string m_zoneName;
  int32_t m_rodNumber = 0;  // its place in the reading order, from 1; 0 for none
  int32_t m_sectionNumber = 0;
  int32_t m_wholePara = 0;  // not 0: it holds one paragraph

  Ref<NupaPImage> m_pImage;
  // The logical object made of it: an area, or else a frame.
  Ref<NupaLArea> m_pArea;
  Ref<NupaLFramed> m_pFrame;
  LS_OBJID m_objId;
  LS_OBJID m_pTableId;  // as loaded

 private:
  void LoadLogicalObject();
  // False while neither the area nor the frame is stored.
  bool WriteLogicalObject();
  void CopySettings(const NupaPZone& source);
};
