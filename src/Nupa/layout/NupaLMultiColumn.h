// A band of the page whose text runs in columns side by side, with whatever stands in the band outside the columns.
//
// Every child is in `m_columns` or in `m_frames`; the separators are no children. The plain adding operations take a
// node away from its old parent altogether; the "GrowShape" ones only take it out of that parent's child list, leave
// its side lists alone, and make the shape one rectangle that takes the node in.
#pragma once

#include "Nupa/layout/NupaColumnMatch.h"
#include "Nupa/layout/NupaLColumn.h"

// The bits of `NupaLMultiColumn::m_layoutStatus`.
enum ColumnLayoutStatus : uint32_t {
  LMS_NoColumn = 0x1,
  LMS_OneColumn = 0x2,
  LMS_EqualWidths = 0x4,
  LMS_EqualGaps = 0x8,
};

// How the columns lie to a node. A column is inside when it keeps within the x-range of the node's growth limit.
struct NupaCoveredColumns {
  int32_t outsideCount = 0;
  int32_t outsideCrossing = 0;  // those that cross an edge of the node
  int32_t insideCount = 0;
  int32_t insideBeside = 0;  // those beside the node that could grow across it

  // The rest is about the inside columns that overlap the node horizontally.
  int32_t overlapCount = 0;
  int32_t overlapOneSide = 0;   // could grow past one side of the node
  int32_t overlapSpanning = 0;  // past both
  bool leftEdgeNear = false;
  bool rightEdgeNear = false;
  // From the multi-column's edges; `kMaxCoordinate` without such a column.
  int32_t minTopDistance = 0;
  int32_t minBottomDistance = 0;

  bool operator==(const NupaCoveredColumns&) const = default;
};

using RuleLineList = std::list<Ref<NupaLRuleLine>>;

