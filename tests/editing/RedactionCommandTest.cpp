#include <gmock/gmock.h>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageFormatter.h"
#include "search/SearchFixture.h"
#include "store/StorePage.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/CPage.h"
#include "zontak/Hocr.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

QMVMessage Redact(LS_OBJID object, int32_t start, int32_t end) {
  return Command(MI_RedactTextRegion, object).Int(start).Int(end);
}

// The bars are of random length, so the page grows in some rounds and shrinks in others.
TEST(RedactionCommand, TextRangesAndFormatsComeBackOnUndo) {
  for (int round = 0; round < 4; ++round) {
    EditSession session(MixedPage());
    session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Title")}));
    EXPECT_THAT(session.Check(Redact(session.ParagraphNode("Closing")->m_ownID, 17, 26)), ElementsAre(RECERR::Ok));
    session.Check(Redact(session.Area("Name"), 5, 14));
    session.Check(Redact(session.TLO("Left"), 0, 4));
    const std::string text = session.InStore().Text();
    for (const char* word : {"whole", "Price", "Tea", "Left"}) EXPECT_THAT(text, Not(HasSubstr(word)));
    for (const char* word : {"Closing words of", "Name", "2.50", "Second"}) EXPECT_THAT(text, HasSubstr(word));
  }
}

TEST(RedactionCommand, PixelsAndLinksComeBackOnUndo) {
  PageBuilder page;
  page.Label({1440, 1440}, "Write to us", kBody.Link("https://example.org/secret"));
  page.Label({1440, 2400}, "Secret address", kBody.Size(16).Link("https://example.org/secret"));
  EditSession session(page.Scan(100));
  const auto pixels = [&] {
    return *FindPageImageNode(*session.Editor().m_physPage)->GetHImg()->GetImage(IMAGEINDEX::Current);
  };
  const auto darkness = [&] {
    const CImage image = pixels();
    int64_t sum = 0;
    for (int y = 90; y < 220; ++y) {
      for (int x = 90; x < 300; ++x) sum += 255 - image.Pixel(x, y).red;
    }
    return sum;
  };
  const int64_t clean = darkness();
  ASSERT_THAT(session.State(), HasSubstr("example.org"));

  session.Check(Redact(session.ParagraphNode("Secret")->m_ownID, 0, 6));
  EXPECT_GT(darkness(), clean);
  EXPECT_THAT(session.State(), Not(HasSubstr("example.org")));
  session.Undo();
  EXPECT_EQ(darkness(), clean);
}

// The black boxes of two lines set close together overlap; undo gives every image back as it was, the overlap too,
// and redo blacks both out again.
TEST(RedactionCommand, PixelsOfOverlappingBoxesComeBackOnUndo) {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 5000}).Paragraph("Secret words\nsecret words", kBody.LineSpacing(170)).Tight();
  EditSession session(page.Scan(150));
  const auto images = [&] {
    const CPage& kernel = *FindPageImageNode(*session.Editor().m_physPage)->GetHImg();
    std::vector<CImage> all;
    for (const IMAGEINDEX index : {IMAGEINDEX::Original, IMAGEINDEX::Current, IMAGEINDEX::BlackWhite}) {
      all.push_back(*kernel.GetImage(index));
    }
    return all;
  };
  const auto differing = [](const std::vector<CImage>& a, const std::vector<CImage>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (int y = 0; y < a[i].height; ++y) {
        for (int x = 0; x < a[i].width; ++x) count += a[i].Pixel(x, y) != b[i].Pixel(x, y);
      }
    }
    return count;
  };
  const std::vector<CImage> clean = images();

  EXPECT_THAT(session.Check(Redact(session.ParagraphNode("Secret")->m_ownID, 0, 25)), ElementsAre(RECERR::Ok));
  const std::vector<CImage> redacted = images();
  EXPECT_GT(differing(redacted, clean), 0);
  session.Undo();
  EXPECT_EQ(differing(images(), clean), 0);
  session.Redo();
  EXPECT_EQ(differing(images(), redacted), 0);
}

