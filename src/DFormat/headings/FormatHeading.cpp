/*
 * Runs the heading pass over a whole document. It checks that the pages are ready and that work is
 * left, feeds each page's paragraphs and pictures to a detector, splits paragraphs in which a
 * later heading begins, styles the headings and marks the pages done. The detector carries the
 * data from step to step: both the split and the styling read its heading list, so their order
 * matters. The page state written at the end keeps a later run from styling the same pages again.
 * The readiness test can also be asked without regard to headings.
 */
#include "DFormat/headings/FormatHeading.h"

#include <algorithm>
#include <map>

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headings/CHeadingDetector.h"
#include "DFormat/headings/HeadingTrace.h"
#include "DFormat/headings/SplitParas.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/structure/EndOnFailure.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Styles.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::FormatHeading";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);
constexpr uint32_t kProgressStepsPerPage = 2;

// Null when the document lists none.
const std::list<LS_OBJID>* ArticlesOf(const CLogDoc& logDoc, LS_OBJID pageId) {
  const auto articles = logDoc.m_pageArticles.find(pageId.pageId);
  return articles == logDoc.m_pageArticles.end() || articles->second.empty() ? nullptr : &articles->second;
}

// A page without page info is passed over, and one that fails the test for styles and text needs
// no articles; any other page without articles makes the whole document unready. Without the
// heading check, work counts as left from the start, so readiness alone decides. With it, one page
// not yet marked for headings is enough. A document without pages is not ready in either case.
bool ArePagesReady(const CDocFormatter& formatter, bool headingCheck) {
  const CLogDoc& logDoc = *formatter.m_logDoc;
  bool workLeft = !headingCheck;
  for (const LS_OBJID pageId : logDoc.m_pages) {
    const CPageInfo* page = formatter.FindPage(pageId);
    if (!page) continue;
    // Unless nonincremental mode is on, a single unformatted page holds back the whole pass, since
    // the detector takes the document in one go.
    if (!sts_DFNonincrementalModeEnabled && !page->HasState(L_PS_PAGE_FORMATTED)) return false;
    if (!page->HasState(L_PS_PAGE_STYLES | L_PS_HAS_TEXT)) continue;
    if (!ArticlesOf(logDoc, pageId)) return false;
    workLeft |= !page->HasState(L_PS_HEADINGS);
  }
  return workLeft && !logDoc.m_pages.empty();
}

void FeedDetector(CDocFormatter& formatter, CHeadingDetector& detector) {
  uint32_t pageNumber = 0;
  for (const LS_OBJID pageId : formatter.m_logDoc->m_pages) {
    // Counted for pages without articles too, so that the number stays the page's place in the
    // document: with articles on the first and third page alone, the detector gets 1 and 3.
    ++pageNumber;
    if (const std::list<LS_OBJID>* articles = ArticlesOf(*formatter.m_logDoc, pageId)) {
      HDObjRefList objects;
      for (const LS_OBJID articleId : *articles) HDGetParPicTablesFromArticle(articleId, objects);
      CHDPageInfo& page = detector.GetPageInfo(pageId.pageId, pageNumber);
      detector.AddObjectInfos(page, objects);
      page.FilterTOC();
    }
    // Reported for a page without articles as well, because the segment is sized by the page
    // count.
    ReportProgress(formatter.m_progress, 1);
  }
}

LS_OBJID FindLParaStyleByName(LS_OBJID logPageId, std::u16string_view name) {
  for (const TypedObjId& style : StoreChildren(logPageId, L_LPGInitLParaStyleIterator, L_LPGNextLParaStyleId)) {
    const OpenedObject opened(style.id, L_LPSOpenLParaStyle, L_LPSCloseLParaStyle);
    const char16_t* styleName = nullptr;
    L_LPSGetStyleName(style.id, &styleName);
    // Compared while the style is still open. The first style of that name wins.
    if (TextOrEmpty(styleName) == name) return style.id;
  }
  return L_NULL_ID;
}

// The lookup comes first so that a logical page gets one style per name, however many headings ask
// for it. A new style is named before its id goes out, as the next lookup finds it by that name
// alone.
LS_OBJID FindOrAddLParaStyle(LS_OBJID logPageId, const std::u16string& name) {
  if (const LS_OBJID found = FindLParaStyleByName(logPageId, name)) return found;
  const LS_OBJID styleId = kReporter.CheckId(L_LPGAddLParaStyle(logPageId), "lpsId=L_LPGAddLParaStyle(lpId)");
  CheckedOpen style(kReporter, styleId, L_LPSCloseLParaStyle);
  kReporter.Check(L_LPSSetStyleName(styleId, name.c_str()), "L_LPSSetStyleName( lpsId , headingStyleName)");
  style.Close("L_LPSCloseLParaStyle(lpsId)");
  return styleId;
}

// Keeps state between calls: SelectStyle replaces the page style and the document style together,
// while the title offset lasts over all pages. One object therefore serves the whole document, and
// pages fed in another order could get other heading numbers.
class HeadingStyler {
 public:
  explicit HeadingStyler(CLogDoc& logDoc) : m_logDoc(logDoc) {}

  // For the pages in document order, each with its headings by level.
  void StylePage(CPageInfo& page, const HeadingList& headings) {
    CheckedOpen logPage(kReporter, page.m_logicalPage, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage,
                        "L_LPGOpenLLogicalPage(lpId)");
    // Empty at the start of each page, so that the first heading selects a style. One carried over
    // would belong to another page's logical page.
    std::optional<int32_t> level;
    for (const CHDParaInfo* heading : headings) {
      if (heading->m_headingLevel != level) SelectStyle(page, *heading);
      level = heading->m_headingLevel;
      StyleParagraph(page, heading->m_objId);
    }
    logPage.Close("L_LPGCloseLLogicalPage(lpId)");
  }

