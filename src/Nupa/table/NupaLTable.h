// A logical table. It stands in an area; its cells are its children and are placed by its grid, which starts at the top
// left corner of its box.
#pragma once

#include "Nupa/base/CellGrid.h"
#include "Nupa/base/NupaNode.h"

// How much may be cut off two overlapping shapes to part them.
struct OverlapLimits {
  int32_t maxOverlapX = 0;  // what each may lose
  int32_t maxOverlapY = 0;
  int32_t minKeptPercentX = 0;
  int32_t minKeptPercentY = 0;
};

// Cuts the two apart in the middle of their overlap, along the axis that costs less. False, changing nothing, when the
// limits allow neither.
bool ResolveShapeOverlap(NupaShape& a, NupaShape& b, const OverlapLimits& limits);

class NupaLTable : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Table;
  NodeType GetType() const override { return kType; }

  void ReleaseReferences() override;
  void ClearLinks() override;
  // Without the grid and the links.
  void CopyAttributes(const NupaNodePtr& source) override;
  // Becomes a copy of a table with its grid and its cells, but without what they hold.
  void CopyTable(const NupaNodePtr& source);

  void Load(const NupaLoadFilter& filter) override;
  void LoadLinks() override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // A side resizes the outer column, unless it has an indent or would pull a visible line outwards: then, like the top
  // and the bottom, it only changes the room around the table.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override { m_spaceBefore += delta; }
  void ExtendBottom(int32_t delta) override { m_spaceAfter += delta; }
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;
  // The inner lines only.
  void DrawGridLines(MANWIN& window) const;
  void DrawWithGrid(NupaWinMan& windows, int depth, int index) const;

  // Replaces the table's content. The logical cells share their children with the physical ones.
  void BuildFromPTable(Ref<NupaPTable> source);
  // Fills an empty table with one cell for each node. When they overlap beyond the limits, the table stays empty and
  // the nodes stay with their parent.
  void BuildFromNodes(const NodeList& nodes, const OverlapLimits& limits, bool copyNodes = false);
  // Replaces every cell that holds a table by that table's cells, on a finer grid.
  void FlattenNestedTables();
  // Merges sliver rows and columns, and neighbours that neither a line, a colour nor their contents keep apart.
  void SimplifyGrid();

  // Appends the children of all the cells.
  void CollectCellContents(NodeList& contents) const;
  // Leaves only cells in the table, and in each cell only the contents of its areas.
  void CleanupCellAreas();
  // Gives the table up: what it holds besides cells moves into the container, by default that of the table's area.
  void AttachToContainer(NupaNodePtr container = nullptr);

  _LE_TABLETYPE m_type = L_TT_NORMAL;
  _LE_RENDERTABLE m_render = L_RT_GRID;
  _LE_ALIGNMENT m_alignment = L_ALIGN_LEFT;
  int32_t m_leftIndent = 0;
  int32_t m_rightIndent = 0;
  int32_t m_spaceBefore = 0;
  int32_t m_spaceAfter = 0;
  CellGrid m_grid;
  NupaNodePtr m_nextTab;    // in the tab order of a form; of any class
  NodeList m_pTables;       // the physical tables that it was made from
  int32_t m_bodyStart = 0;  // the number of header rows that paragraph detection found; not stored

 private:
  struct StoreIds {
    std::vector<LS_OBJID> pTables;
    std::vector<LS_OBJID> cells;
  };

  StoreIds LoadOwnData();
  // Returns the cells, row by row.
  std::vector<LS_OBJID> LoadGrid();
  void LoadChildren(const StoreIds& ids, const NupaLoadFilter& filter);
  void DropOwnLinks();
  void DropContent();
};