// Undo and redo make the thumbnail again from the picture as they leave it, also when the redaction blacked out nothing
// and left the thumbnail as it was.
TEST(RedactionCommand, UndoAndRedoDropTheThumbnail) {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 13000}).Paragraph("The secret plan", kBody).Tight();
  CPage scan = page.Scan(100);
  scan.SetImage(IMAGEINDEX::Thumbnail, scan.GetImage(IMAGEINDEX::Current)->Cropped({0, 0, 40, 50}));
  EditSession session(scan);
  const auto thumbnail = [&] {
    return FindPageImageNode(*session.Editor().m_physPage)->GetHImg()->GetImage(IMAGEINDEX::Thumbnail);
  };
  ASSERT_NE(thumbnail(), nullptr);
  const CImage kept = *thumbnail();

  // The white space between two words alone: the picture is not read.
  EXPECT_THAT(session.Do(Redact(session.ParagraphNode("The")->m_ownID, 3, 4)), ElementsAre(RECERR::Ok));
  ASSERT_NE(thumbnail(), nullptr);
  session.Undo();
  EXPECT_EQ(thumbnail(), nullptr);
  FindPageImageNode(*session.Editor().m_physPage)->GetHImg()->SetImage(IMAGEINDEX::Thumbnail, kept);
  session.Redo();
  EXPECT_EQ(thumbnail(), nullptr);
}

// A picture beside its number or caption makes a table of two cells, the picture's holding no letters. Undo of a
// redaction in the text above gives every zone and area its range back as it was.
TEST(RedactionCommand, RangesBesideAPictureComeBackOnUndo) {
  const struct {
    tagRECT picture;
    tagPOINT label;
    const char* text;
  } cases[] = {{{1094, 1997, 1982, 2227}, {2472, 1944}, "(7)"}, {{3000, 1950, 9000, 2350}, {1100, 2050}, "Figure 2."}};
  for (const auto& [picture, label, text] : cases) {
    SCOPED_TRACE(text);
    PageBuilder page;
    page.Zone({1070, 1150, 11170, 1700}).Paragraph("The horizontal distance travelled by the jet in a given time is:");
    page.Picture(picture);
    page.Label(label, text);
    page.Zone({1070, 2500, 11170, 3300}).Paragraph("The vertical component of the path has a constant acceleration.");
    EditSession session(page);
    const std::string start = session.State();

    session.Check(Redact(session.ParagraphNode("The horizontal")->m_ownID, 0, 1));
    session.Undo();
    EXPECT_EQ(session.State(), start);
  }
}

// A document header or footer as the store holds it: the pages that it lists, in their order, and its text.
struct StoreHeader {
  std::vector<LS_OBJID> pages;
  std::string text;
  bool operator==(const StoreHeader&) const = default;
};

void PrintTo(const StoreHeader& header, std::ostream* out) {
  *out << header.pages.size() << " pages:";
  for (const LS_OBJID page : header.pages) *out << " " << page.localId;
  *out << " \"" << header.text << "\"";
}

std::string TextOfArticle(LS_OBJID storage, LS_OBJID article) {
  LS_OBJID virtualPage = L_NULL_ID, physical = L_NULL_ID;
  L_SGetVirtualPage(storage, &virtualPage);
  L_PGGetPhysicalPage(virtualPage, &physical);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  L_PPGGetLetters(physical, &letters, &count);
  std::u16string text;
  for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA)) {
    _LS_COUNTRANGE region{0, 0};
    L_LPGetTextRegion(paragraph, &region);
    for (int32_t at = std::max(region.low, 0); at < std::min(region.high, count); ++at) text += letters[at].charCode;
    text += u'/';
  }
  return Utf8Str(text);
}

std::vector<StoreHeader> StoreHeaders(LS_OBJID storage) {
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  std::vector<StoreHeader> headers;
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    StoreHeader& held = headers.emplace_back();
    for (const TypedObjId& page : StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      held.pages.push_back(page.id);
    }
    LS_OBJID article = L_NULL_ID;
    L_DHFGetLArticleId(header.id, &article);
    held.text = TextOfArticle(storage, article);
  }
  return headers;
}

