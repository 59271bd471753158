// The table that recognition found in a table zone: a grid with its borders, and the cells as children.
#pragma once

#include <vector>

#include "Nupa/base/CellGrid.h"
#include "Nupa/base/NupaNode.h"

class NupaPTable : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PTable;

  // The two halves of `Load`.
  void LoadAttributes();
  void LoadCells(const NupaLoadFilter& filter);
  // Makes this table follow a logical one, cell for cell. Of a physical table it takes the grid but no cells.
  void BuildFromLTable(const NupaNodePtr& source);
  void FreeGrid() { m_grid.Clear(); }
  void DrawGridLines(NupaWinMan& windows, int depth, int index) const;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;
  void CloneChildren(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void DeleteChildrenInStore() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr&) override { AddToStore(parent); }
  void UnsupportedStoreOp() override { throw RECERR::NeverSupported; }
  RECERR SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) override { throw RECERR::NeverSupported; }
  // The cells are clipped to the new edge, never widened.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  CellGrid m_grid;
  _LE_TABLETYPE m_type = L_TT_NORMAL;

 private:
  void LoadGridSizes();

  std::vector<LS_OBJID> m_cellIds;  // found by the last `LoadAttributes`, row by row
};
