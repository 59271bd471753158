// The style passes, from recognised pages to the styles in the store.
#include <gmock/gmock.h>

#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// The box is 9360 wide and 12000 high. Its top at 2000 leaves room above it, where the running
// header test puts its label at 700.
constexpr tagRECT kTextBox{1440, 2000, 10800, 14000};
constexpr TextStyle kText = kBody.SpaceAfter(200);

// Turns a store getter with an out parameter into an expression, so that calls can be nested. The
// value starts out zeroed and a failing getter only marks the test as failed, so the caller still
// goes on with whatever is in the value.
template <class Value>
Value Get(RECERR (*get)(LS_OBJID, Value*), LS_OBJID id) {
  Value value{};
  EXPECT_EQ(get(id, &value), RECERR::Ok);
  return value;
}

LS_OBJID PageStyleOf(LS_OBJID para) { return Get(L_LPGetLParaStyle, para); }
// The document style is not stored on the paragraph itself: the path goes from the paragraph to
// its document attribute, and from there to the style.
LS_OBJID DocStyleOf(LS_OBJID para) { return Get(L_DPGetDParaStyleId, Get(L_LPGetDParaAttrId, para)); }

// Keeps the ids of the typed pairs in the order of the store's iterator. The tests rely on no such
// order and compare the result as a set.
std::vector<LS_OBJID> PageStylesTiedTo(LS_OBJID docStyle) {
  std::vector<LS_OBJID> ids;
  for (const auto& [type, id] : StoreChildren(docStyle, L_DPSInitLParaStyleIterator, L_DPSNextLParaStyleId)) {
    ids.push_back(id);
  }
  return ids;
}

std::vector<std::string> StylesOf(const FormattedPage& page) {
  std::vector<std::string> styles;
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) styles.push_back(paragraph.style);
  return styles;
}

// Each test first adds its recognised pages to `document`, then runs the document pass once, and
// only then reads the styles back. FormattedPage objects taken before the pass stay in use
// afterwards, as they read from the store.
class DocumentStyles : public testing::Test {
 protected:
  // Three paragraphs: "First", "Second" and "Third".
  PageBuilder TextPage(const TextStyle& style = kText, int lines = 5) {
    PageBuilder page;
    // The seed goes up with each page, so two pages of one test are not built from the same seed.
    page.Seed(++seed)
        .Zone(kTextBox)
        .Filler("First", lines, style)
        .Filler("Second", lines, style)
        .Filler("Third", lines, style)
        .Tight();
    return page;
  }

  void FormatDocument(uint32_t flags = DFM_StyleConsolidation) {
    // The setting and the log capture are locals that have to live through the DocFormatter call.
    // The result and the log are both checked, because a pass may log an error and still return
    // Ok.
    const ScopedSetting mode("Formatter.df.mode", flags);
    const LogCapture log;
    EXPECT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_THAT(log.errors, IsEmpty());
  }

  TestDocument document;
  uint32_t seed = 0;
};

TEST_F(DocumentStyles, UniformTextIsBodyTextOnEveryPage) {
  const FormattedPage pages[] = {document.Add(TextPage()), document.Add(TextPage())};
  FormatDocument();

  // One paragraph of the first page supplies the document style that the paragraphs of both pages
  // are then compared with.
  const LS_OBJID style = DocStyleOf(pages[0].Paragraph("First").id);
  std::vector<LS_OBJID> pageStyles;
  for (const FormattedPage& page : pages) {
    EXPECT_THAT(StylesOf(page), ElementsAre("Body Text", "Body Text", "Body Text"));
    EXPECT_TRUE(page.State() & L_PS_STYLES);
    EXPECT_EQ(DocStyleOf(page.Paragraph("Third").id), style);
    // Page styles belong to their page, so each page adds one of its own here. The document style
    // must be tied to exactly these two.
    pageStyles.push_back(PageStyleOf(page.Paragraph("Third").id));
    // The counts are added because both have to be zero: nothing may leave the page or its style
    // open.
    EXPECT_EQ(L_GetOpenCount(page.LogicalPage()) + L_GetOpenCount(pageStyles.back()), 0);
  }
  EXPECT_THAT(PageStylesTiedTo(style), UnorderedElementsAreArray(pageStyles));
  const LS_OBJID charStyle = Get(L_DPSGetDCharStyle, style);
  EXPECT_EQ(Get(L_DCSGetStyleName, charStyle), std::u16string(u"Normal"));
  EXPECT_NEAR(Get(L_DCSGetCharFormat, charStyle).fontSize, 1100, 50);
}