// The three samples as one document, after a pass: the report's three pages share the running title "Annual report of
// the harbour board". Redacting the word in one page's title parts that page from the others, which move to a copy of
// the header. Undo takes the copy away again and lists the pages as before, in their order; redo parts them again. A
// formatter that the document keeps in a section follows each step, and later writes no header that the store has lost.
TEST(RedactionCommand, AHeaderPartedByARedactionIsWholeAgainOnUndo) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  const struct {
    int page;
    bool inSection;
  } cases[] = {{2, false}, {3, false}, {2, true}, {3, true}};  // the report's first page, and one between the others
  for (const auto& [page, inSection] : cases) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1 << (inSection ? ", in a section" : ""));
    TestDocument document;
    for (const char* name : {"letter", "newsletter", "report"}) {
      for (CPage& scan : LoadHocrFile(SourceTree() / "samples" / (std::string(name) + ".hocr"))) {
        document.Add(std::move(scan));
      }
    }
    const LS_OBJID storage = document.Storage();
    const WatchedManager watched(storage);
    ASSERT_EQ(DocFormatter(0, storage, nullptr, nullptr), RECERR::Ok);
    const std::vector<StoreHeader> before = StoreHeaders(storage);
    const LogCapture log;
    if (inSection) ASSERT_EQ(StartIncrementalSection(0, storage, nullptr, nullptr), RECERR::Ok);
    {
      EditSession session(std::move(document), from_store::Pages(storage)[page]);
      session.Check(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
      const std::vector<StoreHeader> redacted = StoreHeaders(storage);
      ASSERT_EQ(redacted.size(), before.size() + 1);
      session.Undo();
      EXPECT_EQ(StoreHeaders(storage), before);
      session.Redo();
      EXPECT_EQ(StoreHeaders(storage), redacted);
      session.Undo();
      EXPECT_EQ(StoreHeaders(storage), before);
      if (inSection) {
        // Another page of the header formatted in the section: the formatter writes the headers that it holds.
        const LS_OBJID other = from_store::Pages(storage)[page == 2 ? 4 : 2];
        const DF_TUpdatePageStruct update{other, DFM_Essay};
        EXPECT_EQ(UpdatePage(0, storage, other, nullptr, nullptr, &update, 1), RECERR::Ok);
        EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
      }
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
  }
}

// The letters of the document's virtual page, which holds the text of its headers and footers.
std::string VirtualLetters(LS_OBJID storage) {
  LS_OBJID virtualPage = L_NULL_ID, physical = L_NULL_ID;
  L_SGetVirtualPage(storage, &virtualPage);
  L_PGGetPhysicalPage(virtualPage, &physical);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  L_PPGGetLetters(physical, &letters, &count);
  std::u16string text;
  for (int32_t at = 0; at < count; ++at) text += letters[at].charCode;
  return Utf8Str(text);
}

// What the store holds of the document beside its pages.
struct StoreDocument {
  std::vector<StoreHeader> headers;
  std::string virtualLetters;
  std::string virtualPage;  // all that the store keeps of it
  bool operator==(const StoreDocument&) const = default;
};

void PrintTo(const StoreDocument& document, std::ostream* out) {
  for (const StoreHeader& header : document.headers) {
    PrintTo(header, out);
    *out << "\n";
  }
  *out << "virtual page: \"" << document.virtualLetters << "\"\n" << document.virtualPage;
}

StoreDocument StoreDocumentOf(LS_OBJID storage) {
  LS_OBJID virtualPage = L_NULL_ID;
  L_SGetVirtualPage(storage, &virtualPage);
  const ScopedNodeOwner nodes;
  NupaStorage loaded;
  return {StoreHeaders(storage), VirtualLetters(storage),
          DescribePage(*NupaPageHeader::LoadFromPage(virtualPage, &loaded))};
}

// Without the page, as formatting it again leaves the headers and footers.
StoreDocument WithoutPage(StoreDocument document, LS_OBJID logicalPage) {
  for (StoreHeader& header : document.headers) std::erase(header.pages, logicalPage);
  return document;
}

// What a page shows in its groups of the type, as `StoreHeader` holds a text.
std::string ShownInGroups(LS_OBJID page, _LE_GROUPTYPE type) {
  LS_OBJID physical = L_NULL_ID;
  L_PGGetPhysicalPage(page, &physical);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  L_PPGGetLetters(physical, &letters, &count);
  std::u16string text;
  for (const LS_OBJID article : from_store::Articles(page)) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      _LE_GROUPTYPE groupType = L_GT_NONE;
      L_LGGetType(group, &groupType);
      if (groupType != type) continue;
      for (const LS_OBJID paragraph : from_store::Descendants(group, L_OT_LPARA)) {
        _LS_COUNTRANGE region{0, 0};
        L_LPGetTextRegion(paragraph, &region);
        for (int32_t at = std::max(region.low, 0); at < std::min(region.high, count); ++at) {
          text += letters[at].charCode;
        }
        text += u'/';
      }
    }
  }
  return Utf8Str(text);
}

// A header is copied with the number of one of its pages, and bars are of random length: each run of digits or of
// bars reads as one.
std::string Reading(const std::string& text) {
  std::string reading;
  for (const char letter : text) {
    const char read = std::isdigit(static_cast<unsigned char>(letter)) ? '#' : letter;
    if ((read == '#' || read == '|') && !reading.empty() && reading.back() == read) continue;
    reading += read;
  }
  return reading;
}

