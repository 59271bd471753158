// The innermost container of the layout. It holds paragraphs, a table or a picture, and while the page is being
// formatted also text lines and nested areas. It is usually tied to the physical zone that it was made from.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/layout/NupaDecoratedNode.h"

// The marks of layout detection in `NupaLArea::m_areaType`.
enum AreaMark : uint32_t {
  LAT_Knocked = 0x1,
  LAT_Inset = 0x2,
  LAT_OnImage = 0x4,  // text over a picture
  LAT_ImageUnderText = 0x8,
  LAT_FormContent = 0x20,  // these two: taken out of a form's table cell that got no grid
  LAT_OutOfCell = 0x40,
  LAT_Synthetic = 0x80,  // made by merging or around a table; can hand its content back to its container
  LAT_StrayText = 0x100,
  LAT_LineNumbers = 0x200,  // the numbers down the side of a line-numbered page
  LAT_OverlappedImage = 0x400,
  LAT_NeedsNoZone = 0x800,
  LAT_PictureLike = 0x2000,  // its zone was not read as running text; placed like a picture
};

class NupaLArea : public NupaDecoratedNode {
 public:
  static constexpr NodeType kType = NodeType::Area;
  // The children that the store keeps.
  static constexpr NodeTypeMask kParalike{NodeType::Para, NodeType::Table, NodeType::Picture};
  static constexpr int32_t kNoAppZone = -1;
  static constexpr int32_t kNotMeasured = -1;

  NodeType GetType() const override { return kType; }
  bool IsText() const { return m_Type == L_AREA_TEXT; }
  bool IsPicture() const { return m_Type == L_AREA_PICTURE; }
  bool IsTable() const { return m_Type == L_AREA_TABLE; }
  // Any of the `AreaMark` bits.
  bool HasMark(uint32_t marks) const { return (m_areaType & marks) != 0; }

  // --- The zone ---

  // A zone type that says nothing about its content leaves `m_Type` as it is.
  void SetTypeFromZoneType(_LE_ZONETYPE zoneType);
  // Takes over the zone's geometry and attributes and links the two. Anything but a zone changes nothing.
  void SetAttachedZone(const NupaNodePtr& zone);
  // 0 without a zone.
  int32_t GetZoneRODNumber() const;

  // --- Content ---

  // Each adds `delta` to the spacing or indents of the content, stopping at 0, and appends what it changed.
  void AdjustFirstSpaceBefore(int32_t delta, NodeList& changed);
  void AdjustLastSpaceAfter(int32_t delta, NodeList& changed);
  void AdjustLeftIndents(int32_t delta, NodeList& changed);
  void AdjustRightIndents(int32_t delta, NodeList& changed);
  NupaShape CollectChildShapes() const;
  // `m_Range` from the paragraphs; turned inside out when there are none.
  void RecalcRange();
  // Drops the nested areas that layout detection left behind.
  void CleanupContent();

  // --- Tree ---

  // Also takes the zone off its page. `removeEmptied` goes on with the containers that are left empty.
  void DetachFromParent(bool removeEmptied);
  // A synthetic area hands the layout nodes in it to the container (null: its grandparent) and goes away.
  void ReplaceByTableContent(NupaNodePtr container);
  void ReleaseReferences() override;
  void ClearLinks() override;
  // The copy refers to the source's zone, which does not know of it.
  void CopyAttributes(const NupaNodePtr& source) override;
  // Copies the subtree; with `withZone` every area in it gets a copy of its zone.
  void CopyWithZone(const Ref<NupaLArea>& source, bool withZone);

  // --- Store ---

  void Load(const NupaLoadFilter& filter) override;
  void LoadAttributes();
  void LoadChildren(const NupaLoadFilter& filter);
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  void DeleteChildrenInStore() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // --- Geometry ---

  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override;
  void ExtendBottom(int32_t delta) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  NupaShape GetShapeByKind(ShapeKind kind) const override;
  double CalcTextAreaSize() const override;
  double CalcTextLineAreaSize() const override;
  void CalcStatistics(const StatisticsParams& params) override;
  bool HasDecoration() const override;

  // --- Diagnostics ---

  void DumpTreeToFile(const std::string& path) const;
  void DumpFields(std::FILE* file) const override;
  void DumpObj(IObjDump* dump) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int index) const override;
  void DrawLabel(MANWIN& window, int32_t x, int32_t y, int depth, int index) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  _LE_AREATYPE m_Type = L_AREA_TEXT;
  uint32_t m_areaType = 0;             // `AreaMark` bits
  uint32_t m_dorvuFlag = 0;            // the store's `L_AF_` bits, which mirror some of the marks
  NupaShape m_OShape;                  // as the zone had it; not the growth limit, which is `m_extShape`
  std::vector<TypedObjId> m_childIds;  // in the store, and not loaded

  Ref<NupaPZone> m_pZone;
  NodeList m_pZoneList;  // the zones of the areas that were merged into this one
  // Copied from the zone.
  _LE_ZONETYPE m_zoneType = L_ZONE_TEXT;
  _LE_ZONEORIGIN m_zoneOrigin = L_ZO_AUTODETECT;
  Ref<NupaPImage> m_pImage;
  int32_t m_appZoneID = kNoAppZone;
  int32_t m_language = 0;
  uint32_t m_contents = 0;  // the zone's character filter

  // The chain of areas that one text runs through.
  Ref<NupaLArea> m_prevArea;
  Ref<NupaLArea> m_nextArea;
  NupaNodePtr m_groupNode;  // assigned by editing

  // The working data of paragraph detection.
  LetterArray m_letterArray;
  // The list markers that an edit spelled back into `m_letterArray`, by their first letter: the lines that begin
  // there keep them when the area is formatted again.
  std::map<int32_t, _LE_BULLETTYPE> m_spelledMarkers;
  // Where an edit made the area anew from letters one of which ended a paragraph that went on in another column: that
  // letter and the paragraph that it went on in. Formatting the area links the paragraph that ends with it on there.
  struct GoesOn {
    _LS_LETTER end;
    NupaNodePtr next;
  };
  std::optional<GoesOn> m_goesOn;
  int32_t m_mostFontSize = 0;
  int32_t m_LSP = 0;  // line spacing
  _LE_ALIGNMENT m_alignment = L_ALIGN_NOSET;
  // The commonest and second commonest room beside the lines.
  int32_t m_mainLeftSpace = kNotMeasured;
  int32_t m_secondLeftSpace = kNotMeasured;
  int32_t m_mainRightSpace = kNotMeasured;
  int32_t m_secondRightSpace = kNotMeasured;
  int32_t m_minRightSpace = kNotMeasured;

 private:
  void ExtendSide(SideEdge side, int32_t delta);
};

// False for null and for anything but an area.
bool IsTextArea(const NupaNodePtr& node);
bool IsPictureArea(const NupaNodePtr& node);
bool IsTableArea(const NupaNodePtr& node);