 private:
  void SelectStyle(const CPageInfo& page, const CHDParaInfo& heading) {
    // Set before the name is built, and set rather than added, so a second title shifts nothing
    // further. Once a title was seen, level 2 becomes "Heading 1"; before that it is "Heading 2".
    if (heading.m_isTitle) m_titleOffset = 1;
    const std::u16string name =
        heading.m_isTitle ? u"Title" : WideFormat("Heading %d", heading.m_headingLevel - m_titleOffset);
    m_pageStyle = FindOrAddLParaStyle(page.m_logicalPage, name);
    const ParagraphStyle empty;
    m_docStyle = m_logDoc.FindOrAddDParaStyle(m_pageStyle, &empty, heading.m_isTitle ? DSS_Title : DSS_Heading, name);
  }

  // Ties the paragraph to both styles: to the page's directly, and to the document's through an
  // attribute made from the paragraph's present format. SelectStyle must have run for this page
  // before.
  void StyleParagraph(CPageInfo& page, LS_OBJID paraId) {
    CheckedOpen para(kReporter, paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara((*it)->m_objId)");
    kReporter.Check(L_LPSetLParaStyle(paraId, m_pageStyle), "L_LPSetLParaStyle((*it)->m_objId, lpsId)");
    _LS_PARAGRAPHFORMAT format;
    kReporter.Check(L_LPGetParFormat(paraId, &format, L_FALSE), "L_LPGetParFormat((*it)->m_objId, &paraFormat, FALSE)");
    const Ref<NupaDParaAttr> attribute = m_logDoc.AddDParaAttr(format, m_docStyle, 0);
    kReporter.Check(L_LPSetDParaAttrId(paraId, attribute->m_ownID),
                    "L_LPSetDParaAttrId((*it)->m_objId, dpaPtr->m_ownID )");
    para.Close("L_LPCloseLPara((*it)->m_objId)");
    // An attribute that the page already lists keeps its value.
    page.m_paraattrmap.try_emplace(attribute, 0);
  }

  CLogDoc& m_logDoc;
  int32_t m_titleOffset = 0;  // the level that the title takes is not counted
  LS_OBJID m_pageStyle;
  Ref<NupaDParaStyle> m_docStyle;
};

void StyleHeadings(CDocFormatter& formatter, const HeadingList& headings) {
  // A heading goes with the page that holds its paragraph, and the pages come in document order. The page field of a
  // paragraph's id is the page's place only while no page was moved, added or removed; taken as a place, it would
  // give the paragraph a style of another page's logical page.
  std::map<LS_OBJID, HeadingList> byPage;
  for (CHDParaInfo* heading : headings) byPage[PageOfObject(heading->m_objId)].push_back(heading);
  // Each level's style is looked up once on a page; the title's offset counts from the first title styled.
  for (auto& [pageId, own] : byPage) std::ranges::stable_sort(own, {}, &CHDParaInfo::m_headingLevel);

  HeadingStyler styler(*formatter.m_logDoc);
  for (CPageInfo* page : formatter.PagesInOrder()) {
    const auto own = byPage.find(page->m_pageheaderId);
    if (own != byPage.end() && !page->HasState(L_PS_HEADINGS)) styler.StylePage(*page, own->second);
  }
}

// Marks pages without headings too; otherwise the heading check would find work left on them at
// the next call.
void MarkPagesDone(CDocFormatter& formatter) {
  for (CPageInfo* page : formatter.PagesInOrder()) {
    if (page->HasState(L_PS_HEADINGS)) continue;
    page->m_pagestate |= L_PS_HEADINGS;
    page->WritePageState(formatter.PageList());
  }
}

}  // namespace

bool IsAllPagesProcessable(const CDocFormatter& formatter, bool headingCheck) {
  constexpr DFFailureTexts kFailures{"Dorvu Error - IsAllPagesProcessable error",
                                     "Internal Error - IsAllPagesProcessable error"};
  DFTrace trace(kDFFormatterSource, "CDocFormatter::IsAllPagesProcessable");
  // Stays false when the check breaks off, so a failure does not read as ready.
  bool ready = false;
  const auto check = [&] {
    ready = ArePagesReady(formatter, headingCheck);
    if (!ready) trace.OmitEnd();
  };
  EndOnFailure(trace, [&] { trace.GuardPass(kFailures, check); });
  return ready;
}

void FormatHeading(CDocFormatter& formatter) {
  DFTrace trace(kDFFormatterSource, kOperation);
  const auto pass = [&] {
    if (!IsAllPagesProcessable(formatter, true)) return trace.OmitEnd();
    DFStyleParams::Load();
    formatter.m_progress.OpenSegment(kProgressStepsPerPage * formatter.GetPageCount(),
                                     formatter.m_progressShares.headings);

    CHeadingDetector detector;
    FeedDetector(formatter, detector);
    detector.Detect();
    // Splitting can give a heading a paragraph of its own and thus a new id, so it comes before
    // the styling, which goes by that id. The pages are marked last: a failure that leaves the
    // pass earlier leaves them unmarked.
    SplitParas(formatter, detector);
    StyleHeadings(formatter, detector.m_headings);
    MarkPagesDone(formatter);
  };
  EndOnFailure(trace, [&] { trace.GuardPass(kHeadingFailures, pass); });
}
