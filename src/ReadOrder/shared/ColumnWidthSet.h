// Columns by ascending width, each with a weight. Equal widths stay in the order in which they were added.
#pragma once

#include <cstdint>
#include <list>

#include "Nupa/base/Ref.h"

class ColumnWidthSet {
 public:
  struct Entry {
    int32_t width = 0;
    double weight = 0.0;
    NupaNodePtr node;
  };
  // Stays valid until its own entry is erased.
  using Position = std::list<Entry>::const_iterator;

  void Add(int32_t width, NupaNodePtr node, double weight);
  // Returns the entry that followed; the end stays the end.
  Position Erase(Position entry);

  Position begin() const { return m_entries.begin(); }
  Position end() const { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

 private:
  std::list<Entry> m_entries;
};
