// A call that fails says so, and a call that answers Ok logs no failure but those that the document formatter logs
// and passes over where its record of a page predates a change it has not been told of.

#include "DocumentSweep.h"

namespace sweep {

namespace {

// The lines with which those steps report that they passed over the page or the object.
constexpr std::string_view kStepsStoppedByAnEditedPage[] = {
    "DFormat/DFFormatter: ApplyHeaderFooterLayout : Dorvu Error - Unable to put a HeaderFooter to Dorvu error "
    "(StoreError)",
    "DFormat/DFFormatter: WARNING: Dorvu Error - Unable to put a HeaderFooter to Dorvu error",
    "DFormat/DFFormatter: CDocFormatter::CreateDocHeaderFooter : Dorvu Error - Unable to put a HeaderFooter to Dorvu "
    "error (StoreError)",
    "DFormat/DFFormatter: CDocFormatter::ApplyAreaModifications : Internal Error in "
    "CDocFormatter::ApplyAreaModification (StoreError)",
    "DFormat/DFFormatter: WARNING: Internal Error in CDocFormatter::ApplyAreaModification",
    "DFormat/DFFormatter: CDocFormatter::SetParentGroup : Internal Error - Unable to set the parent group's type "
    "(StoreError)",
    "DFormat/DFFormatter: WARNING: Internal Error - Unable to set the parent group's type",
};

// Where the formatter's record of a page formatted again outside a section still names the page's deleted article, the
// logical document logs its insertion and goes on: the store holds the page's new article, and no other.
constexpr std::string_view kFailureOnAPageFormattedAgain =
    "../Nupa/NupaLogDoc: L_DDInsertLArticle(m_ownID, prevArticleId, articleId)";

// What the formatter's record of a page gave the step that logged a failure without an object: the header step opens
// the page's body group, the style selection the paragraphs it read there, and the header step walks up from those,
// from the paragraphs that it files in groups and, to find the article for a group that the page lacks, from the
// page's other header, body or footer group.
std::vector<LS_OBJID> NamesMetBy(std::string_view failure, const CPageInfo& record) {
  if (failure == kBodyGroupDoesNotOpen) return {record.m_bodygroup};
  std::vector<LS_OBJID> names;
  if (IsAmong(failure, kFailuresOnALeavingPage)) {
    for (const DFParaInfo& paragraph : record.m_headerstore) names.push_back(paragraph.id);
    for (const DFParaInfo& paragraph : record.m_footerstore) names.push_back(paragraph.id);
    return names;
  }
  for (const DFParaInfo& paragraph : record.m_tempparas) names.push_back(paragraph.id);
  if (failure == kWalkUpFromAParagraphFailed) {
    for (const auto& [paragraph, group] : record.m_parasToGroup) names.push_back(paragraph);
    names.insert(names.end(), {record.m_headergroup, record.m_bodygroup, record.m_footergroup});
  }
  return names;
}

}  // namespace

bool IsAmong(std::string_view text, std::span<const std::string_view> texts) {
  return std::ranges::find(texts, text) != texts.end();
}

// The pages whose record in the document's kept formatter files a header or footer paragraph in a group that is not
// its parent in the store.
std::set<LS_OBJID> PagesFilingAParagraphAboveItsParent(LS_OBJID storage) {
  std::set<LS_OBJID> pages;
  const CDocFormatters* registry = DocFormatterRegistry();
  const DocFormatterEntry entry = registry ? registry->FindDocFormatter(storage.sectionId) : DocFormatterEntry{};
  if (!entry) return pages;
  for (const auto& [page, record] : entry.formatter->m_pageMap) {
    const auto isFiledAbove = [&](const DFParaInfo& paragraph) {
      const auto group = record.m_parasToGroup.find(paragraph.id);
      LS_OBJID parent;
      return group != record.m_parasToGroup.end() && L_LOGetParentId(paragraph.id, &parent) == RECERR::Ok &&
             parent != group->second;
    };
    if (std::ranges::any_of(record.m_headerstore, isFiledAbove) ||
        std::ranges::any_of(record.m_footerstore, isFiledAbove)) {
      pages.insert(page);
    }
  }
  return pages;
}

// The pages whose record in the document's kept formatter names an object that the failure can have met, and that is
// gone from the store.
std::set<LS_OBJID> PagesWhereARecordMeetsAGoneObject(LS_OBJID storage, std::string_view failure) {
  std::set<LS_OBJID> pages;
  const CDocFormatters* registry = DocFormatterRegistry();
  const DocFormatterEntry entry = registry ? registry->FindDocFormatter(storage.sectionId) : DocFormatterEntry{};
  if (!entry) return pages;
  const auto gone = [](LS_OBJID id) { return id && L_GetObjType(id) == L_OT_NONE; };
  for (const auto& [page, record] : entry.formatter->m_pageMap) {
    if (std::ranges::any_of(NamesMetBy(failure, record), gone)) pages.insert(page);
  }
  return pages;
}

bool DocumentSweep::Expect(const char* call, RECERR result, const FailureLog& log) {
  if (Failed(result)) {
    Find(StrFormat("fails: %s %s", call, CodeName(result)), log.failures.empty() ? "" : log.failures.front());
    return false;
  }
  if (!log.failures.empty() && !IsOfAChangeNotTakenUp(log)) {
    Find(StrFormat("answers Ok and logs a failure: %s", call), log.failures.front());
  }
  return true;
}

bool DocumentSweep::IsOfAChangeNotTakenUp(const FailureLog& log) const {
  const auto isExpected = [&](const LoggedFailure& failure) {
    if (IsAmong(failure.text, kStepsStoppedByAnEditedPage)) return !m_editedPages.empty();
    if (IsAmong(failure.text, kFailuresOnALeavingPage)) {
      return m_leavingPage &&
             (failure.pagesFilingAParagraphAbove.contains(m_leavingPage) ||
              (m_editedPages.contains(m_leavingPage) && failure.pagesOfGoneObjects.contains(m_leavingPage)));
    }
    if (failure.code != RECERR::InvalidObject) return false;
    if (failure.text == kFailureOnAPageFormattedAgain) return !m_formattedUnseen.empty();
    if (!IsAmong(failure.text, kFailuresOnAnEditedPage)) return false;
    if (failure.object) return m_editedPages.contains(PageOfObject(failure.object));
    return std::ranges::any_of(failure.pagesOfGoneObjects, [&](LS_OBJID page) { return m_editedPages.contains(page); });
  };
  return std::ranges::all_of(log.records, isExpected);
}

}  // namespace sweep