class NupaLMultiColumn : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::MultiColumn;

  struct Range {
    int32_t smallest = 0;
    int32_t largest = 0;
  };
  struct ColumnPair {
    Ref<NupaLColumn> left;
    Ref<NupaLColumn> right;

    explicit operator bool() const { return static_cast<bool>(left); }
  };

  ~NupaLMultiColumn() override;
  NodeType GetType() const override { return kType; }

  // --- Columns. Removing one that is not in `m_columns` changes nothing; erasing returns the entry that followed. ---

  void AddColumn(Ref<NupaLColumn> column);
  void AddColumnGrowShape(Ref<NupaLColumn> column);
  // Both return the new column; the second leaves it out of `m_columns`.
  Ref<NupaLColumn> AddNewColumnForArea(NupaNodePtr area);
  Ref<NupaLColumn> AddNewUnlistedColumnForArea(NupaNodePtr area);
  // A column with content moves to `m_frames`; an empty one stays a child in neither list.
  void RemoveColumn(NupaNodePtr column);
  ColumnList::iterator EraseColumn(ColumnList::iterator entry);
  void RemoveColumns(const NodeList& columns);
  // The column's content moves to `m_frames`, and the column leaves the tree.
  void DissolveColumn(NupaNodePtr column);
  ColumnList::iterator EraseDissolveColumn(ColumnList::iterator entry);
  void DissolveColumns(const NodeList& columns);
  void RemoveEmptyColumns();
  // With all their content.
  void DeleteAllColumns();

  // The source's content goes to the target, and the source is dismantled.
  static void MergeColumns(Ref<NupaLColumn> target, Ref<NupaLColumn> source);
  // Unlike `NupaLColumn::AddAreaGrowShape`, these merge no direction and set no marks.
  static void AddAreaToColumnGrowShape(NupaLColumn& column, NupaNodePtr node);
  static void AddAreasToColumnGrowShape(NupaLColumn& column, const NodeList& nodes);

  // --- What stands outside the columns. A list may be the nodes' present child list or side list. ---

  void AddFrame(NupaNodePtr node);
  void AddFrames(const NodeList& nodes);
  void AddFrameGrowShape(NupaNodePtr node);
  void AddFramesGrowShape(const NodeList& nodes);
  void InsertFrameAfter(NupaNodePtr node, NupaNodePtr sibling);
  // Each right behind the sibling, so they end up reversed.
  void InsertFramesAfter(const NodeList& nodes, NupaNodePtr sibling);
  // The node also leaves its parent's child list, whichever node that is by now.
  void RemoveFrame(NupaNodePtr node);
  NodePosition EraseFrame(NodePosition entry);
  void RemoveFrames(const NodeList& nodes);
  void RemoveAllFrames();

  // --- Separators. A line carries `LRT_ColumnSeparator` while it is listed. ---

  void AddColumnSeparator(Ref<NupaLRuleLine> line);
  RuleLineList::iterator EraseColumnSeparator(RuleLineList::iterator entry);
  void ClearColumnSeparators();

  // --- Tree ---

  void RemoveChild(NupaNodePtr child) override;
  // `removeEmptied` goes on with a frame that is left empty.
  void DetachFromParent(bool removeEmptied);
  void ReleaseSideLists();
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  // --- Two bands that are one ---

  // Sorts the columns and separators of both from left to right.
  NupaColumnMatch MatchColumns(const Ref<NupaLMultiColumn>& other);
  // Takes everything of the other, which is dismantled. Its frame still lists it in `m_multiColumns`.
  void JoinMultiColumn(Ref<NupaLMultiColumn> other);
  // Without pairing. The other's frames come along.
  void TakeAllColumns(Ref<NupaLMultiColumn> other);

  // --- Taking it apart ---

  // Moves what a word processor cannot keep in columns into the container, around the multi-column's own position
  // there. The multi-column may be left empty.
  void ConvertToWordLike(NupaNode& container, NodePosition& position);
  // The rule lines that separate no columns go behind the position, which follows them.
  void MoveStrayRuleLinesOut(NupaNode& container, NodePosition& position);
  // In every column, putting the content first.
  void ReplaceSingleAreaFrames();
  // Moves the content to the end of the target, which must be a frame, and is dismantled.
  void DissolveIntoFrame(const NupaNodePtr& target);

  // --- Queries. Gaps are measured in list order, and are 0 for fewer than two columns. ---

  // These two append.
  void CollectAreasOverlapping(const NupaShape& shape, NodeList& found) const;
  void CollectColumnsOverlappingX(const NupaShape& shape, NodeList& found) const;
  // The first text area in reading order.
  Ref<NupaLArea> WalkLayout() const;
  void CollectTextAreas(NodeList& areas) override;
  // No area of any type.
  bool HasNoTextArea() const;
  int32_t MinColumnGap() const;
  Range GetColumnWidthRange() const;
  Range GetColumnGapRange() const;
  // There is a vertical gap between the two, and no rule line in it reaches far beyond their sides.
  bool RuleLinesFitGap(const NupaNode& first, const NupaNode& second) const;
  // The neighbouring columns between which a vertical line stands; both null when there are none.
  ColumnPair FindColumnsBesideLine(const Ref<NupaLRuleLine>& line) const;
  NupaCoveredColumns GetCoveredColumns(const NupaNodePtr& node) const;
  // Sets `m_layoutStatus`, using the columns' statistics as they stand.
  void ClassifyColumnLayout(int32_t widthTolerance, int32_t gapTolerance);

  // --- Geometry ---

  // Fits every column around its children and the multi-column around its columns, or without columns its frames.
  void UpdateShape(bool keepBottom);
  // From the columns' rectangles.
  void RebuildShapeFromChildren() override;
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }
  double CalcTextLineAreaSize() const override;
  void CalcStatistics(const StatisticsParams& params) override;

  // --- Store. Only columns and rule lines are kept under a multi-column, and loading fills no side list. ---

  void Load(const NupaLoadFilter& filter) override;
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

  ColumnList m_columns;
  NodeList m_frames;  // frames, loose areas, rule lines and former columns
  RuleLineList m_columnSeparators;
  uint32_t m_layoutStatus = 0;                    // `ColumnLayoutStatus` bits
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;  // merged from the columns
  NupaShape m_origShape;
  std::vector<TypedObjId> m_childIds;

 private:
  void LoadAttributes();
};

using MultiColumnList = std::list<Ref<NupaLMultiColumn>>;
