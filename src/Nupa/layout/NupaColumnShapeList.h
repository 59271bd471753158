// A row of columns, each with a copy of its shape. New widths and positions are tried on the copies, and written back
// to the columns only when the whole row fits.
//
// In the measures `ShapeKind::Main` stands for the copies; any other kind is asked of the columns themselves.
#pragma once

#include <vector>

#include "Nupa/layout/NupaLColumn.h"

class NupaColumnShapeList {
 public:
  // How far another shape of the column reaches beyond the copy on either side.
  struct Margins {
    int32_t left = 0;
    int32_t right = 0;

    bool operator==(const Margins&) const = default;
  };

  struct Entry {
    // The edge that gives way first when a shape widens. Only the left one can.
    enum class Edge { Left = 4, Right = 8 };

    const tagRECT& Box() const { return shape.boundingRect; }
    tagRECT BoxOfKind(ShapeKind kind) const;
    Margins GetMargins(ShapeKind kind) const;

    // These leave the copy as one rectangle. The two with a limit change nothing when the result would not fit.
    void MoveTo(int32_t left);
    void ShiftBy(int32_t delta);
    bool MoveToWithin(int32_t left, const NupaShape& limit);
    bool SetWidthWithin(int32_t width, Edge edge, const NupaShape& limit);

    Ref<NupaLColumn> column;
    NupaShape shape;
  };

  NupaColumnShapeList() = default;
  // The columns in any list of references, in its order.
  template <class List>
  explicit NupaColumnShapeList(const List& nodes) {
    Build(nodes);
  }
  template <class List>
  void Build(const List& nodes) {
    m_entries.clear();
    for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(nodes)) m_entries.push_back({column, column->m_shape});
  }

  auto begin() { return m_entries.begin(); }
  auto end() { return m_entries.end(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  Entry& operator[](size_t index) { return m_entries[index]; }
  const Entry& operator[](size_t index) const { return m_entries[index]; }

  // From the columns to the copies, and back.
  void StoreShapes();
  void RestoreShapes();
  // From the copies to a list, and back as far as the shorter of the two goes.
  std::vector<NupaShape> SaveShapes() const;
  void LoadShapes(const std::vector<NupaShape>& shapes);

  // All are 0 when there is nothing to measure. Gaps are negative between columns that overlap or are out of order;
  // the largest gap is at least 0.
  int32_t MinWidth(ShapeKind kind) const;
  int32_t MaxWidth(ShapeKind kind) const;
  int32_t MinGap() const;
  int32_t MaxGap() const;
  int32_t TotalGap(ShapeKind kind) const;
  Margins MinMargins(ShapeKind kind) const;
  Margins MaxMargins(ShapeKind kind) const;
  // One rectangle for each copy's box.
  NupaShape GetBoundingShape() const;

  void ShiftAll(int32_t delta);
  // Moves the left and right edges onto those of the given shapes, pair by pair.
  void MatchEdges(const std::vector<NupaShape>& shapes);
  // Gives the row the widths and spacing of a reference row of the same length, about where it stands.
  void AlignEdges(const std::vector<NupaShape>& reference);
  // Widens every column within its room, then centres it in its expanded shape as far as its content allows. These two
  // stop at the first column that does not fit, leaving the copies before it changed.
  bool CanWidenColumns(int32_t width, int32_t nearGap, int32_t farGap);
  // Spaces the columns evenly, leaving at most `tolerance` of their content uncovered, and moves the row back over it.
  bool ShiftIntoBounds(int32_t gap, int32_t tolerance);

 private:
  std::vector<int32_t> Gaps(ShapeKind kind) const;
  void AlignSingleEntry(const NupaShape& reference);

  std::vector<Entry> m_entries;
};
