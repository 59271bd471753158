// Links each table of a document to the next one, when that continues it.
#pragma once

#include <span>

#include "DFormat/tablemerge/MergeStats.h"

class CDocFormatter;

class TableMerger {
 public:
  // The pages are in document order.
  explicit TableMerger(std::span<const LS_OBJID> pages) : m_pages(pages) {}

  // False after a stop, or after a failure, which is reported. The links made before it stay.
  bool MergeTables();

 private:
  void LinkContinuedTables();
  void LinkTables(LS_OBJID prevId, LS_OBJID nextId);

  std::span<const LS_OBJID> m_pages;
  MergeStats m_stats;
};

// As a pass over the formatter's document. It is no part of a format run.
void MergeTables(CDocFormatter& formatter);