TEST_F(DocumentStyles, OtherSizesAreNumberedByWeightUpToTheLimit) {
  // With a limit of two, the heaviest format and the next one get numbered styles, and the third
  // goes into the catch-all.
  const ScopedSetting limit("Formatter.df.style.maxParaStyles", 2);
  // Each page has three paragraphs, so the weights are 6, 9 and 30 lines. The pages are added from
  // lightest to heaviest, so numbering by page order would give other names than the expected
  // ones.
  const FormattedPage least = document.Add(TextPage(kText.Size(18), 2));
  const FormattedPage less = document.Add(TextPage(kText.Size(8), 3));
  const FormattedPage most = document.Add(TextPage(kText, 10));
  FormatDocument();

  EXPECT_THAT(StylesOf(most), Each("Body Text"));
  EXPECT_THAT(StylesOf(less), Each("Body Text 2"));
  EXPECT_THAT(StylesOf(least), Each("Uncategorized"));
  // The catch-all style sets no paragraph property at all, since the paragraphs under it need not
  // have a format in common.
  EXPECT_EQ(Get(L_DPSGetParFormat, DocStyleOf(least.Paragraph("First").id)).set, 0u);
}

TEST_F(DocumentStyles, RunningHeaderGetsItsOwnStyle) {
  // The same label stands at the same place on four pages, above the text box. This repetition is
  // what marks it as a running header.
  for (int i = 0; i < 4; ++i) {
    PageBuilder page;
    page.Seed(++seed).Label({1440, 700}, "Annual report of the society");
    page.Text(kTextBox, "");
    document.Add(page);
  }
  // The header pass has a flag of its own, which is added to the consolidation flag.
  FormatDocument(DFM_StyleConsolidation | DFM_HeaderFooter);

  for (size_t i = 0; i < 4; ++i) {
    // The count guards against an empty success: if the label were lost or joined to the body
    // text, the name check in the loop alone could still pass.
    int headers = 0;
    for (const LS_OBJID para : from_store::Descendants(document.Page(i).LogicalPage(), L_OT_LPARA)) {
      const bool isHeader = std::u16string(Get(L_LPGetText, para)).starts_with(u"Annual");
      EXPECT_EQ(Get(L_LPSGetStyleName, PageStyleOf(para)), std::u16string(isHeader ? u"Header" : u"Body Text"));
      headers += isHeader;
    }
    EXPECT_EQ(headers, 1);
  }
}

TEST_F(DocumentStyles, ParagraphOverTwoPagesHasEachPagesOwnStyle) {
  const FormattedPage one = document.Add(TextPage());
  const FormattedPage two = document.Add(TextPage());
  // The chain is stored in both directions, so both ends have to be written for each link.
  const auto link = [](LS_OBJID from, LS_OBJID to) {
    L_LPSetNextLPara(from, to);
    L_LPSetPrevLPara(to, from);
  };
  // The last paragraph of the first page runs on into the first paragraph of the second page.
  link(one.Paragraph("Third").id, two.Paragraph("First").id);
  // A ring has no first paragraph, and stays without a style.
  link(one.Paragraph("First").id, two.Paragraph("Third").id);
  // This second link closes the ring: "First" of page one leads to "Third" of page two and back
  // again.
  link(two.Paragraph("Third").id, one.Paragraph("First").id);
  FormatDocument();

  EXPECT_THAT(StylesOf(one), ElementsAre("", "Body Text", "Body Text"));
  EXPECT_THAT(StylesOf(two), ElementsAre("Body Text", "Body Text", ""));
  // Both parts carry the same style name, but each must refer to a style object on its own page,
  // which the page id inside the style's id shows.
  EXPECT_EQ(PageStyleOf(one.Paragraph("Third").id).pageId, one.Id().pageId);
  EXPECT_EQ(PageStyleOf(two.Paragraph("First").id).pageId, two.Id().pageId);
}

