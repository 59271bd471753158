/*
 * Resets a page's logical page to the bare sheet and then applies the page size hint. StartLogPage
 * has to run first, because the hint is written to the page that it makes or finds.
 */
#include "core/logpage/StartLogPage.h"

#include "DFormat/hints/CFormatterHintMan.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"

Ref<NupaLogPage> StartLogPage(NupaPageHeader& header) {
  const Ref<NupaLogPage> page = header.GetOrCreateLogPage();
  page->m_PageSize = header.m_physPage->m_PageSize;
  // The page may exist already, so its old shape is dropped before the page rectangle is added.
  page->m_shape = {};
  page->m_shape.AddRect(PageRect(page->m_PageSize));
  page->m_Margin = {};
  return page;
}

void ApplyPageSizeHint(CFormatterHintMan& hintMan, NupaPageHeader& header) {
  hintMan.SetDocument(header.m_ownID);
  CHintList hints;
  hintMan.Dispatch(HintType::PageSizeMargin, header.m_ownID, hints);
  // The last hint in the list is the one used. With no hints, or a last one of another type, the
  // page keeps what StartLogPage gave it.
  const auto* hint = hints.empty() ? nullptr : dynamic_cast<const CPageSizeMarginHint*>(hints.rbegin()->get());
  if (!hint) return;
  header.m_logPage->m_Margin = hint->m_margin;
  header.m_logPage->m_logicalPageSize = hint->m_pageSize;
  header.m_logPage->m_displacement = hint->m_delta;
}
