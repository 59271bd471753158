#include <gmock/gmock.h>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "stored/StoredPage.h"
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
    const std::string text = session.Stored().Text();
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
struct StoredHeader {
  std::vector<LS_OBJID> pages;
  std::string text;
  bool operator==(const StoredHeader&) const = default;
};

void PrintTo(const StoredHeader& header, std::ostream* out) {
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
  for (const LS_OBJID paragraph : stored::Descendants(article, L_OT_LPARA)) {
    _LS_COUNTRANGE region{0, 0};
    L_LPGetTextRegion(paragraph, &region);
    for (int32_t at = std::max(region.low, 0); at < std::min(region.high, count); ++at) text += letters[at].charCode;
    text += u'/';
  }
  return Utf8Str(text);
}

std::vector<StoredHeader> StoredHeaders(LS_OBJID storage) {
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  std::vector<StoredHeader> headers;
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    StoredHeader& held = headers.emplace_back();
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
    const std::vector<StoredHeader> before = StoredHeaders(storage);
    const LogCapture log;
    if (inSection) ASSERT_EQ(StartIncrementalSection(0, storage, nullptr, nullptr), RECERR::Ok);
    {
      EditSession session(std::move(document), stored::Pages(storage)[page]);
      session.Check(Redact(session.ParagraphNode("Annual")->m_ownID, 7, 13));
      const std::vector<StoredHeader> redacted = StoredHeaders(storage);
      ASSERT_EQ(redacted.size(), before.size() + 1);
      session.Undo();
      EXPECT_EQ(StoredHeaders(storage), before);
      session.Redo();
      EXPECT_EQ(StoredHeaders(storage), redacted);
      session.Undo();
      EXPECT_EQ(StoredHeaders(storage), before);
      if (inSection) {
        // Another page of the header formatted in the section: the formatter writes the headers that it holds.
        const LS_OBJID other = stored::Pages(storage)[page == 2 ? 4 : 2];
        const DF_TUpdatePageStruct update{other, DFM_Essay};
        EXPECT_EQ(UpdatePage(0, storage, other, nullptr, nullptr, &update, 1), RECERR::Ok);
        EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
      }
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
  }
}

}  // namespace
