// One column of a page: areas, rule lines and, during layout detection, frames, from top to bottom.
//
// The operations keep `m_areas` and the child list in step. The plain adding operations take a node away from its old
// parent altogether; the "GrowShape" ones only take it out of that parent's child list, and leave its side lists alone.
#pragma once

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"

// The marks in `NupaLColumn::m_Type`.
enum ColumnMark : uint32_t {
  LCT_FreeBelow = 0x01,  // these two keep a moved edge inside the expanded shape
  LCT_FreeAbove = 0x02,
  LCT_InFrameList = 0x04,     // dropped from its multi-column's columns while it still had content
  LCT_ParagraphZones = 0x08,  // built from zones that are one paragraph each
  LCT_InColumnList = 0x10,
  LCT_HasPictureLikeArea = 0x20,
};

class NupaLColumn : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Column;

  // The box starts turned inside out, so that the first area added replaces it.
  NupaLColumn() { m_shape.boundingRect = kEmptyUnion; }
  NodeType GetType() const override { return kType; }
  bool HasMark(uint32_t marks) const { return (m_Type & marks) != 0; }

  // --- Adding. A list may be the nodes' present child list or side list. ---

  void AddArea(NupaNodePtr node);
  void AddAreas(const NodeList& nodes);
  // The shape becomes one rectangle that takes the node in.
  void AddAreaGrowShape(NupaNodePtr node);
  void AddAreasGrowShape(const NodeList& nodes);
  // First for a null sibling, last for one that is not here.
  void InsertAreaAfter(NupaNodePtr node, NupaNodePtr sibling);
  // They keep their order. Returns the last one.
  NupaNodePtr InsertAreasAfter(const NodeList& nodes, NupaNodePtr sibling);
  // Takes the other column's content. The other still lists it, and is only fit to be thrown away.
  void AbsorbColumn(const Ref<NupaLColumn>& other);
  // Replaces the rule lines by one, which is added.
  void AddMergedRuleLine(const NodeList& lines);

  // --- Removing. A node that is not in `m_areas` is left alone. ---

  void RemoveArea(NupaNodePtr node);
  // Returns the entry that followed.
  NodePosition EraseArea(NodePosition entry);
  void RemoveAreas(const NodeList& nodes);
  void RemoveChild(NupaNodePtr child) override;
  // `removeEmptied` goes on with a multi-column that is left empty; an emptied frame stays.
  void DetachFromParent(bool removeEmptied);

  // --- Frames in the column ---

  // Opens the frames that add nothing and moves the others into the container, behind the position, which follows them.
  void ConvertToWordLike(NupaNode& container, NodePosition& position);
  // Dissolves the frames whose content could as well stand in the column; it goes behind the position in `m_list`.
  void ReplaceSingleAreaFrames(NodePosition position);
  // `NupaLFramed::DissolveInto` this column, with `m_areas` kept in step.
  void DissolveFrame(Ref<NupaLFramed> frame, NodePosition position);
  // Moves the content to the end of the target, which must be a frame, and flattens the frames in it.
  void FlattenFramesInto(const NupaNodePtr& target);

  // --- Queries ---

  // These two append.
  void CollectAreasOverlapping(const NupaShape& shape, NodeList& found) const;
  void CollectAreasInVerticalBand(const NupaShape& shape, NodeList& found) const;
  Ref<NupaLArea> FindFirstTextArea() const;
  // Rule lines do not count. True for an empty column.
  bool HasOnlyPictureAreas() const;
  // False for an empty column.
  bool HasOnlyFrames() const;
  // Without a gap: -1, or `kMaxCoordinate` for a column without content.
  int32_t VerticalGapTo(const NupaNode& node) const;
  // Widens the box, which may start zeroed, by the content and its distances from text.
  void GetContentBox(tagRECT& box) const;
  // 0 outside a multi-column; `kMaxCoordinate` when a frame of the multi-column or of its frame overlaps; else 100.
  int32_t FrameOverlapScore() const;

  // --- Geometry ---

  // One rectangle around the layout shapes of `m_areas`.
  void RecalcShape();
  // Children that stick out afterwards are clipped.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }
  double CalcTextLineAreaSize() const override;
  void CalcStatistics(const StatisticsParams& params) override;

  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  // --- Store. Only areas and rule lines are kept under a column, and loading leaves `m_areas` empty. ---

  void Load(const NupaLoadFilter& filter) override;
  void LoadAttributes();
  void LoadChildren(const NupaLoadFilter& filter);
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  void UnsupportedStoreOp() override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // --- Diagnostics ---

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  NodeList m_areas;                               // the content, in column order
  uint32_t m_Type = 0;                            // `ColumnMark` bits
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;  // merged from the content
  NupaShape m_origShape;
  std::vector<TypedObjId> m_childIds;
};

using ColumnList = std::list<Ref<NupaLColumn>>;

enum class NodeKey;
// Ascending and stable. Keys other than the edges, width and height keep the order.
void SortColumnsByKey(ColumnList& columns, NodeKey key);
