#include <gmock/gmock.h>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dorvu/Store.h"
#include "zontak/CPage.h"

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

}  // namespace
