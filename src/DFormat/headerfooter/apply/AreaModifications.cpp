/*
 * Keeps one position record per page until the areas are fitted, then works from that record.
 * Header and footer areas are grown to their bands, body areas that straddle a band's edge are cut
 * there, and the top-level objects around the cut areas are shrunk. Registering has to come first,
 * under the id that the page holds in m_pageheaderId.
 */
#include "DFormat/headerfooter/apply/AreaModifications.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/ReshapeArea.h"
#include "DFormat/headerfooter/apply/ZoneRects.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/ShrinkContainer.h"
#include "dorvu/Area.h"

namespace {

// The lines between which the body is to lie.
struct BodyLimits {
  std::optional<int32_t> top;
  std::optional<int32_t> bottom;
};

// Strict on both sides: a box from 100 to 200 crosses a line at 150, but not one at 100 or 200, so
// a cut never leaves an empty or inverted box.
bool Crosses(const tagRECT& box, std::optional<int32_t> line) { return line && box.top < *line && *line < box.bottom; }

// True when the area has changed.
bool ClipBodyArea(LS_OBJID areaId, const BodyLimits& limits) {
  _LS_SHAPE fromStore;
  L_LAGetShape(areaId, &fromStore);
  tagRECT box = fromStore.boundingRect;
  if (Crosses(box, limits.top)) box.top = *limits.top;
  if (Crosses(box, limits.bottom)) box.bottom = *limits.bottom;

  uint32_t flags = 0;
  L_LAGetFlags(areaId, &flags);
  // An area flagged for line numbers keeps its shape even where it crosses a limit, and its
  // container is then not shrunk on its account.
  if (box == fromStore.boundingRect || (flags & L_AF_LINE_NUMBERS)) return false;
  QPRZ_Shape shape(box);
  ReshapeArea(areaId, shape, {.keepOutline = true});
  return true;
}

void FitAreasToBands(const CPageInfo& page, const PagePositionRecord& record) {
  PageZoneRects rects = CollectZoneRects(page);
  const tagRECT content = record.contentShape.GetBoundRectangle();
  BodyLimits limits;
  // A band that touches or overlaps the content sets no limit, so the body stays uncut on that
  // side.
  if (record.HasContent() && record.HasHeader() && record.headerRect.bottom < content.top) {
    GrowAreasToBounds(rects.header.areas, record.headerRect, true);
    limits.top = record.headerRect.bottom;
  }
  if (record.HasContent() && record.HasFooter() && record.footerRect.top > content.bottom) {
    GrowAreasToBounds(rects.footer.areas, record.footerRect, true);
    limits.bottom = record.footerRect.top;
  }
  if (!limits.top && !limits.bottom) return;

  // A set, so that a container with several cut areas is shrunk once, after the last cut.
  std::set<LS_OBJID> containers;
  for (const auto& [rect, areaId] : rects.other.areas) {
    if (areaId && ClipBodyArea(areaId, limits)) containers.insert(FindTopLevelObject(areaId));
  }
  for (const LS_OBJID container : containers) {
    QPRZ_Shape shape;
    ShrinkContainer(container, shape);
  }
}

}  // namespace

void RegisterAreaModification(CDocFormatter& formatter, LS_OBJID pageId, const PagePositionRecord& record) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RegisterAreaModification");
  // A later record for the same page replaces the earlier one.
  formatter.m_areaModifications.insert_or_assign(pageId, record);
}

void ApplyAreaModifications(CDocFormatter& formatter, CPageInfo& page) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::ApplyAreaModifications");
  trace.OmitEnd();
  const auto record = formatter.m_areaModifications.find(page.m_pageheaderId);
  if (record == formatter.m_areaModifications.end()) return;
  trace.Guard(DFFailureTexts("Internal Error in CDocFormatter::ApplyAreaModification"),
              [&] { FitAreasToBands(page, record->second); });
}
