// Paragraphs as a host finds them after a whole page has been formatted.
#include <gmock/gmock.h>

#include <filesystem>

#include "dorvu/Store.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"
#include "zontak/MANWIN.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr tagRECT kBlock = {1440, 1440, 10800, 9000};
// The two columns are equally wide, 4460 each, with 440 between them, and together span the width
// of kBlock.
constexpr tagRECT kLeftColumn = {1440, 1440, 5900, 9000};
constexpr tagRECT kRightColumn = {6340, 1440, 10800, 9000};
constexpr TextStyle kFlush = kBody.Justified();

// The id of the paragraph that carries this one on, as stored in the paragraph. The tests take a
// null id to mean that it ends here.
LS_OBJID ContinuationOf(const from_store::Paragraph& paragraph) {
  LS_OBJID next;
  L_LPGetNextLPara(paragraph.id, &next);
  return next;
}

// The blank line must come back as space before the second block, about one pitch of 288, and not
// as an empty paragraph of its own. No indent marks the start of either block, so the gap is the
// one sign that parts them.
TEST(PageParagraphs, ABlankLinePartsTwoJustifiedBlocks) {
  constexpr int kPitch = 288;
  PageBuilder page;
  const TextStyle style = kFlush.LineSpacing(kPitch);
  page.Zone(kBlock).Filler("First", 6, style).Skip(kPitch).Filler("Second", 6, style).Tight();

  const FormattedPage result = Format(page);

  ASSERT_THAT(result.FirstWords(), ElementsAre("First", "Second")) << result;
  for (const from_store::Paragraph& paragraph : result.Paragraphs()) {
    EXPECT_EQ(paragraph.format.alignment, L_ALIGN_JUSTIFIED);
    EXPECT_EQ(paragraph.format.firstLineIndent, 0);
    EXPECT_NEAR(paragraph.format.lineSpacing.exact, kPitch, 12);
  }
  EXPECT_NEAR(result.Paragraph("Second").format.spaceBefore, kPitch, 36);
}

TEST(PageParagraphs, EachIndentBeginsOneUnderACentredTitle) {
  // Run once with justified and once with left aligned text, since the lines' right edges look
  // different in the two while the indents must be found in both.
  for (const auto& [style, alignment] : {std::pair(kFlush, L_ALIGN_JUSTIFIED), std::pair(kBody, L_ALIGN_LEFT)}) {
    PageBuilder page;
    // The builder is kept in a variable so that the loop adds its paragraphs to the same zone,
    // under the title.
    ZoneBuilder zone = page.Zone(kBlock).Paragraph("Title of the piece", kBody.Centred().SpaceAfter(240));
    for (const char* start : {"First", "Second", "Third"}) zone.Filler(start, 6, style.FirstIndent(360));
    zone.Tight();

    const FormattedPage result = Format(page);

    ASSERT_THAT(result.FirstWords(), ElementsAre("Title", "First", "Second", "Third")) << result;
    EXPECT_EQ(result.Paragraph("Title").format.alignment, L_ALIGN_CENTERED);
    for (const char* start : {"First", "Second", "Third"}) {
      EXPECT_EQ(result.Paragraph(start).format.alignment, alignment) << start;
      EXPECT_NEAR(result.Paragraph(start).format.firstLineIndent, 360, 72) << start;
    }
  }
}

// The two pages differ in one thing, whether "Rest" begins with an indent. Without one it
// continues "Second" from the column before; with one it is a new paragraph. Even when linked, the
// two stay separate paragraphs. "First" is followed by "Second" in its own column and so never has
// a link.
TEST(PageParagraphs, OnlyOneThatRunsOnIsLinkedToTheNextColumn) {
  for (const bool runsOn : {true, false}) {
    PageBuilder page;
    const TextStyle indented = kFlush.FirstIndent(360);
    page.Zone(kLeftColumn).Filler("First", 10, indented).Fill("Second", indented);
    page.Zone(kRightColumn).Filler("Rest", 10, runsOn ? kFlush : indented).Fill("Third", indented);

    const FormattedPage result = Format(page);

    ASSERT_THAT(result.FirstWords(), ElementsAre("First", "Second", "Rest", "Third")) << result;
    EXPECT_EQ(ContinuationOf(result.Paragraph("Second")), runsOn ? result.Paragraph("Rest").id : LS_OBJID{});
    EXPECT_FALSE(ContinuationOf(result.Paragraph("First")));
  }
}

// Formatted again, the page keeps the paragraph that runs on into the next column linked to its rest, and links none
// that it showed ending at the column's foot.
TEST(PageParagraphs, ALinkToTheNextColumnStaysWhenThePageIsFormattedAgain) {
  for (const bool runsOn : {true, false}) {
    PageBuilder page;
    const TextStyle indented = kFlush.FirstIndent(360);
    page.Zone(kLeftColumn).Filler("First", 10, indented).Fill("Second", indented);
    page.Zone(kRightColumn).Filler("Rest", 10, runsOn ? kFlush : indented).Fill("Third", indented);
    TestDocument document;
    const FormattedPage result = document.Add(page);

    // Formats the page a second time under the same id, now starting from a page that already has
    // paragraphs and links.
    ASSERT_EQ(document.Formatter().FormatPageInPlace(result.Id()), RECERR::Ok);

    ASSERT_THAT(result.FirstWords(), ElementsAre("First", "Second", "Rest", "Third")) << result;
    EXPECT_EQ(ContinuationOf(result.Paragraph("Second")), runsOn ? result.Paragraph("Rest").id : LS_OBJID{});
    EXPECT_FALSE(ContinuationOf(result.Paragraph("First")));
  }
}

