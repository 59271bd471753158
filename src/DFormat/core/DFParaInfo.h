// What the document formatter knows of one stored paragraph, and the list in which it keeps such records.
#pragma once

#include <string>
#include <vector>

#include "DFormat/core/ObjIds.h"

// A paragraph's text, which a copy takes as a zero-terminated string: up to the first zero code unit.
class DFParaText : public std::u16string {
 public:
  using std::u16string::basic_string;
  using std::u16string::operator=;

  DFParaText() = default;
  DFParaText(const DFParaText& other) : std::u16string(other.c_str()) {}
  DFParaText(DFParaText&&) noexcept = default;
  DFParaText& operator=(const DFParaText& other) {
    if (this != &other) assign(other.c_str());
    return *this;
  }
  DFParaText& operator=(DFParaText&&) noexcept = default;
  ~DFParaText() = default;
};

struct DFParaInfo {
  struct Tab {
    int32_t position = 0;
    _LE_ALIGNMENT alignment = L_ALIGN_NOSET;
  };

  ObjIdPair Key() const { return {id, secondaryId}; }
  int32_t TextLength() const { return range.high - range.low; }
  void Dump(std::string& out) const;

  LS_OBJID id;
  LS_OBJID secondaryId;                // for one part of a split paragraph, its last text line; else null
  _LE_GROUPTYPE original = L_GT_NONE;  // of the group through which it was read
  tagRECT physicalRect;                // around the letters; a left of -1 means none
  tagRECT logicalRect;                 // the room that it takes between its neighbours
  DFParaText text;
  uint16_t rowNumber = 0;  // how many rows it has
  int32_t lineHeight = 0;
  _LS_COUNTRANGE range;  // in the page's letters
  std::vector<Tab> tabs;
  LS_OBJID lParaStyleId;
  LS_OBJID dParaAttrId;
  _LE_ALIGNMENT alignment = L_ALIGN_NOSET;

  bool isNumericData = false;    // at least two thirds are digits or punctuation
  bool nonHeaderFooter = false;  // in a form zone, on an image or among line numbers
  bool userDrawn = false;        // in a zone that the user drew
  bool inLineNumbers = false;    // its area holds line numbers, as on pleading paper
  bool outOfCell = false;        // its area was taken out of a form's table cell
};

struct DFParaKeyOf {
  ObjIdPair operator()(const DFParaInfo& para) const { return para.Key(); }
};

// `InsertUnique` finds or inserts, `PushBack` always adds. Call `Reindex` after changing either id of a record.
using DFParaInfoMap = IndexedList<DFParaInfo, DFParaKeyOf>;

// The record that stands for the whole paragraph; null when there is none.
DFParaInfo* FindWholePara(DFParaInfoMap& paras, LS_OBJID paraId);
const DFParaInfo* FindWholePara(const DFParaInfoMap& paras, LS_OBJID paraId);

// The text of a running header or footer, with or without a document header or footer that stands for it.
constexpr bool IsHeaderFooterGroupType(_LE_GROUPTYPE type) {
  return type == L_GT_HEADER || type == L_GT_FOOTER || type == L_GT_DOC_HEADER || type == L_GT_DOC_FOOTER;
}
