/*
 * Derives a page's column rectangles, text rectangle and main alignment from the record that the
 * readers have filled. BuildColumnInfo measures from the inside out: paragraphs grow the content
 * box of their column, columns that of their multi-column, and the multi-columns' own shapes make
 * the first text rectangle. FillDFData must run after it, since it may replace or widen that
 * rectangle by the margins and the zone box.
 */
#include "DFormat/reader/DerivedPageData.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/structure/ObjectShape.h"
#include "dorvu/Area.h"
#include "dorvu/Column.h"
#include "dorvu/MultiColumn.h"

namespace {

// A failure leaves the area open, as it leaves what the area added so far: the store only counts the opens.
void GrowByAreaContent(const DFTrace& trace, LS_OBJID areaId, tagRECT& box) {
  CheckedOpen area(trace, areaId, L_LAOpenLArea, L_LACloseLArea, "L_LAOpenLArea(*aIt)",
                   CheckedOpen::OnFailure::LeaveOpen);
  ForEachChild(trace, areaId, L_LAInitLParlikeIterator, "L_LAInitLParlikeIterator(*aIt , NULL , L_FALSE )",
               L_LANextLParlikeId, "L_LANextLParlikeId( *aIt , &objId , &objType , NULL )", [&](TypedObjId child) {
                 _LS_SHAPE shape;
                 GetObjectShape(child.id, child.type, &shape);
                 box = Union(box, shape.boundingRect);
               });
  area.Close("L_LACloseLArea(*aIt)");
}

void MeasureColumn(const DFTrace& trace, ColumnRecord& column) {
  column.contentRect = kAbsentBox;
  _LS_SHAPE shape;
  trace.Check(L_LCOLGetShape(column.objId, &shape), "L_LCOLGetShape( cIt->objId , &shape )");
  column.shapeRect = shape.boundingRect;
  for (const LS_OBJID areaId : column.areas) {
    // The guard stands around each area and not around the loop, so failures are dealt with area
    // by area.
    trace.Guard(DFFailureTexts("Area error"), [&] { GrowByAreaContent(trace, areaId, column.contentRect); });
  }
}

void MeasureMultiColumn(const DFTrace& trace, MColumnRecord& multiColumn) {
  multiColumn.contentRect = kAbsentBox;
  _LS_SHAPE shape;
  trace.Check(L_LMCOLGetShape(multiColumn.objId, &shape), "L_LMCOLGetShape( it->objId , &shape )");
  multiColumn.shapeRect = shape.boundingRect;
  for (ColumnRecord& column : multiColumn.columns) {
    MeasureColumn(trace, column);
    multiColumn.contentRect = Union(multiColumn.contentRect, column.contentRect);
  }
}

// A tie goes to the larger code.
_LE_ALIGNMENT DominantAlignment(const DFParaInfoMap& paras) {
  std::map<_LE_ALIGNMENT, int> counts;
  for (const DFParaInfo& para : paras) {
    if (para.alignment != L_ALIGN_NOSET) ++counts[para.alignment];
  }
  // The first of equal maxima is returned, so the codes are walked from the largest down: if codes
  // 1 and 2 both occur 3 times, 2 is met first and stays. With no alignment set at all the map is
  // empty.
  const auto best = std::max_element(counts.rbegin(), counts.rend(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return best == counts.rend() ? L_ALIGN_NOSET : best->first;
}

}  // namespace

void BuildColumnInfo(CPageInfo& page) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::BuildColumnInfo");
  page.m_textRect = kAbsentBox;
  for (MColumnRecord& multiColumn : page.m_mcolumns) {
    MeasureMultiColumn(trace, multiColumn);
    // A shape without a position has the unset marker as its left edge, which must not get into
    // the union.
    if (multiColumn.shapeRect.left != kUnsetRect.left) page.m_textRect = Union(page.m_textRect, multiColumn.shapeRect);
  }
}

void FillDFData(CDocFormatter& formatter, CPageInfo& page) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FillDFData");
  // The margin estimate takes the paragraphs' code as its hint: left keeps the near edge, right the far one.
  page.m_alignment = static_cast<MarginAlignment>(DominantAlignment(page.m_tempparas));

  const _LS_MARGIN& margin = page.m_margin;
  page.m_hasMargin = margin != _LS_MARGIN{};
  // A page of 600 by 800 with margins of 50 left, 40 top, 60 right and 70 bottom gives 50, 40,
  // 540, 730. Zones that reach into the margins then widen this.
  if (page.m_hasMargin) {
    page.m_textRect = {margin.left, margin.top, page.m_pagesize.width - margin.right,
                       page.m_pagesize.height - margin.bottom};
    if (page.m_zoneBox.left != kUnsetRect.left) page.m_textRect = Union(page.m_textRect, page.m_zoneBox);
  }
  // Without multi-columns the zone box wins, even over the margins.
  if (page.m_mcolumns.empty() && !page.m_zoneInfos.empty()) page.m_textRect = page.m_zoneBox;

  // WithdrawUses takes these uses back, so a page must be withdrawn before it is filled again.
  for (const int32_t language : page.m_languages) formatter.m_logDoc->AddLanguageUse(language);
}