TEST_F(DocumentStyles, CrossReferencesMakeFootnoteAndLinkStyles) {
  const FormattedPage page = document.Add(TextPage());
  // Puts a cross reference over the whole text of the paragraph that starts with `start`. Range
  // and target are set before the reference is closed. With a null target no object id is written,
  // which makes it a reference that leads nowhere on the page.
  const auto refer = [&](std::string_view start, LS_OBJID target) {
    const LS_OBJID para = page.Paragraph(start).id;
    const LS_OBJID reference = L_LPAddLCrossRef(para);
    L_LCRSetRange(reference, Get(L_LPGetTextRegion, para));
    if (target) L_LCRSetObjectId(reference, target);
    L_LCRCloseLCrossRef(reference);
  };
  // The reference with a target makes "Third" a footnote, while the one without a target accounts
  // for the hyperlink style.
  refer("First", page.Paragraph("Third").id);
  refer("Second", L_NULL_ID);
  FormatDocument(DFM_StyleConsolidation | DFM_CrossrefFind);

  EXPECT_EQ(page.Paragraph("Third").style, "Footnote Text");
  std::vector<std::u16string> names;
  for (const auto& [type, id] : StoreChildren(document.Document(), L_DDInitDCharStyleIterator, L_DDNextDCharStyleId)) {
    names.push_back(Get(L_DCSGetStyleName, id));
  }
  // Only these two names are required, because the document also holds other character styles,
  // such as the one of the body text.
  EXPECT_THAT(names, testing::IsSupersetOf({u"Footnote Reference", u"Hyperlink"}));
}

// The settings are members, so they are in force before the test body adds its first page and stay
// so until the test ends. Page formatting in `document.Add` therefore sees them too, not just the
// document pass.
class FirstFinderStyles : public DocumentStyles {
 protected:
  const ScopedSetting finder{"Formatter.df.oriStyleFinderEnabled", true};
  const ScopedSetting incremental{"Formatter.df.nonincrementalMode", false};
};

TEST_F(FirstFinderStyles, CommonFormatsBecomePageStylesAndRareOnesNormal) {
  PageBuilder builder;
  ZoneBuilder zone = builder.Zone(kTextBox);
  zone.Paragraph("Title", kTitle.Centred().SpaceAfter(400));
  // Seven paragraphs of one format are enough for a page style, whereas the single centred title
  // is not and falls back to the default.
  for (int i = 0; i < 7; ++i) zone.Filler(StrFormat("Text%d", i), 4, kText.Justified());
  zone.Tight();
  const FormattedPage page = document.Add(builder);

  EXPECT_EQ(page.Paragraph("Title").style, "Normal");
  const LS_OBJID style = PageStyleOf(page.Paragraph("Text2").id);
  EXPECT_EQ(PageStyleOf(page.Paragraph("Text3").id), style);
  EXPECT_EQ(Get(L_LPSGetParFormat, style).alignment, L_ALIGN_JUSTIFIED);
  EXPECT_NEAR(Get(L_LCSGetCharFormat, Get(L_LPSGetLCharStyle, style)).fontSize, 1100, 50);
  _LS_PARAGRAPHFORMAT own;
  // With false as the last argument only the paragraph's own properties are read. The alignment
  // has moved into the page style, so its bit must be gone here.
  L_LPGetParFormat(page.Paragraph("Text2").id, &own, false);
  EXPECT_FALSE(own.set & L_PF_ALIGNMENT);
}