void ExpectHeadersReadAsTheirPagesShowThem(LS_OBJID storage) {
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE side = L_HDRFOO_HEADER;
    L_DHFGetType(header.id, &side);
    LS_OBJID article = L_NULL_ID;
    L_DHFGetLArticleId(header.id, &article);
    const std::string text = Reading(TextOfArticle(storage, article));
    for (const TypedObjId& logical : StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      LS_OBJID page = L_NULL_ID;
      L_LOGetParentId(logical.id, &page);
      const std::string shown = ShownInGroups(page, side == L_HDRFOO_HEADER ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER);
      if (!shown.empty()) EXPECT_EQ(Reading(shown), text);
    }
  }
}

// The report's three pages after a pass, which gives them the running title "Annual report of the harbour board" and
// the footer "Page 11" to "Page 13".
TestDocument PassedReport(LS_OBJID& storage) {
  TestDocument document;
  for (CPage& scan : LoadHocrFile(SourceTree() / "samples/report.hocr")) document.Add(std::move(scan));
  storage = document.Storage();
  EXPECT_EQ(DocFormatter(0, storage, nullptr, nullptr), RECERR::Ok);
  return document;
}

// The footer is kept as the text of the last page: the redaction leaves it to that page and moves the others to a copy
// made of it. Undone, the copy goes with its letters, and redone, it comes back as the redaction made it: no letters
// that held the word stay behind on the virtual page.
TEST(RedactionCommand, UndoAndRedoOfAPartedFooterGiveBackTheStoreAsItWasAndAsRedacted) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  LS_OBJID storage;
  TestDocument document = PassedReport(storage);
  const WatchedManager watched(storage);
  const StoreDocument before = StoreDocumentOf(storage);
  ASSERT_THAT(before.virtualLetters, HasSubstr("Page 13"));

  EditSession session(std::move(document), from_store::Pages(storage)[2]);
  session.Do(Redact(session.ParagraphNode("Page")->m_ownID, 0, 4));
  const StoreDocument redacted = StoreDocumentOf(storage);
  ASSERT_EQ(redacted.headers.size(), before.headers.size() + 1);
  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT(session.Do(Command(MI_Undo)), ElementsAre(RECERR::Ok));
    EXPECT_EQ(StoreDocumentOf(storage), before);
    EXPECT_THAT(session.Do(Command(MI_Redo)), ElementsAre(RECERR::Ok));
    EXPECT_EQ(StoreDocumentOf(storage), redacted);
  }
}

// Formatting another page of the parted header again makes its logical page anew, off every header and footer. The
// redaction's undo and redo take the others back and part them again, and leave that page off them.
TEST(RedactionCommand, UndoAndRedoOfAPartedHeaderLeaveOffItAPageFormattedAgainSince) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  LS_OBJID storage;
  TestDocument document = PassedReport(storage);
  const WatchedManager watched(storage);
  const LS_OBJID other = from_store::Pages(storage)[1];
  const LS_OBJID otherLogical = from_store::LogicalPageOf(other);
  const StoreDocument before = StoreDocumentOf(storage);

  EditSession session(std::move(document), from_store::Pages(storage)[0]);
  session.Do(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
  const StoreDocument redacted = StoreDocumentOf(storage);
  ASSERT_EQ(redacted.headers.size(), before.headers.size() + 1);
  ASSERT_EQ(session.Document().Formatter().FormatPageInPlace(other), RECERR::Ok);

  EXPECT_THAT(session.Do(Command(MI_Undo)), ElementsAre(RECERR::Ok));
  EXPECT_EQ(StoreDocumentOf(storage), WithoutPage(before, otherLogical));
  ExpectHeadersReadAsTheirPagesShowThem(storage);
  EXPECT_THAT(session.Do(Command(MI_Redo)), ElementsAre(RECERR::Ok));
  EXPECT_EQ(StoreDocumentOf(storage), WithoutPage(redacted, otherLogical));
  ExpectHeadersReadAsTheirPagesShowThem(storage);
}