// The initial is 155 high and reaches from 300 to 455, exactly the bottom of the third line (420 +
// 35). Three lines therefore start to the right of it, and the other six at the margin. The jump
// back to the margin must not begin a new paragraph.
TEST(PageParagraphs, ATallInitialKeepsTheLinesBesideItInItsParagraph) {
  std::string hocr = "<html><div class='ocr_page' title='bbox 0 0 2550 3300'><div class='ocr_carea'>";
  // Every word gets the same font size, the initial too, so its box is what tells it apart.
  const auto addWord = [&hocr](const tagRECT& box, const char* text) {
    hocr += StrFormat("<span class='ocrx_word' title='bbox %d %d %d %d; x_fsize 12'>%s</span>", box.left, box.top,
                      box.right, box.bottom, text);
  };
  for (int line = 0; line < 9; ++line) {
    const int top = 300 + line * 60;
    hocr += "<span class='ocr_line'>";
    if (line == 0) addWord({300, top, 460, top + 155}, "A");
    // Words beside the initial start at 480, clear of its right edge at 460.
    for (int left = line < 3 ? 480 : 300; left < 2000; left += 180)
      addWord({left, top, left + 165, top + 35}, "hundred");
    hocr += "</span>";
  }

  const FormattedPage result = Format(std::move(ParseHocr(hocr + "</div></div></html>", "initial").front()));

  ASSERT_EQ(result.Paragraphs().size(), 1u) << result;
  EXPECT_NE(result.Paragraphs().front().format.dropCap.type, L_DROP_NONE);
}

// A hyphen at the end of a line can mean that the word goes on in the next one. Here a note stands
// behind it at the same height, so the hyphen stays in the text and a tab leads to the note.
TEST(PageParagraphs, ASplitWordKeepsItsHyphenWhenANoteStandsBehindIt) {
  PageBuilder page;
  page.Label({1440, 1440}, "A word is bro-");
  page.Label({6000, 1440}, "Note");
  page.Text({1440, 2400, 10800, 9000}, "Body");

  EXPECT_THAT(Format(page).Text(), HasSubstr("bro-\tNote"));
}

TEST(PageParagraphs, EveryCheckpointIsDumpedInTurn) {
  const TempDirectory directory;
  // Declared before the single settings and therefore destroyed after them.
  const ScopedSettingsCollection settings;
  const ScopedSetting debugging("Formatter.pf.debug", true);
  const ScopedSetting dumping("Formatter.pf.debug.dump", true);
  const ScopedSetting paragraphs("Formatter.pf.debug.dump.pd", true);
  const ScopedSetting place("Formatter.pf.debug.dump.dumpDir", directory.Path().string());
  PageBuilder page;
  page.Zone(kBlock).Filler("First", 3).Tight();

  Format(page);

  std::vector<std::string> names;
  for (const auto& file : std::filesystem::recursive_directory_iterator(directory.Path())) {
    if (file.path().extension() == ".xml") names.push_back(file.path().filename());
  }
  // A directory is listed in no fixed order. The file names have to sort in the order of the
  // checkpoints for the first and the last to be compared below.
  std::ranges::sort(names);
  // Changes whenever a checkpoint is added or taken out, and has to be adjusted with it.
  ASSERT_EQ(names.size(), 39u) << testing::PrintToString(names);
  EXPECT_THAT(names.front(), HasSubstr("After_ReFreshLines"));
  EXPECT_THAT(names.back(), HasSubstr("Endof_PDMainWorkFlow"));
}

// The paragraph drawing shows the indents from the alignment on, and in their place the band of the line spacing only
// where it has just been placed.
TEST(PageParagraphs, TheDrawingShowsTheIndentsAndTheBandOnlyAfterTheLineSpacing) {
  struct Case {
    const char* checkpoint;
    bool indents;
  };
  for (const Case& each : {Case{"After_FindPara", true}, Case{"After_UpdateParaLSP", false},
                           Case{"After_PolishBulletedParaIndents", true}}) {
    // Adds the checkpoint's name to the message of any check that fails in this round.
    SCOPED_TRACE(each.checkpoint);
    const TempDirectory directory;
    // This directory applies to the whole program, not to this scope. It is set back right after
    // formatting, before an assertion can leave the test.
    MANWIN::set_directory(directory.WidePath());
    const ScopedSettingsCollection collection;
    const ScopedSetting debugging("Formatter.pf.debug", true);
    const ScopedSetting drawing("Formatter.pf.debug.draw", true);
    const ScopedSetting paragraphs("Formatter.pf.debug.draw.pd", true);
    // Limits the drawing to the one checkpoint, so that the files of the round show no other
    // stage.
    const ScopedSetting points("Formatter.pf.debug.pd.enabledDumpPoints", each.checkpoint);
    PageBuilder page;
    page.Zone(kBlock).Filler("First", 3).Tight();

    Format(page);
    MANWIN::set_directory(".");

    std::string drawn;
    for (const auto& file : std::filesystem::directory_iterator(directory.Path())) {
      if (file.path().extension() == ".svg") drawn += directory.Read(file.path().filename());
    }
    // Makes sure that something was drawn. Otherwise the case that expects no indents would pass
    // on an empty string.
    ASSERT_THAT(drawn, HasSubstr("<line"));
    EXPECT_EQ(drawn.find(">R 0<") != std::string::npos, each.indents);
  }
}

}  // namespace
