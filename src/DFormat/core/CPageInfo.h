// The document formatter's record of one stored page. The reader fills it, and the passes work on it.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DFormat/core/DFParaInfo.h"
#include "DFormat/geometry/MarginFit.h"
#include "Nupa/base/Ref.h"
#include "Nupa/geometry/Rect.h"
#include "dorvu/DocumentInterface.h"
#include "dorvu/Page.h"

// Where a union of boxes starts, and a box that is not there.
inline constexpr tagRECT kAbsentBox{kMaxCoordinate, kMaxCoordinate, kMinCoordinate, kMinCoordinate};
constexpr bool IsBoxPresent(const tagRECT& box) { return box.top <= box.bottom; }

// The state bits that only the record has.
inline constexpr uint32_t kRecordOnlyPageStates = L_PS_NEW_PAGE | L_PS_READ_ONLY_PAGE;
// Those that the document formatter writes to the store.
inline constexpr uint32_t kWrittenPageStates = L_PS_CHARACTER_STYLES | L_PS_STYLES | L_PS_HEADER_FOOTER | L_PS_MARGINS |
                                               L_PS_FORMATTED | L_PS_LOADED | L_PS_HEADINGS;

struct ZoneInfo {
  tagRECT rect;  // a left of -1 means none
  LS_OBJID areaId;
  int32_t charCount = 0;
  _LE_ZONETYPE zoneType = L_ZONE_TEXT;
  _LE_ZONEORIGIN origin = L_ZO_AUTODETECT;
  uint32_t flags = 0;  // the `AreaMark` bits of its area
};

struct ColumnRecord {
  std::vector<LS_OBJID> areas;
  tagRECT shapeRect;  // as stored
  tagRECT contentRect;
  LS_OBJID objId;
};

struct MColumnRecord {
  std::vector<ColumnRecord> columns;
  tagRECT shapeRect;
  tagRECT contentRect;
  LS_OBJID objId;
};

// For sets and maps of rectangles.
struct TopDownRectOrder {
  bool operator()(const tagRECT& a, const tagRECT& b) const { return RectLess(a, b); }
};

class CPageInfo {
 public:
  static constexpr uint32_t kWholeState = 0xFFFFFFFF;
  static constexpr int32_t kNoStartPageNumber = -1;

  explicit CPageInfo(LS_OBJID pageId) : m_pageheaderId(pageId) {}

  bool IsMarkedForRemoval() const { return m_pageheaderId.IsNull(); }
  // Both ask for any of the bits.
  bool HasState(uint32_t states) const { return (m_pagestate & states) != 0; }
  bool NeedsWork(uint32_t formatFlags) const { return (m_force_to_format & formatFlags) != 0; }

  // The state in the store, through the page's object when a page list is given. A partial mask only adds bits.
  uint32_t GetPageState(const DorvuPageList* pageList = nullptr);
  void SetPageState(uint32_t bits, const DorvuPageList* pageList, uint32_t mask);
  // Adds the formatter's bits of `m_pagestate` to it.
  void WritePageState(const DorvuPageList* pageList) { SetPageState(m_pagestate, pageList, kWrittenPageStates); }
  void ReleasePage() { m_pageObject.reset(); }

  void Dump(std::string& out) const;

  LS_OBJID m_pageheaderId;
  std::shared_ptr<DorvuPage> m_pageObject;  // of the page list, from the first state access given one; this page's
  NupaNodePtr m_pageNode;                   // the page header, while a page formatter is at work on the page
  LS_OBJID m_physicalPage;
  LS_OBJID m_logicalPage;
  int32_t m_pageNumber = 0;                             // its position in the document, from 1
  int32_t m_startPageNumberValue = kNoStartPageNumber;  // the number printed on it
  uint32_t m_pagestate = 0;                             // L_PS_ bits
  uint32_t m_force_to_format = 0;                       // the DFM_ work still to do
  // Since the last header and footer pass: the page was added, read again, or got a neighbour that it did not have.
  // The next pass compares it and the pages around it again.
  bool m_changed = false;

  // Text
  DFParaInfoMap m_tempparas;  // all paragraphs; emptied at the end of the page's run
  DFParaInfoMap m_headerstore;
  DFParaInfoMap m_footerstore;
  std::map<LS_OBJID, LS_OBJID> m_parasToGroup;
  LS_OBJID m_headergroup;
  LS_OBJID m_footergroup;
  LS_OBJID m_bodygroup;
  IndexedObjIdList m_pagearticles;
  std::set<int32_t> m_languages;

  // Styles; a weight is a number of letters.
  std::list<LS_OBJID> m_fontset;
  std::list<LS_OBJID> m_charstyleset;
  std::map<LS_OBJID, int32_t> m_parastylemap;
  std::map<Ref<NupaDParaAttr>, int32_t> m_paraattrmap;

  // Layout
  std::multimap<LS_OBJID, ZoneInfo> m_zoneInfos;  // zones that are not stored yet share the null id
  std::map<LS_OBJID, LS_OBJID> m_areaZones;
  std::vector<MColumnRecord> m_mcolumns;
  std::set<tagRECT, TopDownRectOrder> m_ruleLines;  // emptied with `m_tempparas`
  tagRECT m_zoneBox;
  tagRECT m_textRect;

  // Geometry
  _LS_SIZE m_pagesize;
  _LS_SIZE m_idealpagesize;  // of the paper; -1 when unknown
  _LS_MARGIN m_margin;
  bool m_hasMargin = true;
  LengthUnit m_unit = LengthUnit::Unknown;
  MarginAlignment m_alignment = MarginAlignment::None;
  tagPOINT m_delta;  // of the page on the paper

 private:
  // The page list's object at the record's position, once.
  void FetchPageObject(const DorvuPageList* pageList);
};

using PageInfoMap = std::map<LS_OBJID, CPageInfo>;