// A host has redacted the title of the first page, which kept the header and gave the others a copy. The title of the
// second redacted through its editor then reads as the first page's header: the page moves to that one, and undo and
// redo move it back to the copy, among the others in their order, and again.
TEST(RedactionCommand, UndoAndRedoOfARedactionThatMovedAPageToAHeaderReadingAsItsOwnMoveItBackAndAgain) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  LS_OBJID storage;
  TestDocument document = PassedReport(storage);
  const WatchedManager watched(storage);
  {
    LS_OBJID logicalDocument;
    ASSERT_EQ(L_SGetLogicalDocument(storage, &logicalDocument), RECERR::Ok);
    Search search(logicalDocument, {u"report"}, FindWholeWord);
    ASSERT_TRUE(search.HasHit());
    ASSERT_EQ(search.hit.pageIndex, 0);
    ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
  }
  const StoreDocument before = StoreDocumentOf(storage);
  ASSERT_EQ(before.headers.size(), 3u);

  EditSession session(std::move(document), from_store::Pages(storage)[1]);
  session.Do(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
  const StoreDocument redacted = StoreDocumentOf(storage);
  ASSERT_EQ(redacted.headers.size(), before.headers.size());
  ASSERT_NE(redacted.headers, before.headers);
  ExpectHeadersReadAsTheirPagesShowThem(storage);
  EXPECT_THAT(session.Do(Command(MI_Undo)), ElementsAre(RECERR::Ok));
  EXPECT_EQ(StoreDocumentOf(storage), before);
  EXPECT_THAT(session.Do(Command(MI_Redo)), ElementsAre(RECERR::Ok));
  EXPECT_EQ(StoreDocumentOf(storage), redacted);
}

// A host redacts the title of the second page, which leaves the copy of the header for the header of the first, which
// reads as its own now. Undoing the first redaction would give that header the word back, while the second page
// shows it redacted: the undo is refused, and changes nothing, also where the redaction is the first of a group.
void ExpectUndoRefusedAfterALaterRedaction(bool grouped) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  LS_OBJID storage;
  TestDocument document = PassedReport(storage);
  const WatchedManager watched(storage);
  EditSession session(std::move(document), from_store::Pages(storage)[0]);
  if (grouped) session.Do(Command(MI_BeginUndoGroup));
  session.Do(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
  if (grouped) {
    session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Page")}));
    session.Do(Command(MI_EndUndoGroup));
  }
  {
    LS_OBJID logicalDocument;
    ASSERT_EQ(L_SGetLogicalDocument(storage, &logicalDocument), RECERR::Ok);
    Search search(logicalDocument, {u"report"}, FindWholeWord);
    while (search.HasHit() && search.hit.pageIndex != 1) search.Next();
    ASSERT_TRUE(search.HasHit());
    ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
  }
  const StoreDocument redacted = StoreDocumentOf(storage);
  const std::string page = session.State();
  ExpectHeadersReadAsTheirPagesShowThem(storage);

  const LogCapture log;
  QMVMessageList results;
  session.Manager().DoCommand(session.ClientId(), {Command(MI_Undo)}, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(*results[0].m_attrs.Find<QMVErrorCodeMsgAttr>(0), RECERR::GeneralError);
  EXPECT_EQ(StoreDocumentOf(storage), redacted);
  EXPECT_EQ(session.State(), page);
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Cannot undo")));
}

TEST(RedactionCommand, UndoOfARedactionThatALaterOneBuiltOnIsRefusedWhole) {
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "in a group" : "alone");
    ExpectUndoRefusedAfterALaterRedaction(grouped);
  }
}

// Every letter of the virtual page, where the pass copied the headers' and footers' text, read also as itself.
void GiveVirtualLettersReadings(LS_OBJID storage) {
  LS_OBJID virtualPage = L_NULL_ID, physical = L_NULL_ID;
  ASSERT_EQ(L_SGetVirtualPage(storage, &virtualPage), RECERR::Ok);
  ASSERT_EQ(L_PGGetPhysicalPage(virtualPage, &physical), RECERR::Ok);
  const _LS_LETTER* fromStore = nullptr;
  int32_t count = 0;
  ASSERT_EQ(L_PPGGetLetters(physical, &fromStore, &count), RECERR::Ok);
  std::vector<_LS_LETTER> letters(fromStore, fromStore + count);
  std::u16string readings;
  for (_LS_LETTER& letter : letters) {
    letter.numOfChoices = 1;
    letter.firstChoiceIdx = static_cast<uint32_t>(readings.size());
    readings += letter.charCode;
  }
  ASSERT_EQ(L_PPGSetLetters(physical, letters.data(), count), RECERR::Ok);
  ASSERT_EQ(L_PPGSetAlternatives(physical, readings.data(), static_cast<int32_t>(readings.size())), RECERR::Ok);
}

