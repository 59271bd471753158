// Running headers and footers of a document whose pages are moved, swapped and removed.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "Nupa/base/StoreCall.h"
#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/Formatter.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ModelCheckLog.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::IsEmpty;
using Texts = std::vector<std::string>;

constexpr int kSid = 0;

std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(" \n") + 1); }

std::string TextOf(LS_OBJID paragraph) {
  std::string text;
  for (const from_store::Run& run : from_store::ReadRuns(paragraph)) text += run.text;
  return Trimmed(text);
}

std::string Joined(const Texts& texts) {
  std::string line;
  for (const std::string& text : texts) line += (line.empty() ? "" : " | ") + text;
  return line;
}

// The positions of the pages that a document header or footer is stored for.
std::set<long> StorePositions(LS_OBJID hdrFooter, const from_store::Ids& pages) {
  std::set<long> positions;
  for (const TypedObjId& page : StoreChildren(hdrFooter, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
    positions.insert(std::ranges::find(pages, page.id.pageId, &LS_OBJID::pageId) - pages.begin() + 1);
  }
  return positions;
}

// "H 3 4 5: text", with the positions of the pages that a document header or footer is stored for.
Texts DocumentHeaders(LS_OBJID storage) {
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  const from_store::Ids pages = from_store::Pages(storage);
  Texts lines;
  for (const TypedObjId& object : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE kind = L_HDRFOO_HEADER;
    LS_OBJID article;
    L_DHFGetType(object.id, &kind);
    L_DHFGetLArticleId(object.id, &article);
    const std::set<long> positions = StorePositions(object.id, pages);
    uint32_t where = 0;
    L_DHFGetWhereVisible(object.id, &where);
    std::string line = kind == L_HDRFOO_HEADER ? "H" : "F";
    if (!(where & L_WHERE_EVENPAGE)) line += " odd";
    if (!(where & L_WHERE_ODDPAGE)) line += " even";
    for (const long position : positions) line += StrFormat(" %d", position);
    Texts texts;
    for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA)) texts.push_back(TextOf(paragraph));
    lines.push_back(line + ": " + Joined(texts));
  }
  std::ranges::sort(lines);
  return lines;
}

// "2 H: text" for each page that carries a header or footer group.
Texts PageGroups(LS_OBJID storage) {
  Texts lines;
  const from_store::Ids pages = from_store::Pages(storage);
  for (size_t i = 0; i < pages.size(); ++i) {
    const FormattedPage page(pages[i]);
    for (const auto& [type, label] : {std::pair{L_GT_DOC_HEADER, "H"}, std::pair{L_GT_DOC_FOOTER, "F"}}) {
      for (const FormattedBlock& group : page.Groups(type)) {
        Texts texts;
        for (const LS_OBJID paragraph : from_store::Descendants(group.id, L_OT_LPARA))
          texts.push_back(TextOf(paragraph));
        lines.push_back(StrFormat("%d %s: ", i + 1, label) + Joined(texts));
      }
    }
  }
  return lines;
}

