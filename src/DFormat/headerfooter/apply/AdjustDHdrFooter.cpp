#include "DFormat/headerfooter/apply/AdjustDHdrFooter.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/ZoneRects.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/ParPicTables.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::AdjustDHdrFooter";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);

struct ShapeCalls {
  L_OBJTYPE type;
  RECERR (*get)(LS_OBJID, _LS_SHAPE*);
  RECERR (*set)(LS_OBJID, const _LS_SHAPE&);
  const char* getText;
  const char* setText;
};

constexpr ShapeCalls kShapeCalls[] = {
    {L_OT_LAREA, L_LAGetShape, L_LASetShape, "L_LAGetShape( areaId , &shape )", "L_LASetShape( areaId , shape )"},
    {L_OT_LPARA, L_LPGetShape, L_LPSetShape, "L_LPGetShape( paraId , &shape )", "L_LPSetShape( paraId , shape )"},
    {L_OT_LPICTURE, L_LPIGetShape, L_LPISetShape, "L_LPIGetShape( paraId , &shape )",
     "L_LPISetShape( paraId , shape )"},
    {L_OT_LTABLE, L_LTGetShape, L_LTSetShape, "L_LTGetShape( paraId , &shape )", "L_LTSetShape( paraId , shape )"}};

void MoveShape(NupaShape& shape, tagPOINT by) {
  shape.boundingRect = Translated(shape.boundingRect, by.x, by.y);
  for (tagRECT& rect : shape.rects) rect = Translated(rect, by.x, by.y);
}

void MoveShapeInStore(LS_OBJID id, tagPOINT by) {
  const auto calls = std::ranges::find(kShapeCalls, L_GetObjType(id), &ShapeCalls::type);
  if (calls == std::end(kShapeCalls)) return;
  _LS_SHAPE fromStore;
  kReporter.Check(calls->get(id, &fromStore), calls->getText);
  NupaShape shape(fromStore);
  MoveShape(shape, by);
  kReporter.Check(calls->set(id, shape.ToStore()), calls->setText);
}

tagRECT BandOf(const CDocFormatter& formatter, CPageInfo& page, const NupaDHdrFooter& hdrFooter) {
  PagePositionRecord record;
  const auto registered = formatter.m_areaModifications.find(page.m_pageheaderId);
  if (registered != formatter.m_areaModifications.end()) {
    record = registered->second;
  } else if (!CalcPageContentShape(page, record)) {
    record.headerRect = hdrFooter.Box();
  }
  return hdrFooter.m_hdrfooter == L_HDRFOO_HEADER ? record.headerRect : record.footerRect;
}

// The ideal sheet is known only once margins have been consolidated. Until then its height is 0, which would leave a
// footer's shapes counted from the top of the page while its content counts from the bottom: the page's own height
// stands in.
int32_t SheetHeight(const CPageInfo& page) {
  return page.m_idealpagesize.height > 0 ? page.m_idealpagesize.height : page.m_pagesize.height;
}

int32_t TallestSheet(const CDocFormatter& formatter, const CPageInfo& source, const TiedIds& pageIds) {
  int32_t height = SheetHeight(source);
  for (const LS_OBJID pageId : pageIds) {
    if (const CPageInfo* page = formatter.FindPage(pageId)) height = std::max(height, SheetHeight(*page));
  }
  return height;
}

// Areas of line numbers lie beside the body, and stay as they are.
std::set<LS_OBJID> FitAreas(const ObjIdPairList& members, const tagRECT& band) {
  std::set<LS_OBJID> areas;
  AreaRectMap byRect;
  for (const auto& [memberId, groupId] : members) {
    const LS_OBJID areaId = FindAncestorOfType(memberId, L_OT_LAREA);
    uint32_t flags = 0;
    kReporter.Check(L_LAGetFlags(areaId, &flags), "L_LAGetFlags( areaId , &flags )");
    if (flags & L_AF_LINE_NUMBERS) continue;
    areas.insert(areaId);
    _LS_SHAPE shape;
    kReporter.Check(L_LAGetShape(areaId, &shape), "L_LAGetShape( areaId , &shape )");
    byRect.try_emplace(shape.boundingRect, areaId);
  }
  GrowAreasToBounds(byRect, band, true);
  return areas;
}

}  // namespace

void AdjustDHdrFooter(CDocFormatter& formatter, LS_OBJID articleId, LS_OBJID pageId) {
  DFTrace trace(kDFFormatterSource, kOperation);
  trace.OmitEnd();
  CPageInfo* page = formatter.FindPage(pageId);
  const Ref<NupaDHdrFooter> hdrFooter = formatter.m_logDoc->GetDHdrFooterByArticle(articleId);
  if (!page || !hdrFooter) return;

  const tagRECT band = BandOf(formatter, *page, *hdrFooter);
  ObjIdPairList members;
  GetParPicTablesFromArticle(articleId, members);
  const std::set<LS_OBJID> areas = FitAreas(members, band);
  hdrFooter->m_shape = NupaShape(band);

  // A footer counts from the bottom of the sheet.
  const bool isHeader = hdrFooter->m_hdrfooter == L_HDRFOO_HEADER;
  const tagPOINT move{page->m_delta.x, isHeader ? 0 : -TallestSheet(formatter, *page, hdrFooter->m_pageIds)};
  if (move.x == 0 && move.y == 0) return;
  MoveShape(hdrFooter->m_shape, move);
  for (const LS_OBJID areaId : areas) MoveShapeInStore(areaId, move);
  for (const auto& [memberId, groupId] : members) MoveShapeInStore(memberId, move);
}
