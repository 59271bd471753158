/*
 * Checks how line spacing, paragraph spacing, area edges and drop caps are worked out from
 * measured lines. The Placement tests build a column of areas, paragraphs and lines by hand, run
 * UpdateParaLSP over the column's list through Place, and then read the spacing from the paragraph
 * formats and the edges from the area boxes. Everything a case depends on, settings included, has
 * to be in place before Place is called. The remaining tests call the measuring and drop cap
 * functions directly on their own data.
 */
#include "Nupa/geometry/CoveredShare.h"
#include "Nupa/layout/NupaLColumn.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/spacing/LSPlacer.h"
#include "ParaDetect/spacing/LineSpacingValues.h"
#include "ParaDetect/spacing/MeasureLines.h"
#include "ParaDetect/spacing/SetDropCaps.h"
#include "support/ScopedSetting.h"

namespace {

// Above and below add up to the whole pitch. Single horizontal text has 800 above and 200 + 100 =
// 300 below, so 1100 in all. A multiple of 150 makes 1650 and puts the extra below (800 + 850),
// while 80 shrinks both parts, to 640 and 240. At least 1500 keeps 200 below and gives the other
// 1300 to the part above. Vertical text splits its 1200 evenly.
TEST(LineSpacing, ThePitchIsSplitAtTheBaseline) {
  struct Case {
    _LS_LINESPACING spacing;
    bool horizontal;
    float above;
    float below;
  };
  const Case cases[] = {
      {{L_LST_SINGLE}, true, 800, 300},         {{L_LST_DOUBLE}, true, 800, 1400},
      {{L_LST_ATLEAST, 1500}, true, 1300, 200}, {{L_LST_EXACTLY, 1000}, true, 800, 200},
      {{L_LST_MULTIPLE, 150}, true, 800, 850},  {{L_LST_MULTIPLE, 80}, true, 640, 240},
      {{L_LST_SINGLE}, false, 600, 600},        {{L_LST_DOUBLE}, false, 600, 1200},
  };
  const LineMetrics metrics{800, 200, 100, 1200, 800};
  for (const Case& c : cases) {
    // The message is the index of the failing case in the table.
    EXPECT_FLOAT_EQ(LineSpacingAbove(metrics, c.spacing, c.horizontal), c.above) << &c - cases;
    EXPECT_FLOAT_EQ(LineSpacingBelow(metrics, c.spacing, c.horizontal), c.below) << &c - cases;
  }
}

class Placement : public testing::Test {
 protected:
  // Left and right are the same for every area, so cases differ in their vertical extent alone.
  Ref<NupaLArea> AddArea(int32_t top, int32_t bottom) {
    const Ref<NupaLArea> area = CreateChildNode<NupaLArea>(*m_column);
    area->m_shape = NupaShape(tagRECT{1440, top, 7200, bottom});
    return area;
  }

  // Its lines reach 160 above their baselines and 40 below.
  static Ref<NupaLPara> AddPara(NupaLArea& area, const std::vector<int32_t>& baselines) {
    // Needs at least one baseline, since the first line is taken from the front of the list. A
    // baseline at 1640 gives a line box from 1480 to 1680.
    const Ref<NupaLPara> para = CreateChildNode<NupaLPara>(area);
    for (const int32_t baseline : baselines) {
      // Overwritten on each pass, so it ends up at the line of the last baseline given.
      para->m_lastLine = CreateChildNode<NupaLTextLine>(*para);
      NupaLTextLine& line = *para->m_lastLine;
      line.m_letters = TypedText::Letters({"text"});
      line.m_BaseLine = baseline;
      line.m_metrics = {160, 40, 0, 200, 160};
      line.m_shape = NupaShape(tagRECT{1440, baseline - 160, 7200, baseline + 40});
      para->m_shape = NupaShape(Union(para->Box(), line.Box()));
    }
    para->m_firstLine = LinesOf(*para).front();
    para->m_numLines = static_cast<int32_t>(baselines.size());
    return para;
  }

  void Place(AreaEdges edges = AreaEdges::FollowBands) {
    UpdateParaLSP(m_column->m_list, nullptr, nullptr, m_settings, edges);
  }