std::vector<CPage> SamplePages() {
  std::vector<CPage> pages;
  for (const char* file : {"letter", "newsletter", "report"}) {
    for (CPage& page : LoadHocrFile(SourceTree() / "samples" / (std::string(file) + ".hocr"))) {
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// The samples in this order, formatted as one document.
struct SampleDocument {
  explicit SampleDocument(const std::vector<size_t>& order) {
    std::vector<CPage> samples = SamplePages();
    for (const size_t index : order) document.Add(samples.at(index));
    EXPECT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  }
  LS_OBJID Storage() const { return document.Storage(); }

  TestDocument document;
};

class PageMoves : public testing::Test {
 protected:
  const ScopedSetting mode{"Formatter.df.mode", std::to_string(DFM_Essay)};
};

// A change of the samples' document, and the order of the samples that it leaves.
struct PageChange {
  const char* name;
  std::function<RECERR(LS_OBJID storage, const from_store::Ids& pages)> apply;
  std::vector<size_t> order;
};

const PageChange kChanges[] = {
    {"the last page moved behind the first",
     [](LS_OBJID storage, const from_store::Ids& p) { return MovePage(kSid, storage, p[4], p[0], nullptr, nullptr); },
     {0, 4, 1, 2, 3}},
    {"the first and the fourth page swapped",
     [](LS_OBJID storage, const from_store::Ids& p) {
       return ChangePageOrder(kSid, storage, p[0], p[3], nullptr, nullptr);
     },
     {3, 1, 2, 0, 4}},
    {"the report's second page moved first",
     [](LS_OBJID storage, const from_store::Ids& p) {
       return MovePage(kSid, storage, p[3], L_NULL_ID, nullptr, nullptr);
     },
     {3, 0, 1, 2, 4}},
    {"the report's middle page removed",
     [](LS_OBJID storage, const from_store::Ids& p) {
       return RemovePageFromStorage(kSid, storage, p[3], nullptr, nullptr, nullptr, 0);
     },
     {0, 1, 2, 4}},
    {"the first page removed",
     [](LS_OBJID storage, const from_store::Ids& p) {
       return RemovePageFromStorage(kSid, storage, p[0], nullptr, nullptr, nullptr, 0);
     },
     {1, 2, 3, 4}},
    {"a batch that removes the first page and moves the report's first page to the end",
     [](LS_OBJID storage, const from_store::Ids& p) {
       const DF_TCommand commands[] = {
           {.code = DF_CMD_REMOVE_PAGE, .onePage = {p[0], DFM_Essay}},
           {.code = DF_CMD_MOVE_PAGE, .twoPages = {p[2], p[4], DFM_Essay}},
       };
       return MultipleCommand(storage, commands, std::size(commands), nullptr, nullptr);
     },
     {1, 3, 4, 2}},
};

// Both, so that two documents compare.
Texts HeadersAndCarriers(LS_OBJID storage) {
  Texts lines = DocumentHeaders(storage);
  for (const std::string& line : PageGroups(storage)) lines.push_back("page " + line);
  return lines;
}

TEST_F(PageMoves, HeadersAndFootersAreThoseOfAFreshBuildInTheNewOrder) {
  for (const bool inSection : {false, true}) {
    for (const PageChange& change : kChanges) {
      SCOPED_TRACE(std::string(change.name) + (inSection ? ", in a section" : ""));
      const SampleDocument changed({0, 1, 2, 3, 4});
      const LogCapture log;
      if (inSection) ASSERT_EQ(StartIncrementalSection(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
      ASSERT_EQ(change.apply(changed.Storage(), from_store::Pages(changed.Storage())), RECERR::Ok);
      const Texts expected = HeadersAndCarriers(SampleDocument(change.order).Storage());
      EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
      // The next pass has nothing left to mend.
      EXPECT_EQ(StartIncrementalSection(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_EQ(EndIncrementalSection(changed.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
      EXPECT_EQ(DocFormatter(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
      EXPECT_THAT(log.errors, IsEmpty());
    }
  }
}

// Pages of a running title that stands on some of them only.
class PartlyTitled : public PageMoves {
 protected:
  static constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo", "Pilots", "Dredging"};

  void AddPages(const std::vector<bool>& titled) {
    for (size_t i = 0; i < titled.size(); ++i) {
      PageBuilder page = PageBuilder().Seed(i + 1);
      if (titled[i]) page.Label({1440, 720}, "Annual report of the harbour board");
      page.Text({1440, 1800, 10800, 13600}, kOpenings[i]);
      document.Add(page);
    }
  }

  TestDocument document;
};

// The title that two pages share is no running header once one of them has gone: the other keeps it as its own text,
// as a fresh build of the pages that are left has no header either.
TEST_F(PartlyTitled, ThePageThatIsLeftOfARunningHeaderLosesIt) {
  AddPages({false, false, true, true, false});
  ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_THAT(
      HeadersAndCarriers(document.Storage()),
      testing::ElementsAre("H 3 4: Annual report of the harbour board", "page 3 H: Annual report of the harbour board",
                           "page 4 H: Annual report of the harbour board"));
  const LogCapture log;
  ASSERT_EQ(RemovePageFromStorage(kSid, document.Storage(), document.Page(3).Id(), nullptr, nullptr, nullptr, 0),
            RECERR::Ok);
  EXPECT_THAT(HeadersAndCarriers(document.Storage()), IsEmpty());
  EXPECT_THAT(document.Page(2).FirstWords(), testing::ElementsAre("Annual", "Cargo"));
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(log.errors, IsEmpty());
}

// Pages whose running title stands on every second page from the third on, so that it is an odd-page header. A page
// added or removed in front turns every page after it over to the other parity, though their neighbours stay. Added
// behind the third page, it turns only the pages after it: the title then stands on the third, sixth and eighth, no
// longer on every second page, and the neighbours of the sixth and the eighth are still those they had.
class OddPageTitle : public PageMoves {
 protected:
  static constexpr size_t kEmpty = 99;  // an empty page in an order

  static void Add(TestDocument& document, const std::vector<size_t>& order) {
    static constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo", "Pilots", "Dredging", "Harbour", "Tides"};
    for (const size_t i : order) {
      if (i == kEmpty) {
        document.AddEmptyPage();
        continue;
      }
      PageBuilder page = PageBuilder().Seed(i + 1);
      if (i >= 2 && i % 2 == 0) page.Label({1440, 720}, "Annual report of the harbour board");
      page.Text({1440, 1800, 10800, 13600}, kOpenings[i]);
      document.Add(page);
    }
  }
};

TEST_F(OddPageTitle, TurnsOverWithThePagesAfterAPageAddedOrRemovedInFront) {
  const PageChange changes[] = {
      {"a page added first",
       [](LS_OBJID storage, const from_store::Ids&) {
         LS_OBJID added;
         return AddPageToStorage(kSid, storage, u"", L_NULL_ID, &added, nullptr, nullptr, nullptr, 0);
       },
       {kEmpty, 0, 1, 2, 3, 4, 5, 6}},
      {"a page added behind the third",
       [](LS_OBJID storage, const from_store::Ids& p) {
         LS_OBJID added;
         return AddPageToStorage(kSid, storage, u"", p[2], &added, nullptr, nullptr, nullptr, 0);
       },
       {0, 1, 2, kEmpty, 3, 4, 5, 6}},
      {"the first page removed",
       [](LS_OBJID storage, const from_store::Ids& p) {
         return RemovePageFromStorage(kSid, storage, p[0], nullptr, nullptr, nullptr, 0);
       },
       {1, 2, 3, 4, 5, 6}},
      {"a batch that removes the first page",
       [](LS_OBJID storage, const from_store::Ids& p) {
         const DF_TCommand commands[] = {{.code = DF_CMD_REMOVE_PAGE, .onePage = {p[0], DFM_Essay}}};
         return MultipleCommand(storage, commands, std::size(commands), nullptr, nullptr);
       },
       {1, 2, 3, 4, 5, 6}},
  };
  for (const PageChange& change : changes) {
    SCOPED_TRACE(change.name);
    TestDocument changed, fresh;
    Add(changed, {0, 1, 2, 3, 4, 5, 6});
    ASSERT_EQ(StartIncrementalSection(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
    ASSERT_THAT(DocumentHeaders(changed.Storage()),
                testing::ElementsAre("H odd 3 4 5 6 7: Annual report of the harbour board"));
    const LogCapture log;
    ASSERT_EQ(change.apply(changed.Storage(), from_store::Pages(changed.Storage())), RECERR::Ok);
    Add(fresh, change.order);
    ASSERT_EQ(DocFormatter(kSid, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
    const Texts expected = HeadersAndCarriers(fresh.Storage());
    EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
    EXPECT_EQ(StartIncrementalSection(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
    EXPECT_EQ(EndIncrementalSection(changed.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// "H 3" for each page that a stored header or footer names and must show on by its place, but that carries none: the
// store and the next load count pages by place.
Texts NamedWithoutIt(LS_OBJID storage) {
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  const from_store::Ids pages = from_store::Pages(storage);
  Texts missing;
  for (const TypedObjId& object : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE kind = L_HDRFOO_HEADER;
    uint32_t where = L_WHERE_EVERYWHERE;
    L_DHFGetType(object.id, &kind);
    L_DHFGetWhereVisible(object.id, &where);
    const std::set<long> positions = StorePositions(object.id, pages);
    const uint32_t parity = where & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
    for (const long position : positions) {
      const bool onItsParity = (parity != L_WHERE_ODDPAGE && parity != L_WHERE_EVENPAGE) ||
                               (position == *positions.begin() && (where & L_WHERE_FIRSTPAGE)) ||
                               (position % 2 == 0) == (parity == L_WHERE_EVENPAGE);
      const _LE_GROUPTYPE type = kind == L_HDRFOO_HEADER ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
      if (onItsParity && FormattedPage(pages.at(position - 1)).Groups(type).empty()) {
        missing.push_back(StrFormat("%s %d", kind == L_HDRFOO_HEADER ? "H" : "F", position));
      }
    }
  }
  return missing;
}

// The report's pages are printed 11, 12 and 13. Their header and footer are cut for odd or even pages by the printed
// numbers, which here stand on places of the other parity; the store and the next load count pages by place.
TEST_F(PageMoves, AHeaderOrFooterCutByPrintedNumbersIsSavedForThePagesThatShowIt) {
  const std::pair<std::vector<size_t>, const char*> cases[] = {
      {{0, 2, 1, 2, 1, 4}, "6 F: Page 13"},  // 11, 11 and 13 on the second, fourth and sixth place
      {{2, 0, 3, 1, 3, 1}, "5 F: Page 12"},  // 12 on the third and the fifth
  };
  for (const auto& [order, carrier] : cases) {
    SCOPED_TRACE(testing::PrintToString(order));
    const SampleDocument document(order);
    const LogCapture log;
    const Texts carriers = PageGroups(document.Storage());
    ASSERT_THAT(carriers, testing::Contains(carrier));
    EXPECT_THAT(NamedWithoutIt(document.Storage()), IsEmpty());
    // Read back, it shows where it did.
    EXPECT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(PageGroups(document.Storage()), carriers);
    EXPECT_THAT(NamedWithoutIt(document.Storage()), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// The first items of a list stand on every page, the last one differs: the running header holds the two items.
PageBuilder ListedPage(const char* topic) {
  PageBuilder page;
  page.Typewriter({1440, 720}, std::string("Harbour board of the town and the annual report for the year\n"
                                           "1. Ships and boats\n2. Weather\n3. ") +
                                   topic + "\n\nThe board has seen " + topic +
                                   " in the months of the year and in the weeks\nthat came after them.");
  page.Text({1440, 4400, 10800, 13600}, topic);
  return page;
}

// The texts of the list items that the document headers hold.
Texts ItemsOfDocumentHeaders(LS_OBJID storage) {
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  Texts items;
  for (const TypedObjId& object : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    LS_OBJID article;
    L_DHFGetLArticleId(object.id, &article);
    for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA)) {
      _LS_PARAGRAPHFORMAT format;
      L_LPGetParFormat(paragraph, &format, true);
      if ((format.set & L_PF_BULLETS) && format.bullets.type != L_BULT_NONE) items.push_back(TextOf(paragraph));
    }
  }
  return items;
}

// Building the document header and growing a page's header area to its band both lay the area's paragraphs out anew:
// list items keep their markers, which their text no longer holds. The band grows the areas of pages formatted again.
TEST(ListedRunningHeader, KeepsItsItemsMarkersInTheDocumentHeaderAndOnPagesReordered) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Full));
  TestDocument document;
  for (const char* topic : {"Cargo", "Pilots", "Dredging"}) document.Add(ListedPage(topic));
  const from_store::Ids pages = from_store::Pages(document.Storage());
  ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(ItemsOfDocumentHeaders(document.Storage()), (Texts{"Ships and boats", "Weather"}));

  for (const LS_OBJID page : pages) ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
  ASSERT_EQ(ChangePageOrder(kSid, document.Storage(), pages[0], pages[1], nullptr, nullptr), RECERR::Ok);
  for (const LS_OBJID page : pages) {
    EXPECT_EQ(FormattedPage(page).Markers(), (std::vector<std::string>{"1.", "2.", "3."}));
  }
}

bool Holds(const tagRECT& outer, const tagRECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// "Annual: (1152,660,7132,1755) holds (1152,720,4248,922)" for each paragraph of the page's areas, by its first word.
Texts ParagraphsInAreas(LS_OBJID page) {
  Texts lines;
  for (const FormattedBlock& area : FormattedPage(page).Areas()) {
    for (const LS_OBJID paragraph : from_store::Descendants(area.id, L_OT_LPARA)) {
      const tagRECT box = from_store::BoxOf(paragraph);
      const std::string text = TextOf(paragraph);
      lines.push_back(StrFormat("%s: (%d,%d,%d,%d) %s (%d,%d,%d,%d)", text.substr(0, text.find(' ')), area.box.left,
                                area.box.top, area.box.right, area.box.bottom,
                                Holds(area.box, box) ? "holds" : "misses", box.left, box.top, box.right, box.bottom));
    }
  }
  return lines;
}

// A pass that lines up the pages' margins measures each page's header and footer bands before it finds that a page no
// longer shares them with its neighbours. The page then gives those lines back to its text, and the bands it has left
// clip none of its areas: formatted again, the title area of the report's first page reaches a little below its header
// band, and its page number's area a little above its footer band.
TEST(LeftRunningHeader, ClipsNoAreaOfThePageThatLeftIt) {
  const struct {
    const char* name;
    std::vector<size_t> samples;  // the report's pages are 2, 3 and 4
    std::vector<size_t> again;    // formatted again between two document passes
    size_t leaving;               // a page is added behind the first page, and this one leaves
    const char* carried;          // before
  } cases[] = {
      {"a copy's header", {2, 2}, {1}, 1, "2 H: Annual report of the harbour board | 1 Traffic"},
      {"a header and a footer", {2, 3, 4}, {0}, 0, "1 F: Page 11"},
  };
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Full));
  const std::vector<CPage> samples = SamplePages();
  for (const auto& [name, order, again, leaving, carried] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    from_store::Ids pages;
    for (const size_t index : order) pages.push_back(document.Add(samples.at(index)).Id());
    ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    for (const size_t index : again) ASSERT_EQ(document.Formatter().FormatPageInPlace(pages[index]), RECERR::Ok);
    ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    ASSERT_THAT(PageGroups(document.Storage()), testing::Contains(carried));

    const LogCapture log;
    LS_OBJID added;
    ASSERT_EQ(AddPageToStorage(kSid, document.Storage(), u"", pages[0], &added, nullptr, nullptr, nullptr, 0),
              RECERR::Ok);
    const FormattedPage left(pages[leaving]);
    EXPECT_THAT(left.Groups(L_GT_DOC_HEADER), IsEmpty());
    EXPECT_THAT(left.Groups(L_GT_DOC_FOOTER), IsEmpty());
    EXPECT_THAT(ParagraphsInAreas(pages[leaving]), testing::Each(testing::HasSubstr(" holds ")));
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// Pages whose running title stands on some of them. A page that the first pass left without a running header is looked
// at again when a move or a swap gives it new neighbours, as a fresh build of the pages in their new order looks at it.
class TitledPages : public PageMoves {
 protected:
  static constexpr const char* kTitle = "Annual report of the harbour board";
  static constexpr const char* kOther = "Tides and currents";

  static void Add(TestDocument& document, const std::vector<const char*>& titles, const std::vector<size_t>& order) {
    static constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo", "Pilots", "Dredging"};
    for (const size_t i : order) {
      PageBuilder page = PageBuilder().Seed(i + 1);
      if (titles[i]) page.Label({1440, 720}, titles[i]);
      page.Text({1440, 1800, 10800, 13600}, kOpenings[i]);
      document.Add(page);
    }
  }
};

TEST_F(TitledPages, GetTheRunningHeadersOfAFreshBuildAfterAMoveOrASwap) {
  const auto moveLastBehindFirst = [](LS_OBJID storage, const from_store::Ids& p) {
    return MovePage(kSid, storage, p.back(), p[0], nullptr, nullptr);
  };
  const auto swapFirstTwo = [](LS_OBJID storage, const from_store::Ids& p) {
    return ChangePageOrder(kSid, storage, p[0], p[1], nullptr, nullptr);
  };
  const struct {
    std::vector<const char*> titles;
    PageChange change;
    Texts headers;  // of the fresh build
  } cases[] = {
      // The header of the first two pages was lost: the page moved between them was never looked at again.
      {{kTitle, kTitle, kOther, kTitle},
       {"moved", moveLastBehindFirst, {0, 3, 1, 2}},
       {"H 1 2 3: " + std::string(kTitle)}},
      {{kTitle, kTitle, kOther, kOther, kTitle},
       {"moved", moveLastBehindFirst, {0, 4, 1, 2, 3}},
       {"H 1 2 3: " + std::string(kTitle), "H 4 5: " + std::string(kOther)}},
      // None was found, where the pages now stand side by side.
      {{kTitle, nullptr, kTitle}, {"moved", moveLastBehindFirst, {0, 2, 1}}, {"H 1 2: " + std::string(kTitle)}},
      // The header left out the page that came second.
      {{kTitle, nullptr, kTitle, kTitle}, {"swapped", swapFirstTwo, {1, 0, 2, 3}}, {"H 2 3 4: " + std::string(kTitle)}},
  };
  for (const bool inSection : {false, true}) {
    for (const auto& [titles, change, headers] : cases) {
      SCOPED_TRACE(testing::PrintToString(change.order) + (inSection ? ", in a section" : ""));
      TestDocument changed, fresh;
      std::vector<size_t> order(titles.size());
      std::iota(order.begin(), order.end(), 0);
      Add(changed, titles, order);
      Add(fresh, titles, change.order);
      ASSERT_EQ(DocFormatter(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
      ASSERT_EQ(DocFormatter(kSid, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
      ASSERT_EQ(DocumentHeaders(fresh.Storage()), headers);
      const Texts expected = HeadersAndCarriers(fresh.Storage());

      const LogCapture log;
      if (inSection) ASSERT_EQ(StartIncrementalSection(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
      ASSERT_EQ(change.apply(changed.Storage(), from_store::Pages(changed.Storage())), RECERR::Ok);
      if (inSection) ASSERT_EQ(EndIncrementalSection(changed.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
      EXPECT_EQ(DocFormatter(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
      EXPECT_THAT(log.errors, IsEmpty());
    }
  }
}

// A report whose left and right pages carry titles of their own, with a footer of two paragraphs on all pages but the
// third. The pass finds one-page running headers on pages of one parity, with a page between them.
class FacingTitles : public PageMoves {
 protected:
  static void Add(TestDocument& document, const std::vector<size_t>& order) {
    static constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo", "Pilots", "Dredging", "Moorings"};
    for (const size_t i : order) {
      const int number = 11 + static_cast<int>(i);
      PageBuilder page = PageBuilder().Seed(i + 1);
      if (i % 2 == 0) {
        page.Label({1440, 720}, StrFormat("%d  Annual report of the harbour board", number));
      } else {
        page.Label({6000, 720}, StrFormat("Tides and currents of the estuary  %d", number));
      }
      page.Text({1440, 1800, 10800, 13600}, kOpenings[i]);
      if (i != 2) {
        page.Zone({1440, 14000, 10800, 15700})
            .Paragraph("Printed for the harbour board")
            .Skip(200)
            .Paragraph(StrFormat("Page %d", number))
            .Tight();
      }
      document.Add(page);
    }
  }
};

TEST_F(FacingTitles, KeepTheTextsOfTheirHeadersAfterAMoveAndAPass) {
  const std::vector<size_t> moved = {0, 5, 1, 2, 3, 4};
  TestDocument changed, fresh;
  Add(changed, {0, 1, 2, 3, 4, 5});
  Add(fresh, moved);
  ASSERT_EQ(DocFormatter(kSid, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
  const Texts expected = HeadersAndCarriers(fresh.Storage());

  const LogCapture log;
  ASSERT_EQ(DocFormatter(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
  const from_store::Ids pages = from_store::Pages(changed.Storage());
  ASSERT_EQ(MovePage(kSid, changed.Storage(), pages.back(), pages[0], nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
  ASSERT_EQ(DocFormatter(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
  EXPECT_THAT(log.errors, IsEmpty());
}

// Report pages as recognition reads them, at 300 dpi: a numbered heading and a paragraph, and at the foot the page
// number over the report's name in a smaller size, both in one zone at the page's outer edge (right on odd pages).
std::vector<CPage> OuterFooterPages(int count) {
  constexpr std::string_view kWords[] = {
      "Three",  "hundred", "ships", "called", "at",      "the",     "harbour", "this", "year,", "forty",
      "more",   "than",    "in",    "the",    "year",    "before.", "Most",    "of",   "them",  "brought",
      "timber", "or",      "salt,", "and",    "all",     "but",     "two",     "left", "again", "on",
      "the",    "day",     "that",  "their",  "masters", "had",     "named."};
  constexpr std::string_view kTopics[] = {"Traffic", "Trade", "Works", "Staff", "Accounts", "Outlook"};
  const auto width = [](std::string_view word, int points) { return static_cast<int>(word.size()) * points * 2 + 2; };
  const auto lineWidth = [&](const std::vector<std::string>& words, int points) {
    int total = -points - 1;
    for (const std::string& word : words) total += width(word, points) + points + 1;
    return total;
  };
  const auto line = [&](int left, int top, const std::vector<std::string>& words, int points, bool bold = false) {
    std::string spans;
    int x = left;
    for (const std::string& word : words) {
      spans += StrFormat(
          "<span class='ocrx_word' title='bbox %d %d %d %d; x_font Times New Roman; x_fsize %d'>%s%s%s</span>", x, top,
          x + width(word, points), top + points * 3, points, bold ? "<strong>" : "", word, bold ? "</strong>" : "");
      x += width(word, points) + points + 1;
    }
    return StrFormat("<span class='ocr_line' title='bbox %d %d %d %d; baseline 0 -10'>", left, top, x - points - 1,
                     top + points * 3) +
           spans + "</span>";
  };
  std::vector<CPage> pages;
  for (int i = 0; i < count; ++i) {
    const int number = 11 + i;
    std::string hocr = "<html><body><div class='ocr_page' title='bbox 0 0 1748 2480; scan_res 300 300'>";
    hocr += "<div class='ocr_carea'>" + line(240, 310, {std::to_string(i + 1), std::string(kTopics[i])}, 14, true) +
            "</div><div class='ocr_carea'>";
    size_t next = i * 7;
    const int lines = 3 + i % 3;
    for (int l = 0; l < lines; ++l) {
      std::vector<std::string> words;
      const int limit = l + 1 == lines ? 760 : 1260;
      while (lineWidth(words, 11) < limit) words.emplace_back(kWords[next++ % std::size(kWords)]);
      words.pop_back();
      --next;
      hocr += line(240, 400 + 55 * l, words, 11);
    }
    const std::vector<std::string> page = {"Page", std::to_string(number), "of", std::to_string(10 + count)};
    const std::vector<std::string> name = {"Annual", "report"};
    const auto left = [&](const std::vector<std::string>& words, int points) {
      return number % 2 ? 1508 - lineWidth(words, points) : 240;
    };
    hocr += "</div><div class='ocr_carea'>" + line(left(page, 11), 2280, page, 11) +
            line(left(name, 8), 2328, name, 8) + "</div></div></body></html>";
    pages.push_back(std::move(ParseHocr(hocr, "report.hocr").at(0)));
  }
  return pages;
}

// The page-number footer of each parity keeps both its paragraphs, on every page that shows it, through a further pass,
// also after every page was formatted again or listed to a section.
TEST_F(PageMoves, AFurtherPassKeepsBothParagraphsOfAnOuterPageNumberFooter) {
  const auto pass = [](LS_OBJID storage) { return DocFormatter(kSid, storage, nullptr, nullptr); };
  const struct {
    const char* name;
    std::function<RECERR(TestDocument&)> apply;
  } cases[] = {
      {"a further pass", [&](TestDocument& d) { return pass(d.Storage()); }},
      {"formatted again and a pass",
       [&](TestDocument& d) {
         for (const LS_OBJID page : from_store::Pages(d.Storage())) {
           if (const RECERR result = d.Formatter().FormatPageInPlace(page); Failed(result)) return result;
         }
         return pass(d.Storage());
       }},
      {"listed in a section",
       [](TestDocument& d) {
         std::vector<DF_TUpdatePageStruct> listed;
         for (const LS_OBJID page : from_store::Pages(d.Storage())) listed.push_back({page, DFM_Essay});
         EXPECT_EQ(StartIncrementalSection(kSid, d.Storage(), nullptr, nullptr), RECERR::Ok);
         EXPECT_EQ(
             UpdatePage(kSid, d.Storage(), L_NULL_ID, nullptr, nullptr, listed.data(), static_cast<int>(listed.size())),
             RECERR::Ok);
         return EndIncrementalSection(d.Storage(), nullptr, nullptr);
       }},
  };
  for (const auto& [name, apply] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    for (CPage& page : OuterFooterPages(6)) document.Add(std::move(page));
    const LogCapture log;
    ASSERT_EQ(pass(document.Storage()), RECERR::Ok);
    const Texts headers = DocumentHeaders(document.Storage()), groups = PageGroups(document.Storage());
    ASSERT_THAT(headers, testing::Contains(testing::HasSubstr("F even")));
    ASSERT_THAT(groups, testing::Contains("2 F: Page 12 of 16 | Annual report"));
    ASSERT_EQ(apply(document), RECERR::Ok);
    EXPECT_EQ(DocumentHeaders(document.Storage()), headers);
    EXPECT_EQ(PageGroups(document.Storage()), groups);
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// Report pages: a running title with the page number far to its right in a zone of its own, a paragraph, and a
// footer zone: the page number between dashes over the report's name, or the board's name over the page number in a
// smaller size. The first run sets the title and its number in one band as wide as the page, and the footer in a
// column as wide; the page formatted again keeps the title and number in one zone, and the footer's column is only as
// wide as its longer line.
std::vector<CPage> NumberedFooterPages(int count, bool numberOverName) {
  const auto line = [](int left, int top, const std::vector<std::string>& words, int points = 11) {
    std::string spans;
    int x = left;
    for (const std::string& word : words) {
      const int width = 2 * points * static_cast<int>(word.size()) + 2;
      spans +=
          StrFormat("<span class='ocrx_word' title='bbox %d %d %d %d; x_font Times New Roman; x_fsize %d'>%s</span>", x,
                    top, x + width, top + 3 * points, points, word);
      x += width + points + 1;
    }
    return StrFormat("<span class='ocr_line' title='bbox %d %d %d %d; baseline 0 -10'>", left, top, x - points - 1,
                     top + 3 * points) +
           spans + "</span>";
  };
  std::vector<CPage> pages;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(100 + i);
    std::string hocr = "<html><body><div class='ocr_page' title='bbox 0 0 1748 2480; scan_res 300 300'>";
    hocr += "<div class='ocr_carea'>" + line(240, 150, {"Annual", "report", "of", "the", "harbour", "board"}) +
            "</div><div class='ocr_carea'>" + line(1460, 150, {number}) + "</div><div class='ocr_carea'>";
    // Each page's paragraph starts elsewhere in the text.
    std::vector<std::string> words = {"Three", "hundred", "ships", "called",  "at",    "the",   "harbour", "this",
                                      "year,", "forty",   "more",  "than",    "in",    "the",   "year",    "before,",
                                      "and",   "all",     "but",   "two",     "left",  "again", "on",      "the",
                                      "day",   "that",    "their", "masters", "named."};
    std::ranges::rotate(words, words.begin() + 5 * i);
    for (int row = 0; row < 3; ++row) {
      hocr += line(240, 400 + 55 * row, std::vector(words.begin() + 9 * row, words.begin() + 9 * row + 9));
    }
    hocr += "</div><div class='ocr_carea'>";
    hocr += numberOverName
                ? line(240, 2150, {"-", number, "-"}) + line(240, 2205, {"Harbour", "board"})
                : line(240, 2150, {"Harbour", "board", "of", "the", "town"}, 9) + line(240, 2198, {"Page", number}, 9);
    hocr += "</div></div></body></html>";
    pages.push_back(std::move(ParseHocr(hocr, "report.hocr").at(0)));
  }
  return pages;
}

// Formatted again, each page keeps the paragraphs and line breaks of its footer, and a pass then finds the running
// header and footer of the first.
TEST_F(PageMoves, PagesFormattedAgainKeepTheLinesOfTheirFooters) {
  const std::pair<bool, const char*> footers[] = {{true, "2 F: 101 - | Harbour board"},
                                                  {false, "2 F: Harbour board of the town\rPage 101"}};
  for (const auto& [numberOverName, footer] : footers) {
    SCOPED_TRACE(footer);
    TestDocument document;
    for (CPage& page : NumberedFooterPages(3, numberOverName)) document.Add(std::move(page));
    const LogCapture log;
    ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const Texts headers = DocumentHeaders(document.Storage()), groups = PageGroups(document.Storage());
    ASSERT_THAT(groups, testing::Contains(footer));

    for (const LS_OBJID page : from_store::Pages(document.Storage())) {
      ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
    }
    ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(DocumentHeaders(document.Storage()), headers);
    EXPECT_EQ(PageGroups(document.Storage()), groups);
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// Report pages under a running title, its page number at the outer end, and over a zone of body text. On the last page
// the body opens with a heading, which the first run takes into the title's paragraph behind a line break; the pass
// cuts the title off it, and the title's paragraph ends in that break.
std::vector<CPage> TitleOverHeadingPages(int count) {
  std::vector<CPage> pages;
  for (int i = 0; i < count; ++i) {
    const int number = 341 + i;
    const bool even = number % 2 == 0;
    const int left = even ? 860 : 970, right = left + 8280;
    const std::string title = "Survey Publishing Models Report Models Report Annual";
    PageBuilder page({10080, 14400});
    page.Seed(900 + i);
    page.Zone({left, 980, right, 2700})
        .Paragraph(even ? StrFormat("%d   ", number) + title : title + StrFormat("   %d", number),
                   kBody.Size(10.5).Aligned(even ? TextAlign::Left : TextAlign::Right))
        .Tight();
    ZoneBuilder body = page.Zone({left, 1544, right, 12900});
    if (i == count - 1) body.Paragraph("3.2. Publishers", kHeading.Size(12));
    body.Fill("Several authors have investigated", kBody.Justified());
    pages.push_back(page.Build());
  }
  return pages;
}

// Formatted again, the last page keeps the line break that ends its running title, and a pass shows the headers of the
// first pass.
TEST_F(PageMoves, PagesFormattedAgainKeepTheLineBreakThatEndsATitleCutOffAHeading) {
  TestDocument document;
  for (CPage& page : TitleOverHeadingPages(6)) document.Add(std::move(page));
  const LogCapture log;
  ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const Texts headers = DocumentHeaders(document.Storage()), groups = PageGroups(document.Storage());
  ASSERT_THAT(groups, testing::Contains("6 H: 346 Survey Publishing Models Report Models Report Annual\r"));

  for (const LS_OBJID page : from_store::Pages(document.Storage())) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
  }
  ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(DocumentHeaders(document.Storage()), headers);
  EXPECT_EQ(PageGroups(document.Storage()), groups);
  EXPECT_THAT(log.errors, IsEmpty());
}

// Report pages set on facing pages under a running title of two lines, the page number in front of it on the even
// pages and behind it on the odd ones, and a centred footer. The pass cuts the title's second line off the odd pages'
// headers as body text in a zone of its own, and the run over such a page may set the title's zones and the body as
// two columns, one over the other.
std::vector<CPage> TwoLineTitlePages() {
  struct Filler {
    const char* opening;
    int lines;
    int indent;
  };
  struct Page {
    int footerTop;
    float bodySize;
    int lineSpacing;
    std::vector<Filler> fillers;
    const char* fill;
  };
  const Page kPages[] = {
      {11917, 10, 320, {{"The role of publishers includes", 3, 360}}, "An overview of each actor"},
      {11760, 12, 368, {}, "Eventually, the constitution granted"},
      {11721,
       10,
       320,
       {{"The code accompanying this chapter", 9, 360},
        {"In April of that year", 3, 0},
        {"The consumption of diesel fuel", 8, 0}},
       "The role of publishers includes"},
      {11659, 10, 320, {{"Decades later, the movement", 4, 0}}, "In the next sub-sections, we analyse"},
      {11688,
       10.5,
       332,
       {{"Because of the large number of fits", 4, 360}, {"Eventually, the constitution granted", 7, 360}},
       "In April of that year"},
  };
  const std::string title = "CHAPTER 19: POLICY ENERGY INTERPRETING ECOSYSTEM DATA REPORT NATIONAL ANALYSIS";
  std::vector<CPage> pages;
  for (size_t i = 0; i < std::size(kPages); ++i) {
    const Page& layout = kPages[i];
    const int number = 6 + static_cast<int>(i);
    const bool even = number % 2 == 0;
    const int left = even ? 1126 : 1074, right = left + 6440;
    PageBuilder page({8640, 12960});
    page.Seed(38241 + static_cast<uint32_t>(i));
    const TextStyle header = kBody.Size(9.5);
    page.Zone({left, 445, right, 445 + 6 * header.LinePitch() + 200})
        .Paragraph(even ? StrFormat("%d   ", number) + title : title + StrFormat("   %d", number), header)
        .Tight();
    page.Zone({left, layout.footerTop, right, layout.footerTop + 6 * kBody.LinePitch() + 200})
        .Paragraph("Annual Report 2022", kBody.Centred())
        .Tight();
    const TextStyle body = kBody.Size(layout.bodySize).Justified().LineSpacing(layout.lineSpacing);
    ZoneBuilder zone = page.Zone({left, 1573, right, 11368});
    for (const Filler& filler : layout.fillers)
      zone.Filler(filler.opening, filler.lines, body.FirstIndent(filler.indent));
    zone.Fill(layout.fill, body);
    pages.push_back(page.Build());
  }
  return pages;
}

// Formatted again, a page whose run sets its running title over the body as two columns keeps the title's last line
// apart from the body's first paragraph, which the page showed apart: a pass then finds the headers and footers of the
// first pass, on the same pages.
TEST_F(PageMoves, PagesFormattedAgainKeepATitleLineApartFromTheBodyItWasCutOff) {
  TestDocument document;
  for (CPage& page : TwoLineTitlePages()) document.Add(std::move(page));
  const LogCapture log;
  ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const Texts headers = DocumentHeaders(document.Storage()), groups = PageGroups(document.Storage());
  ASSERT_THAT(groups, testing::Contains(testing::StartsWith("5 H: 10 CHAPTER 19")));

  for (const LS_OBJID page : from_store::Pages(document.Storage())) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
  }
  ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(DocumentHeaders(document.Storage()), headers);
  EXPECT_EQ(PageGroups(document.Storage()), groups);
  EXPECT_THAT(log.errors, IsEmpty());
}

// Report pages with a running title or a title that alternates with the page number on the outer edge, and the page
// number below.
class ReportPages : public PageMoves {
 protected:
  enum class Title { Running, Alternating };

  static PageBuilder Page(Title title, int number) {
    static constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo", "Pilots", "Dredging", "Harbour"};
    PageBuilder page = PageBuilder().Seed(number);
    if (title == Title::Running) {
      page.Label({1440, 720}, "Annual report of the harbour board");
      page.Label({5800, 14800}, StrFormat("Page %d", number));
    } else {
      page.Label({1440, 720}, number % 2 == 0 ? StrFormat("%d   Annual report of the harbour board", number)
                                              : StrFormat("Winter storms on the coast   %d", number));
    }
    page.Text({1440, 1800, 10800, 13600}, kOpenings[number % std::size(kOpenings)]);
    return page;
  }

  static void Add(TestDocument& document, Title title, const std::vector<int>& numbers) {
    for (const int number : numbers) document.Add(Page(title, number));
  }
};

// Within a section, a change marks only the pages that it touched, and the pass compares the pages around them too:
// the headers and footers are those of a fresh build of the new order. Compared from the marked pages alone, the titles
// of the odd pages that the swap brings together and those of the page added were found on none of them. In a longer
// document the pages far from the change are not compared again, and keep what they showed.
std::vector<int> Numbers(int first, int last) {
  std::vector<int> numbers(last - first + 1);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

std::vector<int> Swapped(std::vector<int> numbers, size_t a, size_t b) {
  std::swap(numbers[a], numbers[b]);
  return numbers;
}

TEST_F(ReportPages, WithinASectionAChangeGivesTheHeadersAndFootersOfAFreshBuild) {
  const struct {
    const char* name;
    Title title;
    std::vector<int> numbers;  // of the pages before the change
    std::function<RECERR(TestDocument&, const from_store::Ids&)> apply;
    std::vector<int> after;
    // The footer that a page formatted again gives the document reads as that page's: "Page 12" for the pages of
    // "Page 1" to "Page 24" that a fresh build builds from its last page. Its pages and what each shows are compared.
    bool builtFromTheChange = false;
  } cases[] = {
      {"the third and the fourth page swapped",
       Title::Alternating,
       {8, 9, 10, 11, 12},
       [](TestDocument& d, const from_store::Ids& p) {
         return ChangePageOrder(kSid, d.Storage(), p[2], p[3], nullptr, nullptr);
       },
       {8, 9, 11, 10, 12}},
      {"a page added behind the others and taken up",
       Title::Running,
       {11, 12, 13, 14},
       [](TestDocument& d, const from_store::Ids& p) {
         LS_OBJID added;
         const RECERR result = AddPageToStorage(kSid, d.Storage(), u"", p.back(), &added, nullptr, nullptr, nullptr, 0);
         if (result != RECERR::Ok) return result;
         CPage page = Page(Title::Running, 15).Build();
         EXPECT_EQ(d.Formatter().FormatRecognizedPage(&page, added), RECERR::Ok);
         const DF_TUpdatePageStruct listed{added, DFM_Essay};
         return UpdatePage(kSid, d.Storage(), L_NULL_ID, nullptr, nullptr, &listed, 1);
       },
       {11, 12, 13, 14, 15}},
      {"in 24 pages, the 20th and the 21st swapped", Title::Alternating, Numbers(1, 24),
       [](TestDocument& d, const from_store::Ids& p) {
         return ChangePageOrder(kSid, d.Storage(), p[19], p[20], nullptr, nullptr);
       },
       Swapped(Numbers(1, 24), 19, 20)},
      {"in 24 pages, the 3rd moved behind the 21st",
       Title::Alternating,
       Numbers(1, 24),
       [](TestDocument& d, const from_store::Ids& p) {
         return MovePage(kSid, d.Storage(), p[2], p[20], nullptr, nullptr);
       },
       {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 3, 22, 23, 24}},
      {"in 24 pages, the 12th formatted again and listed", Title::Running, Numbers(1, 24),
       [](TestDocument& d, const from_store::Ids& p) {
         EXPECT_EQ(d.Formatter().FormatPageInPlace(p[11]), RECERR::Ok);
         const DF_TUpdatePageStruct listed{p[11], DFM_Essay};
         return UpdatePage(kSid, d.Storage(), L_NULL_ID, nullptr, nullptr, &listed, 1);
       },
       Numbers(1, 24), true},
  };
  // "F 1 2 3: Page 12" as "F 1 2 3".
  const auto withoutDocumentTexts = [](Texts lines) {
    for (std::string& line : lines) {
      if (!line.starts_with("page ")) line.erase(line.find(": "));
    }
    return lines;
  };
  for (const auto& [name, title, numbers, apply, after, builtFromTheChange] : cases) {
    SCOPED_TRACE(name);
    TestDocument changed, fresh;
    Add(changed, title, numbers);
    Add(fresh, title, after);
    ASSERT_EQ(DocFormatter(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(DocFormatter(kSid, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
    const Texts expected = HeadersAndCarriers(fresh.Storage());
    ASSERT_THAT(expected, testing::Not(IsEmpty()));

    const LogCapture log;
    ASSERT_EQ(StartIncrementalSection(kSid, changed.Storage(), nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(apply(changed, from_store::Pages(changed.Storage())), RECERR::Ok);
    ASSERT_EQ(EndIncrementalSection(changed.Storage(), nullptr, nullptr), RECERR::Ok);
    if (builtFromTheChange) {
      EXPECT_EQ(withoutDocumentTexts(HeadersAndCarriers(changed.Storage())), withoutDocumentTexts(expected));
    } else {
      EXPECT_EQ(HeadersAndCarriers(changed.Storage()), expected);
    }
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// What each page reads, in reading order ("2: text"), behind its headers and footers and the document's.
Texts HeadersAndParagraphs(LS_OBJID storage) {
  Texts lines = HeadersAndCarriers(storage);
  const from_store::Ids pages = from_store::Pages(storage);
  for (size_t i = 0; i < pages.size(); ++i) {
    for (const std::string& text : FormattedPage(pages[i]).Texts()) lines.push_back(StrFormat("%zu: ", i + 1) + text);
  }
  return lines;
}

// A title page whose imprint, two lines of one paragraph, stands at its foot.
CPage TitlePage() {
  PageBuilder page = PageBuilder().Seed(1);
  page.Zone({2880, 2160, 9360, 3000}).Paragraph("Instruction on lightning", kTitle.Centred());
  page.Zone({1440, 4320, 10800, 9360}).Paragraph("On conductors that lead the lightning down to the ground.");
  page.Zone({4320, 13680, 7920, 14400}).Paragraph("Frankfurt and Leipzig, at Weigel and Schneider", kBody.Centred());
  return page.Build();
}

// Within a section the formatter keeps each page's header and footer candidates from one pass to the next, and
// compares a page that it does not read again by those it kept. Alone, the title page shares its imprint with no page,
// and detection, which takes the imprint apart to compare it line by line, chose none of its lines. A copy of the page
// added beside it shares it as its footer with the first, which is not read again: a fresh build of the two shows it
// on both, whole.
TEST(KeptCandidates, ACandidateOfSeveralLinesThatNoPageSharedIsFoundWhenAPageBesideItSharesIt) {
  for (const uint32_t mode : {DFM_Essay, DFM_Full}) {
    SCOPED_TRACE(mode);
    const ScopedSetting setting{"Formatter.df.mode", std::to_string(mode)};
    const ModelCheckLog check;
    const CPage title = TitlePage();
    PageBuilder plainPage = PageBuilder().Seed(2);
    plainPage.Zone({1440, 1440, 10800, 13680}).Paragraph("Of the weather, and of the storms that the summer brings.");
    const CPage plain = plainPage.Build();
    TestDocument document, fresh;
    for (const CPage& page : {title, plain}) document.Add(page);
    for (const CPage& page : {title, title, plain}) fresh.Add(page);
    ASSERT_EQ(DocFormatter(kSid, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
    const Texts expected = HeadersAndParagraphs(fresh.Storage());
    ASSERT_THAT(expected, testing::Contains("page 2 F: Frankfurt and Leipzig, at Weigel and\rSchneider"));

    const LS_OBJID storage = document.Storage();
    const LogCapture log;
    const auto paragraphIds = [&] {
      std::vector<LS_OBJID> ids;
      for (const from_store::Paragraph& paragraph : FormattedPage(document.Page(0).Id()).Paragraphs()) {
        ids.push_back(paragraph.id);
      }
      return ids;
    };
    const std::vector<LS_OBJID> titleParagraphs = paragraphIds();
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    LS_OBJID added;
    ASSERT_EQ(AddPageToStorage(kSid, storage, u"", document.Page(0).Id(), &added, nullptr, nullptr, nullptr, 0),
              RECERR::Ok);
    CPage copy = title;
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&copy, added), RECERR::Ok);
    const DF_TUpdatePageStruct listed{added, mode};
    ASSERT_EQ(UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, &listed, 1), RECERR::Ok);
    ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(HeadersAndParagraphs(storage), expected);
    // The title page was not read again: its paragraphs are those it had, the imprint among them.
    EXPECT_EQ(paragraphIds(), titleParagraphs);
    EXPECT_EQ(DocFormatter(kSid, storage, nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(HeadersAndParagraphs(storage), expected);
    EXPECT_THAT(log.errors, IsEmpty());
    for (const LS_OBJID page : from_store::Pages(storage)) {
      EXPECT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
    }
    EXPECT_THAT(check.Findings(), IsEmpty());
  }
}

}  // namespace
