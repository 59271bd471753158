/*
 * Enters what the readers find into the page's record. The callbacks look the page up by id on
 * each call and quietly do nothing if it has no record, so a reader need not check first. Layout
 * builds up from the outside in, multi-column, column, area, with each level found through the id
 * of its container. AddNewCrossRef stands apart: it writes to the store and touches no record.
 */
#include "DFormat/reader/ReaderCallbacks.h"

#include "DFormat/core/CDocFormatter.h"
#include "Nupa/layout/StoreAreaMarks.h"
#include "dorvu/Area.h"
#include "dorvu/CrossRef.h"
#include "dorvu/Object.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Zone.h"

namespace {

// Builds a zone's record from the store alone. Without an area the flags keep the default of
// ZoneInfo.
ZoneInfo ReadZone(const DFTrace& trace, LS_OBJID zoneId, LS_OBJID areaId) {
  ZoneInfo zone;
  _LS_SHAPE shape;
  trace.Check(L_PZGetShape(zoneId, &shape), "L_PZGetShape( zoneId , &shape )");
  zone.rect = shape.boundingRect;
  zone.areaId = areaId;
  if (areaId) {
    uint32_t storeFlags = 0;
    trace.Check(L_LAGetFlags(areaId, &storeFlags), "L_LAGetFlags(zoneInfo.areaId, &dorvuFlag)");
    zone.flags = AreaMarksOfStoreFlags(storeFlags);
  }
  trace.Check(L_PZGetType(zoneId, &zone.zoneType), "L_PZGetType( zoneId , &zoneInfo.zoneType )");
  trace.Check(L_PZGetOrigin(zoneId, &zone.origin), "L_PZGetOrigin( zoneId , &zoneInfo.origin )");
  _LS_COUNTRANGE letters;
  trace.Check(L_PZGetRange(zoneId, &letters), "L_PZGetRange( zoneId , &textRegion )");
  // The range is taken as half open: 120 to 150 makes 30 characters.
  zone.charCount = letters.high - letters.low;
  return zone;
}

// The last one with the id; null when there is none.
template <class Record>
Record* FindLatest(std::vector<Record>& records, LS_OBJID id) {
  // The search runs from the end, so if an id was entered twice, children go to the newer record.
  // The pointer leads into the vector and holds only until the vector grows.
  const auto record =
      std::find_if(records.rbegin(), records.rend(), [&](const Record& any) { return any.objId == id; });
  return record == records.rend() ? nullptr : &*record;
}

}  // namespace

void AddZoneInfo(CPageInfo& page, LS_OBJID zoneId, const ZoneInfo& zone) {
  // A record already stored under this id is not replaced, whereas the box grows by the given
  // rectangle in either case.
  page.m_zoneInfos.emplace(zoneId, zone);
  if (zone.rect.left != kUnsetRect.left) page.m_zoneBox = Union(page.m_zoneBox, zone.rect);
}

void AddInterestGroup(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID zoneId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddInterestGroup");
  CPageInfo* page = formatter.FindPage(pageId);
  if (!page) return;
  LS_OBJID areaId;
  trace.Check(L_PZGetLObjId(zoneId, &areaId), "L_PZGetLObjId( zoneId , &areaId )");
  // A zone may belong to something other than an area, such as a frame. It then counts as a zone
  // without an area.
  if (L_GetObjType(areaId) != L_OT_LAREA) areaId = L_NULL_ID;
  // While a page formatter is at work on the page, its zones come from the element model.
  if (page->m_zoneInfos.contains(zoneId) || (!areaId && page->m_pageNode)) return;

  // The first zone of an area stays its entry; later zones of the same area only get a record.
  // Zones without an area share the null key.
  page->m_areaZones.try_emplace(areaId, zoneId);
  AddZoneInfo(*page, zoneId, ReadZone(trace, zoneId, areaId));
}

