#include "DFormat/hints/HintAgents.h"

#include "DFormat/geometry/PageSizeEstimate.h"
#include "DFormat/hints/CStyleHint.h"
#include "DFormat/logdoc/CLogDoc.h"

unsigned CPageSizeMarginAgent::ProcessMessage(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) {
  if (message != HintType::PageSizeMargin || !context) return 0;
  const PageRecordList own = context->GetPageRecord(page);
  if (own.empty()) return 0;
  const PageRecordList neighbours = context->GetNeighbourPageRecords(page, kComparedPages, false, kComparedPages);
  return ComputePageSizeMarginHint(*own.m_pages.front(), neighbours.m_pages, hints);
}

unsigned CPageSizeMarginAgent::GetMessageIds(std::set<HintType>& messages) const {
  messages.insert(HintType::PageSizeMargin);
  return 1;
}

unsigned CStyleAgent::ProcessMessage(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) {
  if (message != HintType::Style || !context) return 0;
  const auto document = context->GetDocInfo(page.sectionId);
  if (!document) return 0;
  CStyleHint hint;
  for (const auto& [key, style] : document->m_parastyle) hint.m_paraFormats.insert(key.paraFormat);
  for (const auto& [key, style] : document->m_charstyle) hint.m_charFormats.insert(key.charFormat);
  AddStyleHint(hints, hint);
  return 1;
}

void AddStyleHint(CHintList& hints, const CStyleHint& hint) { hints.insert(std::make_unique<CStyleHint>(hint)); }

unsigned CStyleAgent::GetMessageIds(std::set<HintType>& messages) const {
  messages.insert(HintType::Style);
  return 1;
}

unsigned RegisterHintAgents(CHintMan& manager) {
  static CStyleAgent styleAgent;
  static CPageSizeMarginAgent pageSizeAgent;
  manager.AddAgent(&styleAgent);
  manager.AddAgent(&pageSizeAgent);
  return 2;
}