// The newsletter's three list items are too few for a style of their own. They take the default style and its format,
// but keep the markers that are theirs alone, on the stored page formatted again and after the document pass.
TEST_F(FirstFinderStyles, ListItemsUnderTheDefaultStyleKeepTheirMarkers) {
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  const std::vector<std::string> markers{"1.", "2.", "3."};
  EXPECT_EQ(page.Markers(), markers);
  const from_store::Paragraph item = page.Paragraph("Clear");
  EXPECT_EQ(item.style, "Normal");
  EXPECT_EQ(item.format.leftIndent, 0);

  // The stored page is formatted onto a fresh page first and then in place, so the copy is made
  // from the untouched original.
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Markers(), markers);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Markers(), markers);
  FormatDocument(DFM_Essay);
  EXPECT_EQ(page.Markers(), markers);
  EXPECT_EQ(copy.Markers(), markers);
  // Formatting once more after the document pass shows that the markers also survive with document
  // styles present.
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Markers(), markers);
}

TEST_F(FirstFinderStyles, HeavierPageReplacesTheDocumentStyleAndFormatsStay) {
  // All of its paragraphs get one page style that sets nothing but the indent.
  const auto addPage = [&](int32_t indent, int lines) {
    // The page style is made after the page is formatted, and is filled and closed before any
    // paragraph refers to it.
    const FormattedPage page = document.Add(TextPage(kText, lines));
    const LS_OBJID style = L_LPGAddLParaStyle(page.LogicalPage());
    L_LPSSetParFormat(style, {.set = L_PF_LEFTINDENT, .leftIndent = indent});
    L_LPSCloseLParaStyle(style);
    for (const from_store::Paragraph& paragraph : page.Paragraphs()) L_LPSetLParaStyle(paragraph.id, style);
    return page.Paragraph("Second").id;
  };
  const ScopedSetting mode("Formatter.df.mode", DFM_StyleConsolidation);
  const auto update = [&] {
    return UpdatePage(kGetSID(), document.Storage(), L_NULL_ID, nullptr, nullptr, nullptr, 0);
  };

  // The indents 360 and 432 are near enough to share a document style, while 3600 is too far from
  // both.
  const LS_OBJID light = addPage(360, 2);
  const LS_OBJID far = addPage(3600, 2);
  // Clears the paragraph's own format, so that its indent can come from the page style alone.
  L_LPSetParFormat(light, {});
  ASSERT_EQ(update(), RECERR::Ok);
  EXPECT_EQ(Get(L_DPSGetParFormat, DocStyleOf(light)).leftIndent, 360);

  // Thirty lines against the six of the light page: the later page now decides the format of the
  // shared style.
  const LS_OBJID heavy = addPage(432, 10);
  const LogCapture log;
  ASSERT_EQ(update(), RECERR::Ok);
  EXPECT_EQ(DocStyleOf(light), DocStyleOf(heavy));
  EXPECT_NE(DocStyleOf(far), DocStyleOf(heavy));
  EXPECT_EQ(Get(L_DPSGetParFormat, DocStyleOf(light)).leftIndent, 432);
  EXPECT_THAT(PageStylesTiedTo(DocStyleOf(light)), UnorderedElementsAreArray({PageStyleOf(light), PageStyleOf(heavy)}));
  _LS_PARAGRAPHFORMAT effective;
  // With true the inherited values are included. The style now says 432, so the paragraph can only
  // show 360 if its attribute holds the difference.
  L_DPGetParFormat(Get(L_LPGetDParaAttrId, light), &effective, true);
  EXPECT_EQ(effective.leftIndent, 360);
  EXPECT_THAT(log.errors, IsEmpty());
  // The incremental section is ended last, after all updates and the checks on them.
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

}  // namespace
