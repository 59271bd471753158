// The document after stored logical pages have gone: pages formatted again in place, with or without a section, and a
// page removed while the document keeps a formatter between calls.
#include <gmock/gmock.h>

#include <algorithm>

#include "Nupa/base/StoreCall.h"
#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Texts = std::vector<std::string>;

constexpr int kSid = 0;
constexpr char kRunningTitle[] = "Annual report of the harbour board";
constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo", "Pilots"};

// "H 1 2 4": a stored document header or footer, with the positions of the pages that it names.
Texts HdrFooters(const TestDocument& document) {
  const from_store::Ids pages = from_store::Pages(document.Storage());
  Texts lines;
  for (const TypedObjId& object :
       StoreChildren(document.Document(), L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE kind = L_HDRFOO_HEADER;
    L_DHFGetType(object.id, &kind);
    std::string line = kind == L_HDRFOO_HEADER ? "H" : "F";
    for (const TypedObjId& page : StoreChildren(object.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      line += StrFormat(" %d", std::ranges::find(pages, page.id.pageId, &LS_OBJID::pageId) - pages.begin() + 1);
    }
    lines.push_back(line);
  }
  std::ranges::sort(lines);
  return lines;
}

// What the virtual page holds of them.
Texts VirtualPageTexts(const TestDocument& document) {
  LS_OBJID page;
  L_SGetVirtualPage(document.Storage(), &page);
  return FormattedPage(page).Texts();
}

// The document paragraph styles in the store.
from_store::Ids ParaStyles(const TestDocument& document) {
  from_store::Ids styles;
  for (const TypedObjId& style : StoreChildren(document.Document(), L_DDInitDParaStyleIterator, L_DDNextDParaStyleId)) {
    styles.push_back(style.id);
  }
  return styles;
}

RECERR Pass(const TestDocument& document) { return DocFormatter(kSid, document.Storage(), nullptr, nullptr); }

class PageGone : public testing::Test {
 protected:
  PageGone() {
    for (int i = 0; i < 4; ++i) {
      PageBuilder page = PageBuilder().Seed(i + 1);
      page.Label({1440, 720}, kRunningTitle);
      page.Text({1440, 1800, 10800, 13600}, kOpenings[i]);
      page.Label({5800, 14800}, StrFormat("Page %d", 11 + i));
      document.Add(page);
    }
  }

  RECERR FormatAgain(size_t index) { return document.Formatter().FormatPageInPlace(document.Page(index).Id()); }

  const ScopedSetting mode{"Formatter.df.mode", "4"};
  TestDocument document;
};

TEST_F(PageGone, PagesFormattedAgainGetTheHeadersAndFootersOfOnePass) {
  ASSERT_EQ(Pass(document), RECERR::Ok);
  const Texts once = HdrFooters(document);
  ASSERT_THAT(once, ElementsAre("F 1 2 3 4", "H 1 2 3 4"));
  const Texts shown = VirtualPageTexts(document);

  const LogCapture log;
  for (size_t i = 0; i < 4; ++i) ASSERT_EQ(FormatAgain(i), RECERR::Ok);
  EXPECT_EQ(Pass(document), RECERR::Ok);
  EXPECT_EQ(HdrFooters(document), once);
  EXPECT_THAT(VirtualPageTexts(document), UnorderedElementsAreArray(shown));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(PageGone, InASectionAPageFormattedAgainLeavesTheDocumentNothingToReportWhenItIsUpdated) {
  ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_THAT(HdrFooters(document), ElementsAre("F 1 2 3 4", "H 1 2 3 4"));

  const LogCapture log;
  ASSERT_EQ(FormatAgain(1), RECERR::Ok);
  EXPECT_EQ(UpdatePage(kSid, document.Storage(), document.Page(1).Id(), nullptr, nullptr, nullptr, 0), RECERR::Ok);
  EXPECT_THAT(log.errors, IsEmpty());
  // One header and one footer, neither without a page.
  EXPECT_THAT(HdrFooters(document), ElementsAre(testing::StartsWith("F "), testing::StartsWith("H ")));
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

// Without a run of its own, an updated page waits for the section's next run, which gives it its header and footer
// back.
TEST_F(PageGone, InASectionAnUpdatedPageGetsItsHeaderAndFooterBackFromTheNextRun) {
  ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const Texts started = HdrFooters(document);
  ASSERT_THAT(started, ElementsAre("F 1 2 3 4", "H 1 2 3 4"));

  EXPECT_EQ(UpdatePage(kSid, document.Storage(), document.Page(1).Id(), nullptr, nullptr, nullptr, 0), RECERR::Ok);
  EXPECT_EQ(UpdatePage(kSid, document.Storage(), L_NULL_ID, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  EXPECT_EQ(HdrFooters(document), started);
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

// "2 F" for each document header or footer group that a page shows.
Texts ShownGroups(const TestDocument& document) {
  Texts lines;
  const from_store::Ids pages = from_store::Pages(document.Storage());
  for (size_t i = 0; i < pages.size(); ++i) {
    for (const auto& [type, label] : {std::pair{L_GT_DOC_HEADER, "H"}, std::pair{L_GT_DOC_FOOTER, "F"}}) {
      for (size_t n = FormattedPage(pages[i]).Groups(type).size(); n > 0; --n) {
        lines.push_back(StrFormat("%d %s", i + 1, label));
      }
    }
  }
  return lines;
}

// In the whole-document mode (the default), a page given to UpdatePage is only read: the pages formatted again show
// no header or footer until a run formats them, which an UpdatePage without a page or a pass after the section is.
TEST_F(PageGone, PagesFormattedAgainAndUpdatedOneByOneShowTheirHeadersAndFootersAfterTheNextRun) {
  ASSERT_EQ(Pass(document), RECERR::Ok);
  const Texts once = HdrFooters(document);
  const Texts shown = ShownGroups(document);
  ASSERT_THAT(shown, testing::SizeIs(8));

  for (const bool runInTheSection : {true, false}) {
    SCOPED_TRACE(runInTheSection ? "a run in the section" : "a pass after it");
    const LogCapture log;
    ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_EQ(FormatAgain(i), RECERR::Ok);
      ASSERT_EQ(UpdatePage(kSid, document.Storage(), document.Page(i).Id(), nullptr, nullptr, nullptr, 0), RECERR::Ok);
    }
    EXPECT_THAT(ShownGroups(document), IsEmpty());
    if (runInTheSection) {
      ASSERT_EQ(UpdatePage(kSid, document.Storage(), L_NULL_ID, nullptr, nullptr, nullptr, 0), RECERR::Ok);
      EXPECT_EQ(ShownGroups(document), shown);
    }
    ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
    if (!runInTheSection) {
      EXPECT_THAT(ShownGroups(document), IsEmpty());
      ASSERT_EQ(Pass(document), RECERR::Ok);
    }
    EXPECT_EQ(ShownGroups(document), shown);
    EXPECT_EQ(HdrFooters(document), once);
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// A section whose start failed on the store stays open, and the calls that follow work on it.
TEST_F(PageGone, AfterAStartThatFailedTheSectionGoesOnAndEndsOnce) {
  ASSERT_EQ(Pass(document), RECERR::Ok);
  const from_store::Ids styles = ParaStyles(document);
  ASSERT_THAT(styles, testing::Not(IsEmpty()));
  {
    const OnRecord failure("CDocFormatter::Format : Start", [&] {
      for (const LS_OBJID style : styles) L_DPSDeleteDParaStyle(style);
    });
    ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::StoreError);
  }

  const from_store::Ids pages = from_store::Pages(document.Storage());
  EXPECT_EQ(MovePage(kSid, document.Storage(), pages[0], pages[1], nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(from_store::Pages(document.Storage()).at(1), pages[0]);
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::FormatterFailed);
}

// The document's articles, and those of its pages in page order, which they must be.
from_store::Ids DocumentArticles(const TestDocument& document) {
  from_store::Ids articles;
  for (const TypedObjId& article : StoreChildren(document.Document(), L_DDInitLArticleIterator, L_DDNextLArticleId)) {
    articles.push_back(article.id);
  }
  return articles;
}

from_store::Ids PageArticles(const TestDocument& document) {
  from_store::Ids articles;
  for (const LS_OBJID page : from_store::Pages(document.Storage())) {
    for (const LS_OBJID article : from_store::Articles(page)) articles.push_back(article);
  }
  return articles;
}

// Until a call reads it anew, the formatter that the document keeps lists the articles that a page had before it was
// formatted again. A page added behind it leaves the pages that follow their place among the document's articles.
TEST_F(PageGone, APageAddedBehindAPageFormattedAgainLeavesEveryPageItsArticles) {
  ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(DocumentArticles(document), PageArticles(document));

  ASSERT_EQ(FormatAgain(0), RECERR::Ok);
  LS_OBJID added;
  const LS_OBJID formatted = document.Page(0).Id();
  EXPECT_EQ(AddPageToStorage(kSid, document.Storage(), u"", formatted, &added, nullptr, nullptr, nullptr, 0),
            RECERR::Ok);
  EXPECT_EQ(from_store::Pages(document.Storage()).at(1), added);
  EXPECT_EQ(DocumentArticles(document), PageArticles(document));
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

std::vector<CPage> Sample(const char* name) { return LoadHocrFile(SourceTree() / "samples" / name); }

// Every page formatted again, each taken up by the section at once.
TEST(PageGoneInASection, PagesFormattedAgainAreTakenUpWithoutInternalErrors) {
  const ScopedSetting mode("Formatter.df.mode", "47");
  for (const char* sample : {"letter.hocr", "newsletter.hocr", "report.hocr"}) {
    TestDocument document;
    for (CPage& page : Sample(sample)) document.Add(std::move(page));
    const LS_OBJID storage = document.Storage();
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);

    const LogCapture log;
    for (const LS_OBJID page : from_store::Pages(storage)) {
      EXPECT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok) << sample;
      EXPECT_EQ(UpdatePage(kSid, storage, page, nullptr, nullptr, nullptr, 0), RECERR::Ok) << sample;
    }
    EXPECT_THAT(log.errors, IsEmpty()) << sample;
    EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
  }
}

// While a page is formatted again, the formatter that the document keeps reads it and takes it off its headers and
// footers. The last page of a running header is compared only with the pages before it, so they must take part in the
// run that takes the page up: else it keeps no header or footer, and no later run looks for them again.
TEST(PageGoneInASection, PagesFormattedAgainKeepTheHeadersAndFootersOfOnePass) {
  using TakeUp = RECERR (*)(LS_OBJID storage, LS_OBJID page);
  const struct {
    const char* wholeDocument;
    TakeUp takeUp;
  } ways[] = {
      {"false",
       [](LS_OBJID storage, LS_OBJID page) { return UpdatePage(kSid, storage, page, nullptr, nullptr, nullptr, 0); }},
      {"true",
       [](LS_OBJID storage, LS_OBJID page) {
         const DF_TUpdatePageStruct listed{page, 47};
         return UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, &listed, 1);
       }},
  };
  const ScopedSetting mode("Formatter.df.mode", "47");
  for (const auto& way : ways) {
    const ScopedSetting wholeDocument("Formatter.df.nonincrementalMode", way.wholeDocument);
    TestDocument document;
    for (const char* sample : {"report.hocr", "letter.hocr"}) {
      for (CPage& page : Sample(sample)) document.Add(std::move(page));
    }
    const LS_OBJID storage = document.Storage();
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    const Texts once = HdrFooters(document);
    ASSERT_THAT(once, ElementsAre("F 1 2 3", "H 1 2 3"));

    for (const LS_OBJID page : from_store::Pages(storage)) {
      ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
      ASSERT_EQ(way.takeUp(storage, page), RECERR::Ok);
      EXPECT_EQ(HdrFooters(document), once) << "whole document " << way.wholeDocument << ", page " << page.pageId;
    }
    EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(Pass(document), RECERR::Ok);
    EXPECT_EQ(HdrFooters(document), once) << "whole document " << way.wholeDocument;
  }
}

// Formatted into a page of another document, a page is read again too, and is taken off its headers and footers.
TEST(PageGoneInASection, APageFormattedIntoAnotherKeepsTheHeadersAndFootersOfOnePass) {
  const ScopedSetting mode("Formatter.df.mode", "47");
  TestDocument document;
  for (const char* sample : {"report.hocr", "letter.hocr"}) {
    for (CPage& page : Sample(sample)) document.Add(std::move(page));
  }
  TestDocument other;
  for (CPage& page : Sample("letter.hocr")) other.Add(std::move(page));
  const LS_OBJID storage = document.Storage();
  ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
  const Texts once = HdrFooters(document);
  ASSERT_THAT(once, ElementsAre("F 1 2 3", "H 1 2 3"));

  for (const LS_OBJID page : from_store::Pages(storage)) {
    ASSERT_EQ(document.Formatter().FormatPage(page, from_store::Pages(other.Storage())[0]), RECERR::Ok);
    ASSERT_EQ(UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    EXPECT_EQ(HdrFooters(document), once) << "page " << page.pageId;
  }
  EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
}

// The first incremental call makes a formatter that the document keeps; a pass of its own then saves new styles,
// headers and footers over the ones that formatter knew.
TEST(KeptFormatter, AfterAPassOfItsOwnTheSectionStartsAndTheDocumentStaysWhole) {
  using Change = RECERR (*)(LS_OBJID storage, const from_store::Ids& pages);
  const Change changes[] = {
      [](LS_OBJID storage, const from_store::Ids& pages) {
        return RemovePageFromStorage(kSid, storage, pages[2], nullptr, nullptr, nullptr, 0);
      },
      [](LS_OBJID storage, const from_store::Ids& pages) {
        return MovePage(kSid, storage, pages[2], L_NULL_ID, nullptr, nullptr);
      },
      [](LS_OBJID storage, const from_store::Ids& pages) {
        return ChangePageOrder(kSid, storage, pages[1], pages[2], nullptr, nullptr);
      },
  };
  const ScopedSetting mode("Formatter.df.mode", "47");
  for (const Change change : changes) {
    TestDocument document;
    for (CPage& page : Sample("report.hocr")) document.Add(std::move(page));
    const LS_OBJID storage = document.Storage();
    const LogCapture log;
    ASSERT_EQ(change(storage, from_store::Pages(storage)), RECERR::Ok);
    ASSERT_EQ(Pass(document), RECERR::Ok);

    EXPECT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    const from_store::Ids pages = from_store::Pages(storage);
    EXPECT_EQ(document.Formatter().FormatPageInPlace(pages[0]), RECERR::Ok);
    EXPECT_EQ(MovePage(kSid, storage, pages[0], pages[1], nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(from_store::Pages(storage).at(1), pages[0]);
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::FormatterFailed);
  }
}

// The character styles that the paragraph styles name.
from_store::Ids NamedCharStyles(const TestDocument& document) {
  from_store::Ids named;
  for (const LS_OBJID style : ParaStyles(document)) {
    LS_OBJID charStyle;
    if (L_DPSGetDCharStyle(style, &charStyle) == RECERR::Ok && charStyle) named.push_back(charStyle);
  }
  return named;
}

// The pass that follows the removal of the first page folds the styles of the pages that are left, one into another
// and that one into a third; every paragraph style still names a character style that opens, and the next pass reads
// them all without a failure.
TEST(PageGoneOutsideASection, ThePassLeavesEveryParagraphStyleACharacterStyleThatOpens) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  document.Add(std::move(Sample("letter.hocr").at(0)));
  for (int i = 0; i < 2; ++i) document.Add(std::move(Sample("report.hocr").at(2)));
  const LS_OBJID storage = document.Storage();
  ASSERT_EQ(RemovePageFromStorage(kSid, storage, from_store::Pages(storage)[0], nullptr, nullptr, nullptr, 0),
            RECERR::Ok);

  const LogCapture log;
  ASSERT_EQ(Pass(document), RECERR::Ok);
  const from_store::Ids named = NamedCharStyles(document);
  ASSERT_THAT(named, testing::Not(IsEmpty()));
  for (const LS_OBJID charStyle : named) {
    EXPECT_EQ(L_DCSOpenDCharStyle(charStyle), RECERR::Ok) << charStyle.localId;
    L_DCSCloseDCharStyle(charStyle);
  }
  EXPECT_EQ(Pass(document), RECERR::Ok);
  EXPECT_THAT(log.errors, IsEmpty());
}

// After a move, a page formatted again between two passes: the second pass reads the character styles that the first
// one left without a failure.
TEST(PageMovedOutsideASection, APassAfterAPageIsFormattedAgainFindsEveryStyleThatThePassBeforeLeft) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  for (const size_t page : {2, 0, 2}) document.Add(std::move(Sample("report.hocr").at(page)));
  const LS_OBJID storage = document.Storage();
  const from_store::Ids pages = from_store::Pages(storage);
  const LogCapture log;
  ASSERT_EQ(MovePage(kSid, storage, pages[2], pages[0], nullptr, nullptr), RECERR::Ok);

  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(document.Formatter().FormatPageInPlace(pages[0]), RECERR::Ok);
    EXPECT_EQ(Pass(document), RECERR::Ok);
  }
  EXPECT_THAT(log.errors, IsEmpty());
}

// The paragraph attributes of the document whose paragraph style does not open.
std::vector<int> AttributesOfLostStyles(const TestDocument& document) {
  std::vector<int> lost;
  for (const TypedObjId& attribute :
       StoreChildren(document.Document(), L_DDInitDParaAttrIterator, L_DDNextDParaAttrId)) {
    LS_OBJID style;
    if (L_DPGetDParaStyleId(attribute.id, &style) != RECERR::Ok || !style) continue;
    if (L_DPSOpenDParaStyle(style) == RECERR::Ok) {
      L_DPSCloseDParaStyle(style);
    } else {
      lost.push_back(attribute.id.localId);
    }
  }
  return lost;
}

// A page formatted again keeps the attributes that its paragraphs had, and a page removed later takes the last page
// style that was tied to their document style: the style stays while they name it.
TEST(PageGoneOutsideASection, AParagraphStyleThatAnAttributeNamesStaysInTheStore) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  document.Add(std::move(Sample("newsletter.hocr").at(0)));
  for (int i = 0; i < 2; ++i) document.Add(std::move(Sample("report.hocr").at(2)));
  const LS_OBJID storage = document.Storage();
  const auto page = [&](size_t index) { return from_store::Pages(storage).at(index); };
  const auto remove = [&](size_t index) {
    return RemovePageFromStorage(kSid, storage, page(index), nullptr, nullptr, nullptr, 0);
  };

  ASSERT_EQ(remove(1), RECERR::Ok);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page(0)), RECERR::Ok);
  ASSERT_EQ(MovePage(kSid, storage, page(1), L_NULL_ID, nullptr, nullptr), RECERR::Ok);
  LS_OBJID copy;
  ASSERT_EQ(AddPageToStorage(kSid, storage, u"", page(0), &copy, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  ASSERT_EQ(document.Formatter().FormatPage(page(0), copy), RECERR::Ok);
  for (const size_t index : {1, 0}) {
    ASSERT_EQ(remove(index), RECERR::Ok);
    EXPECT_THAT(AttributesOfLostStyles(document), IsEmpty());
  }
}

}  // namespace