// Two redactions of one group part the title and the footer, each barring letters and readings of the virtual page:
// the second finds them as the first left them. Nothing else changed them, so the group is undone and redone whole,
// the store as it was and as the two left it.
TEST(RedactionCommand, AGroupOfTwoRedactionsThatBarTheVirtualPageIsUndoneAndRedoneWhole) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  LS_OBJID storage;
  TestDocument document = PassedReport(storage);
  GiveVirtualLettersReadings(storage);
  const WatchedManager watched(storage);
  const StoreDocument before = StoreDocumentOf(storage);

  EditSession session(std::move(document), from_store::Pages(storage)[0]);
  session.Do(Command(MI_BeginUndoGroup));
  session.Do(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
  session.Do(Redact(session.ParagraphNode("Page")->m_ownID, 0, 4));
  session.Do(Command(MI_EndUndoGroup));
  const StoreDocument redacted = StoreDocumentOf(storage);
  ASSERT_EQ(redacted.headers.size(), before.headers.size() + 2);
  const LogCapture log;
  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT(session.Do(Command(MI_Undo)), ElementsAre(RECERR::Ok));
    EXPECT_EQ(StoreDocumentOf(storage), before);
    EXPECT_THAT(session.Do(Command(MI_Redo)), ElementsAre(RECERR::Ok));
    EXPECT_EQ(StoreDocumentOf(storage), redacted);
  }
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

// The document's headers and footers by the numbers of the pages that they list, with their text.
std::vector<std::pair<std::vector<int>, std::string>> HeadersByPageNumbers(LS_OBJID storage) {
  std::map<LS_OBJID, int> numbers;
  for (const LS_OBJID page : from_store::Pages(storage)) numbers[from_store::LogicalPageOf(page)] = 1 + numbers.size();
  std::vector<std::pair<std::vector<int>, std::string>> headers;
  for (const StoreHeader& header : StoreHeaders(storage)) {
    std::vector<int> pages;
    for (const LS_OBJID page : header.pages) pages.push_back(numbers[page]);
    headers.emplace_back(pages, header.text);
  }
  return headers;
}

// The report's first page three times, with the newsletter between: the pass gives the odd pages a running title that
// shows on the first, and lists it on the newsletter pages as well. A redaction in the second title parts the third
// page and the first from it, to a copy that lists only them; its undo lists the pages between again. The formatter
// that the document keeps in a section follows both, and at the section's end, after the host updated the pages
// between, the store holds the headers and footers that the same steps leave without the redaction, and with it
// alone, and each page shows what it shows then: no page between is given the odd pages' title.
TEST(RedactionCommand, AnOddPageHeaderPartedAndWholeAgainReadsAtTheEndOfASectionAsWithoutTheRedaction) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  enum class Steps { None, Redacted, Undone, Redone };
  const auto headersAfter = [](Steps steps) {
    TestDocument document;
    const CPage title = LoadHocrFile(SourceTree() / "samples/report.hocr").at(0);
    const CPage between = LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0);
    for (const CPage& page : {title, between, title, between, title}) document.Add(page);
    const LS_OBJID storage = document.Storage();
    const WatchedManager watched(storage);
    EXPECT_EQ(DocFormatter(0, storage, nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(StartIncrementalSection(0, storage, nullptr, nullptr), RECERR::Ok);
    EditSession session(std::move(document), from_store::Pages(storage)[2]);
    if (steps != Steps::None) {
      session.Do(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
      EXPECT_EQ(StoreHeaders(storage).size(), 3u);
    }
    if (steps == Steps::Undone || steps == Steps::Redone) session.Undo();
    if (steps == Steps::Redone) session.Redo();
    for (const int between : {1, 3}) {
      const LS_OBJID other = from_store::Pages(storage)[between];
      const DF_TUpdatePageStruct update{other, DFM_Essay};
      EXPECT_EQ(UpdatePage(0, storage, other, nullptr, nullptr, &update, 1), RECERR::Ok);
    }
    EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    std::vector<std::string> shown;
    for (const LS_OBJID page : from_store::Pages(storage)) {
      shown.push_back(ShownInGroups(page, L_GT_DOC_HEADER) + " | " + ShownInGroups(page, L_GT_DOC_FOOTER));
    }
    return std::pair(HeadersByPageNumbers(storage), shown);
  };
  EXPECT_EQ(headersAfter(Steps::Undone), headersAfter(Steps::None));
  EXPECT_EQ(headersAfter(Steps::Redone), headersAfter(Steps::Redacted));
}

}  // namespace
