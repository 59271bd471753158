// A frame: a box on the page with a layout of its own, made of multi-columns and of objects placed among them.
//
// Every child is in `m_multiColumns` or in `m_frames`. The adding operations merge the node's text direction into the
// frame's and, unless they say otherwise, take it away from its old parent altogether.
#pragma once

#include <vector>

#include "Nupa/layout/NupaDecoratedNode.h"
#include "Nupa/layout/NupaLMultiColumn.h"

// The bits of `NupaLFramed::m_frameTypeFlags`.
enum FrameTypeFlag : uint32_t {
  LFT_Framed = 0x1,
  LFT_RuleLine = 0x2,
  LFT_Caption = 0x4,
  LFT_SplitedPic = 0x8,
  LFT_WideFrame = 0x10,
  LFT_PreDocFrame = 0x20,
  LFT_HaveToBeFrame = 0x40,
  LFT_MainFrame = 0x80,
  LFT_MultiFrame = 0x100,
  LFT_TextOnImage = 0x200,
  LFT_FormZone = 0x400,
  LFT_PageFrame = 0x800,
  LFT_LineNumbered = 0x1000,
};

class NupaLFramed : public NupaDecoratedNode {
 public:
  static constexpr NodeType kType = NodeType::Frame;

  // The two parts of a line-numbered page; both are set or neither.
  struct LineNumberedParts {
    Ref<NupaLArea> numbers;
    Ref<NupaLFramed> body;

    explicit operator bool() const { return static_cast<bool>(numbers); }
  };

  NodeType GetType() const override { return kType; }
  // Any of the `FrameTypeFlag` bits.
  bool HasFlag(uint32_t flags) const { return (m_frameTypeFlags & flags) != 0; }
  void SetFromPFrame(NupaPFrame& source);

  // --- Multi-columns ---

  // Leaves the side lists of the old parent alone.
  void AddMultiColumn(Ref<NupaLMultiColumn> multiColumn);
  void TakeMultiColumn(Ref<NupaLMultiColumn> multiColumn);
  // The multi-columns among the nodes.
  void TakeMultiColumns(const NodeList& nodes);
  void InsertMultiColumnAfter(Ref<NupaLMultiColumn> multiColumn, NupaNodePtr sibling);
  Ref<NupaLMultiColumn> AddNewMultiColumn();
  void RemoveMultiColumn(NupaNodePtr multiColumn);

  // --- The columns of the first multi-column; without one these do nothing. ---

  void AddColumnToFirstMultiColumn(Ref<NupaLColumn> column);
  Ref<NupaLColumn> AddNewColumnForArea(NupaNodePtr area);
  Ref<NupaLColumn> AddNewUnlistedColumnForArea(NupaNodePtr area);
  // Only the side lists change: the content is entered in `m_frames`, and the column leaves `m_columns`.
  void DissolveColumn(NupaNodePtr column);
  void DissolveColumns(const NodeList& columns);
  ColumnList::iterator EraseDissolveColumn(ColumnList::iterator entry);

  // --- Placed objects. A list may be the nodes' present child list or side list. ---

  void AddFrame(NupaNodePtr node);
  void AddFrames(const NodeList& nodes);
  void AddFrameFirst(NupaNodePtr node);
  // In `m_frames` the node goes last when the sibling is not listed there.
  void InsertFrameAfter(NupaNodePtr node, NupaNodePtr sibling);
  void InsertFrameBefore(NupaNodePtr node, NupaNodePtr sibling);
  // They keep their order.
  void InsertFramesAfter(const NodeList& nodes, NupaNodePtr sibling);
  // Leaves the side lists of the old parent alone. The shape becomes one rectangle that takes the node in.
  void AddFrameGrowShape(NupaNodePtr node);
  void AddFramesGrowShape(const NodeList& nodes);
  // A node that is not in `m_frames` is left alone.
  void RemoveFrame(NupaNodePtr node);

