/*
 * Converts recognised pages, built by hand, into the node tree and checks letters, fonts, zones,
 * tables, lines and links in it. The fixture collects zones and letters in one page; Convert turns
 * that into a tree whose header the fixture keeps, and the tests then look up nodes by type.
 * Letters go to the zone added last, so a zone has to be added before its text. Most tests change
 * single letters between AddText and Convert, since changes made afterwards would not reach the
 * tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"
#include "input/CPage2Nupa.h"
#include "input/InputPageDump.h"
#include "input/PFontContext.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"
#include "zontak/CPage.h"
#include "zontak/Languages.h"

namespace {

using testing::ElementsAre;
using Range = _LS_COUNTRANGE;

// Unless a test says otherwise a pixel is a twip.
class PageInput : public testing::Test {
 protected:
  PageInput() { SetImage(12240, 15840, 1440); }

  void SetImage(int32_t width, int32_t height, int32_t dpi) {
    recognised.SetImage(IMAGEINDEX::Current, CImage({width, height, dpi, dpi}));
  }

  // Callers finish with the returned reference before they add another zone.
  CZone& AddZone(ZONETYPE type = ZONETYPE::Text, const tagRECT& box = {1000, 1000, 3000, 2000}) {
    CZone& zone = recognised.OCRZones().emplace_back();
    zone.type = type;
    zone.rect = box;
    return zone;
  }

  // Into the last zone, as letters of 10 by 20 side by side from (1000, 1000). Gives all the page's letters.
  std::span<LETTER> AddText(std::u16string_view text, uint16_t cell = 0) {
    // Text needs a zone to belong to, so the first text on a page without zones gets a default
    // one.
    if (recognised.OCRZoneCount() == 0) AddZone();
    for (char16_t code : text) {
      const auto x = static_cast<uint16_t>(1000 + 10 * recognised.Letters().GetText().size());
      const auto zone = static_cast<uint16_t>(recognised.OCRZoneCount() - 1);
      recognised.Letters().AddLetter(
          {.x = x, .y = 1000, .width = 10, .height = 20, .zone = zone, .code = code, .cell = cell});
    }
    return recognised.Letters().GetText();
  }

  // A wide cell above a narrow and a broad one.
  CZone& AddTable(std::array<uint32_t, 3> colors = {kNoKernelColor, kNoKernelColor, kNoKernelColor}) {
    // Cell boxes and splitters are measured from the zone's corner, not from the page's. One
    // splitter each way makes two rows and two columns, with the first cell spanning both columns.
    std::vector<CELL_INFO> cells(3);
    const tagRECT boxes[] = {{0, 0, 2000, 400}, {0, 400, 500, 1000}, {500, 400, 2000, 1000}};
    for (size_t i = 0; i < cells.size(); ++i) {
      cells[i].rect = boxes[i];
      cells[i].color = colors[i];
    }
    cells[1].borders.left = {KernelLineStyle::Double, 15};
    CZone& zone = AddZone(ZONETYPE::Table);
    zone.table.emplace(std::vector{400}, std::vector{500}, cells);
    return zone;
  }

  // The returned page belongs to the header kept in the fixture and is replaced by the next call.
  // It throws because a fatal assertion cannot be used in a function that returns a value.
  NupaPhysPage& Convert() {
    header = CPage2NupaDefault(recognised);
    if (!header) throw std::runtime_error("the conversion failed");
    return *header->m_physPage;
  }

  // Reads the letters of the last conversion, so it works only after Convert.
  std::u16string TextOf(const NupaNode& node) const {
    return header->m_physPage->m_letterArray.Text(node.m_Range.low, node.m_Range.high);
  }

  // Declared first and therefore destroyed last, after the header has released its nodes.
  ScopedNodeOwner owner;
  CPage recognised;
  Ref<NupaPageHeader> header;
};

TEST_F(PageInput, GeometryIsInTwipsAndStaysOnThePage) {
  // At 300 dpi a pixel is 1440 / 300 = 4.8 twips, which makes the page 12240 by 15840.
  SetImage(2550, 3300, 300);
  recognised.SetSource("scan.tif", -1);
  const std::span<LETTER> letters = AddText(u"abc");
  letters[0].baseLine = 1015;
  // Its right edge, 2540 + 10 = 2550, falls exactly on the page's edge; the next letter goes one
  // pixel beyond.
  letters[1].x = 2540;
  letters[2].x = 2541;
  letters[2].baseLine = 999;

  const NupaPhysPage& page = Convert();

  EXPECT_EQ(page.m_PageSize, (_LS_SIZE{12240, 15840}));
  EXPECT_EQ(page.m_letterArray[0].Rect(), (tagRECT{4800, 4800, 4848, 4896}));
  // Counted from the letter's top: (1015 - 1000) * 4.8 = 72.
  EXPECT_EQ(page.m_letterArray[0].baseLine, 72);
  EXPECT_EQ(page.m_letterArray[1].r, 12240);
  // A letter that would pass the edge is held one twip inside it, while one that just reaches it
  // keeps 12240.
  EXPECT_EQ(page.m_letterArray[2].r, 12239);
  // A baseline above the letter's own top is replaced by its full height, 20 pixels or 96 twips.
  EXPECT_EQ(page.m_letterArray[2].baseLine, 96);
  EXPECT_EQ(FindPageImageNode(page)->dpi, 300);
  EXPECT_EQ(FindPageImageNode(page)->m_ImageFileName, u"scan.tif");
  // The source was set with -1, which comes out as page 0.
  EXPECT_EQ(FindPageImageNode(page)->m_PageNumber, 0);
}

TEST_F(PageInput, ProtectedAndImagelessPagesAreRefused) {
  // Fills the header first, so that the check below shows the refusal clearing an earlier result
  // and not merely leaving a null one.
  Convert();
  recognised.SetTxtProtected(true);
  EXPECT_EQ(CPage2Nupa(recognised, {}, header), RECERR::TextProtected);
  EXPECT_FALSE(header);

  CPage imageless;
  EXPECT_THROW(CPage2NupaDefault(imageless), RECERR);
}

TEST_F(PageInput, SpecialLettersAreTranslated) {
  recognised.Alternatives() = u"Il";
  // The literal is split because a hex escape takes as many digits as follow: unsplit, the "1"
  // would become part of the control character.
  const std::span<LETTER> letters = AddText(
      u"x \x01"
      "1");
  letters[0].attributes = LETTER::kSoftHyphen;
  letters[0].layout = LETTER::kEndOfLine;
  letters[1].height = 0;
  letters[1].SetSpace(5, LETTER::SpaceKind::LineLeader);
  letters[2].suspectLevel = 255;
  letters[3].choiceCount = 2;

  const LetterArray& converted = Convert().m_letterArray;

  EXPECT_EQ(converted.Text(), u"- \uFFFD1");
  EXPECT_EQ(converted[0].makeUp, L_MU_SOFTHYPHEN | L_MU_ENDOFLINE);
  // A letter of no height still gets a box one twip high, which ends at its y of 1000.
  EXPECT_EQ(converted[1].Rect(), (tagRECT{1010, 999, 1020, 1000}));
  // In a space the two fields for choices carry the leader instead: its kind in the index and the
  // 5 from SetSpace in the count. For other letters the count is that of the choices.
  EXPECT_EQ(converted[1].firstChoiceIdx, static_cast<uint32_t>(L_LEADER_SINGLE_LINE));
  EXPECT_EQ(converted[1].numOfChoices, 5);
  EXPECT_EQ(converted[3].numOfChoices, 2);
}

TEST_F(PageInput, LettersThatShareABoxAreSpreadOverIt) {
  // Indices 0 to 2 are the ligature's letters, 4 is the 'e' and 5 the combining accent.
  const std::span<LETTER> letters = AddText(u"ffi e\u0301 ");
  for (int i : {0, 1, 2}) letters[i].x = 0, letters[i].width = 300;
  letters[5].x = letters[4].x;

  const LetterArray& converted = Convert().m_letterArray;

  // Three letters share a width of 300 with gaps of 10 between them: (300 - 20) / 3 gives 93, so
  // they start at 0, 103 and 206, and the last one ends at the box's own edge.
  EXPECT_EQ(converted[0].Rect(), (tagRECT{0, 1000, 93, 1020}));
  EXPECT_EQ(converted[1].Rect(), (tagRECT{103, 1000, 196, 1020}));
  EXPECT_EQ(converted[2].Rect(), (tagRECT{206, 1000, 300, 1020}));
  // A combining mark belongs on its base letter, so these two are not spread.
  EXPECT_EQ(converted[5].Rect(), converted[4].Rect());
}

TEST_F(PageInput, LinksAreMarkedUntilTheMarksRunOut) {
  // Makes 130 links of two letters each: letters 1 and 2 share link 0, letters 3 and 4 link 1, and
  // so on.
  const std::span<LETTER> letters = AddText(u"\uFFFC" + std::u16string(2 * 130, u'a'));
  for (size_t i = 1; i < letters.size(); i += 2) {
    recognised.Letters().AddLink(letters[i], StrFormat("url:https://example.org/%d", i / 2));
    letters[i + 1].link = letters[i].link;
  }

  const NupaPhysPage& page = Convert();

  const auto links = CollectNodes<NupaLCrossRef>(page);
  // Marks run from 128 to 255, which is enough for 128 of the 130 links. Letters of the last two
  // keep a mark of 0 and get no node.
  ASSERT_EQ(links.size(), 128u);
  EXPECT_EQ(links[1]->m_URL, u"https://example.org/1");
  // A link's range holds its mark and the number of its letters, not two positions.
  EXPECT_EQ(links[1]->m_Range, (Range{129, 2}));
  EXPECT_EQ(page.m_letterArray[3].numOfChoices, 129);
  EXPECT_EQ(page.m_letterArray[255].numOfChoices, 255);
  EXPECT_EQ(page.m_letterArray[258].numOfChoices, 0);
}

TEST_F(PageInput, RemovingEmptyLettersMovesEveryRangeButThoseOfLinks) {
  AddText(u"\uFFFC\uFFFC");
  AddZone();
  // The length is given because the string contains a null letter, at which a plain literal would
  // end. Index 2 is the 'a', after the two object characters of the first zone.
  AddText(std::u16string(u"a\0b ", 4))[2].suspectLevel = kLetterDoubtful;
  AddZone();
  const std::span<LETTER> letters = AddText(std::u16string(200, u'c') + u"\uFFFC");
  // Skips the 2 + 4 letters before the c's. All 200 calls name the same target and lead to a
  // single link.
  for (LETTER& letter : letters.subspan(6, 200)) recognised.Letters().AddLink(letter, "target");

  const NupaPhysPage& page = Convert();

  const auto zones = CollectNodes<NupaPZone>(page);
  EXPECT_EQ(zones[0]->m_Range, (Range{0, 0}));
  EXPECT_EQ(TextOf(*zones[1]), u"ab ");
  // Three letters remain before this zone, so it now starts at 3 instead of 6, and it loses its
  // own object character at the end.
  EXPECT_EQ(zones[2]->m_Range, (Range{3, 203}));
  EXPECT_EQ(TextOf(*FindFirstNode<NupaPWordInfo>(page)), u"ab");
  // Mark 128 and 200 letters: shifted like a text range, it would point to a wrong mark.
  EXPECT_EQ(FindFirstNode<NupaLCrossRef>(page)->m_Range, (Range{128, 200}));
}

TEST_F(PageInput, OnlyDoubtfulWordsGetWordInformation) {
  // The length covers the nulls inside the string; the values 2 and 1 stand before words of two
  // letters and one.
  recognised.AlternativeWords() = std::u16string(u"\0\2ab\0\1c\0", 8);
  const std::span<LETTER> letters = AddText(u"ok  x-y\uFFFD z");
  letters[4].wordChoiceCount = 3;  // one more than there are
  // The hyphen at index 5 ends the line, so the word runs on into the next one.
  letters[5].layout = LETTER::kEndOfLine;
  letters[6].suspectLevel = kLetterSuspectWord;
  letters[9].suspectLevel = kLetterSuspectWord;

  const auto words = CollectNodes<NupaPWordInfo>(Convert());

  ASSERT_EQ(words.size(), 1u);
  // The word is "x-y" with the U+FFFD, from 4 up to 8. Its box holds only the two letters before
  // the line end, and the U+FFFD adds the rejected flag. The 'z' is suspect too but gets no
  // information of its own.
  EXPECT_EQ(words[0]->m_Range, (Range{4, 8}));
  EXPECT_EQ(words[0]->m_Flags, NupaPWordInfo::kSuspect | NupaPWordInfo::kRejected);
  EXPECT_EQ(words[0]->Box(), (tagRECT{1040, 1000, 1060, 1020}));
  EXPECT_THAT(words[0]->m_alternativeWords, ElementsAre(u"ab", u"c"));
}

TEST_F(PageInput, FontsAreSharedAndKnowTheirBase) {
  SetImage(2550, 3300, 300);
  const std::span<LETTER> letters = AddText(u"abcde");
  // 40 pixels are 192 twips; the font size expected below, 288, is one and a half times that.
  for (LETTER& letter : letters) letter.letterHeight = 40;
  letters[1].fontFlags = LETTER::kSmallCaps;
  recognised.Letters().AddFGColour(letters[2], 0x0000FF);
  recognised.Letters().AddFGColour(letters[3], 0x00FF00);
  letters[4].pointSize = 10.5;

  NupaPhysPage& page = Convert();

  std::vector<int32_t> ids;
  for (const _LS_LETTER& letter : page.m_letterArray) ids.push_back(letter.pFontLocalId);
  // Small caps need no font of their own, but each colour and each size does.
  EXPECT_THAT(ids, ElementsAre(1, 1, 2, 3, 4));
  EXPECT_EQ(page.FindPFont(1)->m_pFont.highLetterSize, 288);
  EXPECT_FALSE(page.FindPFont(1)->m_trustedFontSize);
  // Font 3 differs from font 1 only in colour and so has it as its base; font 4 has another size
  // and stands alone, with 0 for no base.
  EXPECT_EQ(page.FindPFont(3)->m_baseFontId, 1);
  EXPECT_EQ(page.FindPFont(4)->m_baseFontId, 0);
  // A given point size is taken as it is, 10.5 * 20 twips, and only then counts as trusted.
  EXPECT_EQ(page.FindPFont(4)->m_pFont.highLetterSize, 210);
  EXPECT_TRUE(page.FindPFont(4)->m_trustedFontSize);

  // Fonts are shared within one context only: a new one does not find font 1 again and adds number
  // 5. The origin is part of the comparison as well, so the same letter as a form letter makes
  // number 6.
  PFontContext fonts(&page, {300, 300});
  EXPECT_EQ(fonts.FindOrAddPFont(recognised.Letters(), letters[0], FontOrigin::Recognised), 5);
  EXPECT_EQ(fonts.FindOrAddPFont(recognised.Letters(), letters[0], FontOrigin::Form), 6);
}

// Whatever letter came before, each gets the font of its own attributes.
TEST_F(PageInput, EveryLetterFindsTheFontOfItsAttributes) {
  const std::span<LETTER> letters = AddText(u"aa bbaa");
  for (LETTER& letter : letters) letter.letterHeight = 40;
  letters[1].layout = LETTER::kEndOfWord;  // makes no new font
  letters[3].fontFlags = LETTER::kBold;
  letters[4].fontFlags = LETTER::kBold;
  letters[4].layout = LETTER::kRightToLeft;
  letters[6].language = kernel_language::kHebrew;

  NupaPhysPage& page = Convert();

  std::vector<int32_t> ids;
  for (const _LS_LETTER& letter : page.m_letterArray) ids.push_back(letter.pFontLocalId);
  // The plain 'a' after the bold letters gets font 1 again, so the search goes beyond the font
  // used last. Bold alone, bold written right to left, and Hebrew each make a new font.
  EXPECT_THAT(ids, ElementsAre(1, 1, 1, 2, 3, 1, 4));

  // The same reference means another name in another container.
  CLetterCont serif, sans;
  LETTER inSerif{.letterHeight = 40}, inSans{.letterHeight = 40};
  serif.AddFontName(inSerif, "Serif");
  sans.AddFontName(inSans, "Sans");
  ASSERT_EQ(inSerif.fontNameOffset, inSans.fontNameOffset);
  PFontContext fonts(&page, {1440, 1440});
  const int32_t serifId = fonts.FindOrAddPFont(serif, inSerif, FontOrigin::Recognised);
  const int32_t sansId = fonts.FindOrAddPFont(sans, inSans, FontOrigin::Recognised);
  EXPECT_NE(sansId, serifId);
  EXPECT_EQ(page.FindPFont(sansId)->m_FontName, u"Sans");
  // Going back to the first container must find the first font, although the offset was last seen
  // with another name.
  EXPECT_EQ(fonts.FindOrAddPFont(serif, inSerif, FontOrigin::Recognised), serifId);
}

TEST_F(PageInput, SettingsDecideOnSerifAndPitch) {
  // "Normal" passes the letter's flags on, the "UndefinedTo" values fill in only what the letter
  // leaves open, and "ToUndefined" drops even what it states.
  const struct {
    const char *serif, *pitch;
    uint16_t flags;
    int style;
  } cases[] = {
      {"Normal", "Normal", 0, 0},
      {"Normal", "Normal", LETTER::kSerif | LETTER::kProportional, NupaPFont::kSerif | NupaPFont::kProportional},
      {"UndefinedToSerif", "UndefinedToProportional", 0, NupaPFont::kSerif | NupaPFont::kProportional},
      {"UndefinedToSerif", "UndefinedToProportional", LETTER::kSansSerif | LETTER::kFixedPitch,
       NupaPFont::kSansSerif | NupaPFont::kFixedPitch},
      {"ToUndefined", "ToUndefined", LETTER::kSansSerif | LETTER::kFixedPitch, 0},
  };
  for (const auto& expected : cases) {
    const ScopedSetting serif("formatter.pf.cpage2nupa.serifhandling", expected.serif);
    const ScopedSetting pitch("formatter.pf.cpage2nupa.proportionalhandling", expected.pitch);
    // The settings change with each round, so they have to be read anew at each call.
    EXPECT_EQ(BuildFontAttr({}, {.fontFlags = expected.flags}, {}).record.style, expected.style) << expected.serif;
  }
}

TEST_F(PageInput, ZonesTakeOverTheirSettings) {
  AddZone(ZONETYPE::Picture);
  CZone& hebrew = AddZone();
  hebrew.language = kernel_language::kHebrew;
  hebrew.flags = CZone::kNumbered | CZone::kUserMade;
  hebrew.controlWord = 0xFF81'0401;
  hebrew.rects = {{10, 10, 50, 20}, {20, 20, 90, 30}};
  AddText(u"ab");
  AddZone(ZONETYPE::LeftText);
  AddText(u"c");
  AddZone(ZONETYPE::Form);
  AddZone(ZONETYPE::Table);  // without a table
  // Of the two user zones only the one set to Ignore shows up, after the recognised ones.
  recognised.UserZones().resize(2);
  recognised.UserZones()[1].type = ZONETYPE::Ignore;

  const NupaPhysPage& page = Convert();

  const auto zones = CollectNodes<NupaPZone>(page);
  std::vector<_LE_ZONETYPE> types;
  for (const Ref<NupaPZone>& zone : zones) types.push_back(zone->m_zoneType);
  ASSERT_THAT(types, ElementsAre(L_ZONE_GRAPHIC, L_ZONE_NUMBERED_TEXT, L_ZONE_TEXT, L_ZONE_TEXT, L_ZONE_IGNORE));
  // A picture zone has no text, which is marked by -1 and not by an empty range.
  EXPECT_EQ(zones[0]->m_Range, (Range{-1, -1}));
  EXPECT_EQ(zones[0]->m_txtDirection, L_TD_NOSET);
  EXPECT_EQ(TextOf(*zones[1]), u"ab");
  // Encloses both rectangles and takes the place of the zone's own box; the next check counts the
  // two.
  EXPECT_EQ(zones[1]->Box(), (tagRECT{10, 10, 90, 30}));
  EXPECT_EQ(zones[1]->m_rodNumber, 2);
  EXPECT_EQ(zones[1]->m_Origin, L_ZO_USER);
  // Only the low half of the control word is taken over.
  EXPECT_EQ(zones[1]->m_controlBits, 0x0401u);
  EXPECT_EQ(header->m_txtDirection, L_TD_RIGHT_TO_LEFT);
  EXPECT_EQ(zones[2]->m_txtDirection, L_TD_ROTATED_LEFT);
  // This letter of the rotated zone has no baseline set and gets 5, half its width of 10.
  EXPECT_EQ(page.m_letterArray[2].baseLine, 5);
}

TEST_F(PageInput, LinesAndFramesKeepTheirLooks) {
  SetImage(2550, 3300, 300);
  // Runs from right to left, to show that the converted box has its sides in order all the same.
  recognised.Lines().push_back({{500, 100}, {100, 100}, 2, KernelLineStyle::Dotted, kNoKernelColor});
  CPageFrame& source = recognised.Frames().emplace_back();
  source.rect = {100, 200, 300, 400};
  source.flags = CPageFrame::kShading;
  source.borders.right = {KernelLineStyle::Single, 5, 0x0000FF};
  source.borders.top = {KernelLineStyle::Single, 0};

  const NupaPhysPage& page = Convert();

  // Two pixels are 9.6 twips, rounded to 10, and a line without a colour becomes black. Its box
  // reaches 6 twips to either side of y = 480.
  EXPECT_EQ(FindFirstNode<NupaPRuleLine>(page)->m_LineAttr, (_LS_LINEATTR{L_LINE_DOTTED, 10, L_C_Black}));
  EXPECT_EQ(FindFirstNode<NupaPRuleLine>(page)->Box(), (tagRECT{480, 474, 2400, 486}));
  const Ref<NupaPFrame> frame = FindFirstNode<NupaPFrame>(page);
  EXPECT_EQ(frame->Box(), (tagRECT{480, 960, 1440, 1920}));
  EXPECT_EQ(frame->m_frameType, L_FT_PREDOC);
  EXPECT_EQ(frame->m_border.right, (_LS_LINEATTR{L_LINE_SINGLE, 24, 0x0000FF}));
  // A border of no width counts as no border, whatever its style says.
  EXPECT_EQ(frame->m_border.top.type, L_LINE_NONE);
}

TEST_F(PageInput, ATableGetsItsGridCellsAndPictures) {
  AddText(u"before ");
  AddTable({L_C_White, L_C_Black, kNoKernelColor});
  AddText(u"head ", 0);
  // Index 12 is the object character, after the 7 letters of "before " and the 5 of "head "; it
  // stands for the picture.
  AddText(u"\uFFFCpic ", 2)[12].y = 1450;

  const Ref<NupaPTable> table = FindFirstNode<NupaPTable>(Convert());

  EXPECT_THAT(table->m_grid.rowHeights, ElementsAre(400, 600));
  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(500, 1500));
  const auto cells = CollectNodes<NupaPCell>(*table);
  ASSERT_EQ(cells.size(), 3u);
  // The column comes first, then the row. The wide cell answers for column 1 of the top row too.
  EXPECT_EQ(table->m_grid.CellAt(1, 0), cells[0]);
  EXPECT_EQ(TextOf(*cells[0]), u"head ");
  EXPECT_EQ(TextOf(*cells[1]), u"");
  // The object character has gone from the text and lives on as the picture node below.
  EXPECT_EQ(TextOf(*cells[2]), u"pic ");
  EXPECT_EQ(cells[2]->Box(), (tagRECT{1500, 1400, 3000, 2000}));
  // A white cell is stored with the default background and not as coloured.
  EXPECT_EQ(cells[0]->m_backgroundColor, L_C_DefBackground);
  _LS_BORDER borders;
  table->m_grid.GetCellBorders(borders, 0, 1);
  // The border names no colour of its own, and on the black background of this cell it comes out
  // white.
  EXPECT_EQ(borders.left, (_LS_LINEATTR{L_LINE_DOUBLE, 15, L_C_White}));
  const Ref<NupaLPicture> picture = FindFirstNode<NupaLPicture>(*cells[2]);
  EXPECT_EQ(picture->Box(), (tagRECT{1120, 1450, 1130, 1470}));
  // The picture's top at 1450 less the cell's top at 1400.
  EXPECT_EQ(picture->m_spaceBefore, 50);
}

TEST_F(PageInput, ARightToLeftTableCountsFromTheRightAndKeepsItsTextInItsCells) {
  // The language decides the direction, so it is set before the conversion.
  AddTable().language = kernel_language::kArabic;
  AddText(u"head ", 0);
  AddText(u"narrow ", 1);
  AddText(u"broad ", 2);

  const Ref<NupaPTable> table = FindFirstNode<NupaPTable>(Convert());

  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(1500, 500));
  EXPECT_EQ(TextOf(*table->m_grid.CellAt(0, 1)), u"broad ");
  EXPECT_EQ(TextOf(*table->m_grid.CellAt(1, 1)), u"narrow ");
  // Only the column numbers are mirrored. The broad cell becomes column 0 but keeps its place at
  // the right of the page.
  EXPECT_EQ(table->m_grid.CellAt(0, 1)->Box().right, 3000);
}

// At 300 dpi a pixel is 4.8 twips, so converting a splitter's distance from the zone's corner and converting its place
// on the page round differently; the grid takes the distances.
TEST_F(PageInput, TableSizesAreTheDifferencesOfTheConvertedSplitters) {
  SetImage(2550, 3300, 300);
  struct Case {
    std::vector<int32_t> columnSplitters;
    int language;
    std::vector<int32_t> widths;
  };
  // The table is 10 pixels or 48 twips wide. Splitters at 2 and 4 convert to 10 and 19, so the
  // widths are 10, 19 - 10 = 9 and 48 - 19 = 29. From the right edge the distances are 6, 8 and 10
  // pixels, or 29, 38 and 48 twips, hence 29, 9 and 10.
  const Case cases[] = {
      {{2, 4}, kernel_language::kEnglish, {10, 9, 29}},
      {{4, 2}, kernel_language::kEnglish, {19, 9, 20}},  // decreasing: the widths stay positive
      {{2, 4}, kernel_language::kArabic, {29, 9, 10}},   // mirrored: from the right edge, and not fitted
  };
  for (const Case& test : cases) {
    // Each round needs a page with just its own table, and a new page has no image until one is
    // set.
    recognised = CPage();
    SetImage(2550, 3300, 300);
    CZone& zone = AddZone(ZONETYPE::Table, {1, 1, 11, 11});
    zone.language = test.language;
    // No cells are given, so the grid's sizes come from the splitters alone.
    zone.table.emplace(std::vector{2, 4}, test.columnSplitters, std::vector<CELL_INFO>{});

    const Ref<NupaPTable> table = FindFirstNode<NupaPTable>(Convert());

    // Rows 10 and 9 twips; the last takes the rest of the table's 48.
    EXPECT_THAT(table->m_grid.rowHeights, ElementsAre(10, 9, 29));
    EXPECT_EQ(table->m_grid.columnWidths, test.widths) << test.language;
  }
}

TEST_F(PageInput, TheInputDumpWritesItsFilesBesideThePath) {
  const TempDirectory directory;
  AddText(u"word");
  AddZone(ZONETYPE::Form).formData = std::make_shared<CZoneFormData>();

  // The extension is dropped and each output's own ending is put after "page".
  DumpInputPage(recognised, directory.Path("page.ext").string());

  EXPECT_THAT(directory.Read("page_text.txt"), testing::HasSubstr("word"));
  EXPECT_FALSE(directory.Read("page_text.dvu").empty());
  EXPECT_TRUE(std::filesystem::exists(directory.Path("page_form001.txt")));
}

}  // namespace