  // Declared ahead of m_column because members are initialized in order: the owner exists before
  // MakeNode runs, and it is destroyed last.
  ScopedNodeOwner m_owner;
  FormatterSettingImpl m_settings;
  Ref<NupaLColumn> m_column = MakeNode<NupaLColumn>();
};

// The lower paragraph is added first, so the spaces must follow position and not the order of
// creation. A pitch of 240 with 40 below the baseline leaves 200 above it: the upper band starts
// at 1640 - 200 = 1440, the area's top, hence no space before. The lower band starts at 2600 - 200
// = 2400, which is 240 under the upper one's end at 2160. Its own end at 2880 leaves 1440 to the
// area's bottom at 4320.
TEST_F(Placement, BandsGiveExactSpacingAndTheSpacesBetween) {
  const Ref<NupaLArea> area = AddArea(1440, 4320);
  const Ref<NupaLPara> lower = AddPara(*area, {2600, 2840});
  const Ref<NupaLPara> upper = AddPara(*area, {1640, 1880, 2120});
  Place();

  EXPECT_EQ(upper->m_Format.lineSpacing, (_LS_LINESPACING{L_LST_EXACTLY, 240, 120}));
  EXPECT_FALSE(upper->m_Format.Has(L_PF_SPACEBEFORE | L_PF_SPACEAFTER));
  EXPECT_EQ(lower->m_Format.spaceBefore, 240);
  EXPECT_EQ(lower->m_Format.spaceAfter, 1440);
}

// A pitch of 400 is twice the line height of 200, hence double spacing. Half a line is 100, so the
// space of 250 becomes 300.
TEST_F(Placement, AWordProcessorsPageHasWholeHalfLines) {
  const ScopedSetting mode("Kernel.ProcessingMode", "WordProcessor");
  const Ref<NupaLArea> area = AddArea(1440, 4320);
  const Ref<NupaLPara> para = AddPara(*area, {2050, 2450});
  const Ref<NupaLPara> flat = AddPara(*area, {3000});
  // Without a height there is no half line to round to. The space stays at the plain distance from
  // 2490, which is 40 below the last baseline of the paragraph above, to this line's top at 2840:
  // 350.
  flat->m_firstLine->m_metrics = {0, 0, 0, 0, 0};
  Place();

  EXPECT_EQ(para->m_Format.lineSpacing.type, L_LST_DOUBLE);
  EXPECT_EQ(para->m_Format.spaceBefore, 300);  // 250 on the page
  EXPECT_EQ(flat->m_Format.lineSpacing.multiple, 100);
  EXPECT_EQ(flat->m_Format.spaceBefore, 350);
}

// Both areas have a pitch of 300, so 260 lies above a baseline and 40 below it. With a gap of 50
// the lower band starts at 2210 - 260 = 1950 and the upper one ends at 2000; both boxes meet in
// between, at 1977. With a gap of 80 both keep the edges they were made with.
TEST_F(Placement, CloseAreasOfAColumnShareTheOverlapOfTheirBands) {
  for (const auto& [gap, edge] : {std::pair(50, 1977), {80, 2080}}) {
    // A new column for each round, or the areas of the round before would still take part.
    m_column = MakeNode<NupaLColumn>();
    const Ref<NupaLArea> upper = AddArea(1400, 2000);
    const Ref<NupaLArea> lower = AddArea(2000 + gap, 3000);
    AddPara(*upper, {1660, 1960});
    AddPara(*lower, {2160 + gap, 2460 + gap});
    Place();
    EXPECT_EQ(lower->Box().top, edge);
    EXPECT_EQ(upper->Box().bottom, gap == 50 ? edge : 2000);
  }
}

// As on a stored page whose paragraph shows a tall capital as text: the band of the lower area reaches into the zone of
// the upper one. Formatting the page again moves the edge only as far as both zones stay whole; a first run moves it
// where the bands meet.
TEST_F(Placement, CloseAreasOfAStoredPageKeepTheirZonesWhole) {
  for (const bool formattedAgain : {true, false}) {
    m_column = MakeNode<NupaLColumn>();
    const Ref<NupaLArea> upper = AddArea(1400, 2000);
    const Ref<NupaLArea> lower = AddArea(2050, 3000);
    for (const Ref<NupaLArea>& area : {upper, lower}) {
      // Each zone starts out with its area's box. An edge at 1977 would cut 23 off the upper zone,
      // which ends at 2000, so 2000 is as far as the edge can go.
      area->m_pZone = MakeNode<NupaPZone>();
      area->m_pZone->m_shape = area->m_shape;
    }
    AddPara(*upper, {1660, 1960});
    AddPara(*lower, {2210, 2510});
    Place(formattedAgain ? AreaEdges::KeepZonesWhole : AreaEdges::FollowBands);
    EXPECT_EQ(upper->Box().bottom, lower->Box().top) << formattedAgain;
    EXPECT_EQ(lower->Box().top, formattedAgain ? 2000 : 1977);
    if (formattedAgain) {
      for (const Ref<NupaLArea>& area : {upper, lower}) EXPECT_TRUE(Covers(area->m_shape, area->m_pZone->Box()));
    }
  }
}

// The kept paragraph loses the letters of its first line but has those of its second; the removed
// one has no other line.
TEST_F(Placement, OnlyAParagraphWithoutAnyLetterIsRemoved) {
  const Ref<NupaLArea> area = AddArea(1440, 4320);
  AddPara(*area, {1640})->m_firstLine->m_letters.clear();
  const Ref<NupaLPara> kept = AddPara(*area, {1880, 2120});
  kept->m_firstLine->m_letters.clear();
  Place();
  EXPECT_THAT(ParasOf(*area), testing::ElementsAre(kept));
}

TEST(LineSpacing, ALineIsAsHighAsItsLargestFont) {
  const TypedText text({"small", "large"});
  const Ref<NupaLFont> font = MakeNode<NupaLFont>();
  font->m_pFont = MakeNode<NupaPFont>();
  font->m_fontAttr.name = u"Courier New";
  const Ref<NupaTextRun> defaultRun = TypedText::Run({});
  defaultRun->m_font = font;
  defaultRun->m_charFormat.fontSize = 1000;
  // Adds a larger run to the second line, and the line's height follows it: twice the size gives
  // about twice the height, 453 against 227. With no default run to fall back on, the first line
  // measures 0.
  CreateChildNode<NupaTextRun>(text.Line(1))->m_charFormat.fontSize = 2000;

  EXPECT_EQ(MeasureTextLine(text.Line(0), {nullptr, &text.settings}), 0);
  EXPECT_NEAR(MeasureTextLine(text.Line(0), {defaultRun.get(), &text.settings}), 227, 3);
  EXPECT_NEAR(MeasureTextLine(text.Line(1), {defaultRun.get(), &text.settings}), 453, 3);
}

// The capital is typed at the start of the second line and has to end up before "nce" in the
// first. A check for blanks that looked at one byte of the character would mistake the second
// capital for a space.
TEST(DropCaps, ACapitalMovesToTheStartOfItsParagraph) {
  for (const char16_t capital : {u'O', u'\u0120'}) {  // the second one's low byte is a space
    const TypedText text({"  nce upon a time there", "O was a capital that took", "two lines of this text."});
    const Ref<NupaLPara> para = MakeNode<NupaLPara>();
    // The lines go into the paragraph before the paragraph goes into the area; the other way round
    // it would be in the list that is being moved.
    AppendChildNodes(*para, text.area->m_list);
    AppendChildNode(*text.area, para);
    para->m_hasText = true;
    const Ref<NupaPFont> font = MakeNode<NupaPFont>();
    font->localID = 7;
    font->m_pFont = {.highLetterSize = 440, .subSuperScript = L_SU_DROPCAP};
    _LS_LETTER& letter = text.Line(1).m_letters.front();
    letter.charCode = capital;
    // The letter reaches the drop cap font through this id, and the font's size of 440 comes back
    // in the paragraph's dropCap.
    letter.pFontLocalId = font->localID;
    letter.t = TypedText::kOrigin;
    NupaTextRun& run = *FindFirstNode<NupaTextRun>(text.Line(1));
    // Reads the old end of the first run, so it must come before that end is cut to 2. The first
    // run then stops behind the capital and its blank, and the new one covers the rest of the
    // line.
    CreateChildNode<NupaTextRun>(text.Line(1))->m_Range = {2, run.m_Range.high};
    run.m_Range.high = 2;
    run.m_charFormat.subSuperScript = L_SU_DROPCAP;

    SetDropCaps({font}, nullptr, text.Areas(), nullptr);

    EXPECT_EQ(text.Line(0).m_letters.Text(0, 5), capital + std::u16string(u" nce"));
    EXPECT_EQ(text.Line(1).m_letters.Text(0, 3), u"was");
    // The capital's run moves along with its letter instead of being made anew.
    EXPECT_EQ(run.m_Parent, text.lines[0]);
    EXPECT_EQ(para->m_Format.dropCap, (_LS_DROPCAP{L_DROP_DROPPED, 2, 120, 1, 440}));
  }
}

}  // namespace