  // --- Tree ---

  void RemoveChild(NupaNodePtr child) override;
  // `removeEmptied` goes on with the containers that are left empty.
  void DetachFromParent(bool removeEmptied);
  void ReleaseSideLists();
  void ReleaseReferences() override;
  void ClearLinks() override;
  // Of the frame's own members: the original shape, border, colour and direction.
  void CopyAttributes(const NupaNodePtr& source) override;

  // --- Rewriting ---

  // Turns the rule lines along the edges into the border; two along one edge make a double line.
  void AbsorbEdgeRuleLines();
  // Dissolves columns, multi-columns and transparent frames, until only areas, rule lines and visible frames are left.
  void FlattenNestedFrames();
  // The children move into the container at the frame's own position there. A frame that can be seen stays, as an
  // empty extra frame.
  void ConvertToWordLike(NupaNode& container, NodePosition position);
  // The areas and rule lines go behind the position in the container's child list (not into its side lists), and the
  // frame is dismantled. A single area takes over the frame's shape and looks.
  void DissolveInto(NupaNode& container, NodePosition position);
  void MoveChildrenTo(NupaNode& container, NodePosition position);
  // Content that lies one below the other needs no columns: it moves to `m_frames`.
  void DissolveStackedMultiColumns();
  // In every column of every multi-column.
  void ReplaceSingleAreaFrames();

  // --- Queries ---

  // These three append. The frames are the frame's own, then those of its multi-columns.
  void CollectColumns(NodeList& columns) const;
  void CollectFrames(NodeList& frames) const;
  void CollectAreasOverlapping(const NupaShape& shape, NodeList& found) const;
  void CollectTextAreas(NodeList& areas) override;
  Ref<NupaLArea> FindFirstTextArea() const;
  // From a line-numbered frame the search climbs to the frame around it.
  LineNumberedParts CollectLineNumberedAreas() const;
  // In `m_frames` and the first multi-column; 0 without a multi-column.
  uint32_t CountTextLines() const;
  // Sorts `m_frames` by top and appends the horizontal bands that they fill, leaving out rule lines and graphics at
  // least `maxRatio` times as long as wide. Returns the size of the list.
  int CollectFrameBands(std::vector<NupaShape>& bands, bool onlyRegularGraphics, float maxRatio);
  // Widens the range by `m_frames`.
  void GetFramesVerticalExtent(int32_t& top, int32_t& bottom) const;
  // Sorts `m_frames` by left and counts the runs of them that lie apart.
  int CountAreaColumns();

  // --- Geometry ---

  // One rectangle around the children's layout shapes.
  void RecalcShape();
  // The child list and the side lists by `RectLess` of the boxes; equal boxes keep their order.
  void SortChildren();
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override;
  void ExtendBottom(int32_t delta) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  NupaShape GetShapeByKind(ShapeKind kind) const override;
  void CalcStatistics(const StatisticsParams& params) override;

  // --- Store. Loading fills no side list. ---

  static uint32_t FrameTypeFromStore(_LE_FRAMETYPE type);
  // Of all the flags only `LFT_FormZone` is kept.
  _LE_FRAMETYPE FrameTypeToStore() const;
  void Load(const NupaLoadFilter& filter) override;
  void LoadAttributes();
  void LoadChildren(const NupaLoadFilter& filter);
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // --- Diagnostics ---

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  MultiColumnList m_multiColumns;
  NodeList m_frames;              // areas, frames, rule lines and loose columns
  uint32_t m_frameTypeFlags = 0;  // `FrameTypeFlag` bits
  _LS_MARGIN m_contentMargins;    // between the edges and the content
  bool m_extraFrame = false;      // empty, and kept by the page only for its border and colour
  NupaShape m_origShape;
  std::vector<TypedObjId> m_childIds;

 private:
  void ExtendSide(SideEdge side, int32_t delta);
};