// Group types other than these three are ignored. If a type turns up twice, the later group
// replaces the earlier one.
void AddInterestGroup(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID groupId, _LE_GROUPTYPE type) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddInterestGroup");
  CPageInfo* page = formatter.FindPage(pageId);
  if (!page) return;
  if (type == L_GT_BODY) page->m_bodygroup = groupId;
  if (type == L_GT_DOC_HEADER) page->m_headergroup = groupId;
  if (type == L_GT_DOC_FOOTER) page->m_footergroup = groupId;
}

void AddLanguage(CDocFormatter& formatter, LS_OBJID pageId, int32_t language) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddLanguage");
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_languages.insert(language);
}

void AddPageArticle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID articleId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddPageArticle");
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_pagearticles.PushBack(articleId);
}

void AddFont(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID fontId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddFont");
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_fontset.push_back(fontId);
}

void AddCharStyle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID charStyleId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddCharStyle");
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_charstyleset.push_back(charStyleId);
}

void AddParaStyle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraStyleId, int32_t weight) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddParaStyle");
  // The weights of repeated uses add up: 40 and then 25 make 65, as a new entry starts at zero. A
  // second reading therefore needs an emptied map.
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_parastylemap[paraStyleId] += weight;
}

void AddMColumn(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID multiColumnId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddMColumn");
  // Only the id is known at this point; BuildColumnInfo fills in the rectangles once the columns
  // and areas are complete.
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_mcolumns.emplace_back().objId = multiColumnId;
}

void AddColumn(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID columnId, LS_OBJID containerId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddColumn");
  CPageInfo* page = formatter.FindPage(pageId);
  // The page and the multi-column may both be missing, and either way the column is dropped
  // without a failure.
  MColumnRecord* multiColumn = page ? FindLatest(page->m_mcolumns, containerId) : nullptr;
  if (multiColumn) multiColumn->columns.emplace_back().objId = columnId;
}

void AddArea(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID areaId, LS_OBJID containerId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddArea");
  CPageInfo* page = formatter.FindPage(pageId);
  if (!page) return;
  // The container is a column, but the multi-column around it is not given, so all are searched,
  // the newest first. The return at the first match keeps the area from being entered twice.
  for (auto multiColumn = page->m_mcolumns.rbegin(); multiColumn != page->m_mcolumns.rend(); ++multiColumn) {
    if (ColumnRecord* column = FindLatest(multiColumn->columns, containerId)) return column->areas.push_back(areaId);
  }
}

void AddRuleLine(CDocFormatter& formatter, LS_OBJID pageId, const tagRECT& rect) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddRuleLine");
  if (CPageInfo* page = formatter.FindPage(pageId)) page->m_ruleLines.insert(rect);
}

void AddNewCrossRef(LS_OBJID paraId, const DFCrossRefInfo& ref) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddNewCrossRef");
  trace.Check(L_LPOpenLPara(paraId), "L_LPOpenLPara( paraId )");
  const LS_OBJID id = trace.CheckId(L_LPAddLCrossRef(paraId), "crossrefId = L_LPAddLCrossRef( paraId )");
  const auto closePara = [&] { trace.Check(L_LPCloseLPara(paraId), "L_LPCloseLPara( paraId )"); };
  const auto closeCrossRef = [&] { trace.Check(L_LCRCloseLCrossRef(id), "L_LCRCloseLCrossRef( crossrefId )"); };
  // Tells the handler whether the failure came before or after the cross-reference was closed, so
  // that it is not closed a second time.
  bool crossRefClosed = false;
  try {
    trace.Check(L_LCRSetRange(id, ref.textRange), "L_LCRSetRange( crossrefId , ref.textRange )");
    trace.Check(L_LCRSetURL(id, ref.url.c_str()), "L_LCRSetURL( crossrefId , ref.url.c_str() )");
    trace.Check(L_LCRSetObjectId(id, ref.objId), "L_LCRSetObjectId( crossrefId , ref.objId )");
    closeCrossRef();
    crossRefClosed = true;
    closePara();
  } catch (...) {
    // The paragraph is closed first, as on the way out; a failing close is reported and passed on in place of the
    // first failure.
    closePara();
    if (!crossRefClosed) closeCrossRef();
    throw;
  }
}
