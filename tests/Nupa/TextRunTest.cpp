/*
 * Tests text runs by themselves and the comparison and merging of character and paragraph formats.
 * LineOf builds a line with one run in a shared paragraph, whose storage gives the runs their font
 * cache, and the tests then ask the run for widths, fonts, letters or neighbours. Successive calls
 * of LineOf add further lines to the same paragraph, which the test of neighbours relies on. The
 * format tests need no nodes and work on plain values.
 */
#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "PlainNode.h"

namespace {

// Courier New advances by 0.6 em: 120 twips at 10 points.
constexpr int32_t kAdvance = 120;

class TextRun : public PlainNodeTest {
 protected:
  // Lines are hung below the paragraph, so storage set there once serves the runs of all of them.
  TextRun() {
    m_storage.m_fontCache = &m_fonts;
    m_font->m_fontAttr = {u"Courier New", L_FF_MODERN, L_FP_FIXED};
    m_paragraph->SetStorage(&m_storage);
  }

  // Adds no letters, so a test can lay a second run over letters that are already there or point
  // one at a line without letters.
  Ref<NupaTextRun> AddRun(NupaNode& line, _LS_COUNTRANGE range) {
    const auto run = CreateChildNode<NupaTextRun>(line);
    run->m_Range = range;
    run->m_font = m_font;
    run->m_charFormat.fontSize = 1000;
    return run;
  }

  Ref<NupaTextRun> LineOf(std::u16string_view text) {
    const auto line = CreateChildNode<NupaLTextLine>(*m_paragraph);
    for (char16_t code : text) line->m_letters.push_back({.charCode = code});
    return AddRun(*line, {0, line->m_letters.Count()});
  }

  static int32_t Extent(TextMeasure measure) {
    return measure.leadingBearing + measure.width + measure.trailingBearing;
  }

  FontInfoCache m_fonts;
  NupaStorage m_storage;
  Ref<NupaLFont> m_font = MakeNode<NupaLFont>();
  NupaNodePtr m_paragraph = Node('p');
};

TEST_F(TextRun, WidthAndBearingsAddUpToTheAdvances) {
  const Ref<NupaTextRun> run = LineOf(u"minimum");
  // Seven letters of 120 make 840; the tolerance of 3 leaves room for rounding. The ink alone is
  // narrower, because the outer bearings are reported apart.
  EXPECT_NEAR(Extent(run->MeasureWhole()), 7 * kAdvance, 3);
  EXPECT_LT(run->MeasureWhole().width, 7 * kAdvance);

  run->m_charFormat.charSpacing = 10;
  // The scale has no effect until its bit is set, while the spacing counts at once: 7 * 130 = 910.
  // With the bit it is 7 * (180 + 10) = 1330, so the spacing itself is not scaled.
  run->m_charFormat.scale = 1500;
  EXPECT_NEAR(Extent(run->MeasureWhole()), 7 * (kAdvance + 10), 3);
  run->m_charFormat.set |= L_CF_SCALE;
  EXPECT_NEAR(Extent(run->MeasureWhole()), 7 * (kAdvance * 3 / 2 + 10), 3);

  // Without a font cache the answer is an empty measure and no failure.
  m_storage.m_fontCache = nullptr;
  EXPECT_EQ(run->MeasureWhole(), TextMeasure{});
}

TEST_F(TextRun, LettersThatTakeNoRoom) {
  const TextMeasure plain = LineOf(u"ab")->MeasureWhole();
  EXPECT_EQ(LineOf(u"\tab\t\t")->MeasureWithoutTabs(), plain);
  // The length is given because a string view made from the literal alone would end at the null
  // character.
  EXPECT_EQ(LineOf(std::u16string_view(u"a\0b", 3))->MeasureWhole(), plain);
  EXPECT_EQ(LineOf(u"ab")->MeasureRange({-5, 99}, true), plain);
  EXPECT_EQ(LineOf(u"\t\t")->MeasureWithoutTabs(), TextMeasure{});
  // The surrogate pair fills two letters but must measure as a single ideograph, the same as the
  // one in the other line.
  EXPECT_EQ(LineOf(u"a\U00020000b")->MeasureWhole(), LineOf(u"a\u4E35b")->MeasureWhole());
}

TEST_F(TextRun, TheFontComesFromTheRunItsStyleOrTheFallback) {
  const Ref<NupaTextRun> run = LineOf(u"a");
  m_font->m_numOfChoice = 1;
  m_font->m_choices[0].m_name = u"Arial";
  // Choice 0 is the replacement face. Choice 1 lies beyond m_numOfChoice and falls back to the
  // font's own name.
  EXPECT_EQ(run->GetFontRequest(nullptr, 0).FaceName(), u"Arial");
  EXPECT_EQ(run->GetFontRequest(nullptr, 1).FaceName(), u"Courier New");
  // The family FF_MODERN, 0x30, joined with FIXED_PITCH, 0x01, as in a Windows LOGFONT.
  EXPECT_EQ(run->GetFontRequest().lfPitchAndFamily, 0x31);

  const auto bare = MakeNode<NupaTextRun>();
  EXPECT_EQ(bare->GetFontRequest().FaceName(), u"");
  // A run without a font borrows that of the fallback run by its own name, although choice 0 would
  // be Arial. A font from the character style does go through the choices.
  EXPECT_EQ(bare->GetFontRequest(run.get(), 0).FaceName(), u"Courier New");
  const auto style = MakeNode<NupaLCharStyle>();
  style->m_Font = m_font;
  bare->m_charStyle = style;
  EXPECT_EQ(bare->GetFontRequest(nullptr, 0).FaceName(), u"Arial");
}

TEST_F(TextRun, OnlyALineThatNeverHadLettersUsesThePages) {
  const auto page = MakeNode<NupaPageHeader>();
  page->m_physPage = CreateChildNode<NupaPhysPage>(*page);
  const auto line = CreateChildNode<NupaLTextLine>(*page);
  const Ref<NupaTextRun> run = AddRun(*line, {0, 1});
  EXPECT_EQ(run->GetLetterArray(), &page->m_physPage->m_letterArray);
  line->m_letters.push_back({});
  EXPECT_EQ(run->GetLetterArray(), &line->m_letters);
  // A line emptied again is not the same as one that never had letters: it gives no array, and the
  // run does not go back to the page.
  line->m_letters.clear();
  EXPECT_EQ(run->GetLetterArray(), nullptr);
}

TEST_F(TextRun, NeighboursAcrossLines) {
  const Ref<NupaTextRun> first = LineOf(u"ab");
  // Shares the line of the first run, while the third run starts a line of its own.
  const Ref<NupaTextRun> second = AddRun(*first->m_Parent, {1, 2});
  const Ref<NupaTextRun> third = LineOf(u"c");
  EXPECT_EQ(second->GetPrevTextRun(), first);
  EXPECT_EQ(second->GetNextTextRun(), third);
  EXPECT_FALSE(third->GetNextTextRun());
  EXPECT_FALSE(third->GetPrevTextRun());
  // The search backwards ends at a run that is the first node of its line. With another node in
  // front of it, the search goes on into the line before.
  PrependChildNode(*third->m_Parent, Node('w'));
  EXPECT_EQ(third->GetPrevTextRun(), second);
}

TEST_F(TextRun, AnOverlappingRunSplitsTheLineAndAddsItsFormat) {
  const Ref<NupaTextRun> whole = LineOf(u"abcdef");
  const NupaNodePtr line = whole->m_Parent;
  whole->m_charFormat.set = L_CF_FONTSIZE;
  const auto bold = MakeNode<NupaTextRun>();
  bold->Assign({2, 4}, {.set = L_CF_FONTSIZE | L_CF_FONTSTYLE, .fontSize = 5, .fontStyle = L_FS_BOLD}, {}, {});

  // The run covers letters 2 to 4 of a run over 0 to 6, which is cut into three. In the middle the
  // size already set on the line, 1000, wins over the new 5, and the bold style is added.
  bold->AppendToLine(line);

  std::vector<std::array<int32_t, 4>> runs;
  for (const auto& run : NodesOf<NupaTextRun>(line->m_list)) {
    runs.push_back({run->m_Range.low, run->m_Range.high, run->m_charFormat.fontSize, run->m_charFormat.fontStyle});
  }
  EXPECT_EQ(runs, (decltype(runs){{0, 2, 1000, L_FS_NORMAL}, {2, 4, 1000, L_FS_BOLD}, {4, 6, 1000, L_FS_NORMAL}}));
}

TEST(Formats, OrderLooksAtTheMaskAndThenAtSetFieldsOnly) {
  // The masks differ and decide alone, so the size of 9 does not matter. With equal masks the size
  // is compared, and a scale whose bit is off is ignored.
  EXPECT_TRUE(CharFormatLess({.set = L_CF_FONTSIZE, .fontSize = 9}, {.set = L_CF_FONTSTYLE}));
  EXPECT_TRUE(CharFormatLess({.set = L_CF_FONTSIZE, .fontSize = -1}, {.set = L_CF_FONTSIZE}));
  EXPECT_FALSE(CharFormatLess({.set = L_CF_FONTSIZE, .scale = 1}, {.set = L_CF_FONTSIZE, .scale = 2}));
  EXPECT_TRUE(
      CharFormatLess({.set = L_CF_BACKGROUNDCOLOR, .backgroundColor = L_C_White}, {.set = L_CF_BACKGROUNDCOLOR}));

  NupaParaFormat a;
  a.set = L_PF_BULLETS;
  a.SetTabs(std::array{_LS_TAB{900}});
  NupaParaFormat b = a;
  // Neither difference counts: the bit of the indent is off, and the character of the bullet is
  // not compared here although the bullet bit is on.
  b.leftIndent = 5;
  b.bullets.charCode = u'*';
  EXPECT_TRUE(ParaFormatEquals(a, b));
  // Editing the copy must leave the stop of a at 900, otherwise the two would compare as equal.
  b.EditTabs()[0].position = 100;
  EXPECT_TRUE(NupaParaFormatLess(b, a));
  // The number of stops goes before their positions: a has one at 900 and still sorts before b,
  // whose first is at 100.
  b.SetTabs(std::array{_LS_TAB{100}, _LS_TAB{200}});
  EXPECT_TRUE(NupaParaFormatLess(a, b));
}

TEST(Formats, ADifferenceLaidOverItsBaseGivesTheFormatBack) {
  NupaParaFormat base({.set = L_PF_ALIGNMENT | L_PF_LEFTINDENT | L_PF_SPACEAFTER,
                       .alignment = L_ALIGN_LEFT,
                       .leftIndent = 200,
                       .spaceAfter = 50});
  base.SetTabs(std::array{_LS_TAB{900}});
  NupaParaFormat format = base;
  EXPECT_EQ(DiffParaFormat(format, base).set, 0u);

  format.leftIndent = 300;
  format.spaceAfter = 0;
  // The format no longer sets this field but the base does. The difference must therefore carry it
  // with the value 0, or merging would bring back the 50 of the base.
  format.set &= ~L_PF_SPACEAFTER;
  const NupaParaFormat difference = DiffParaFormat(format, base);
  EXPECT_EQ(difference.set, L_PF_LEFTINDENT | L_PF_SPACEAFTER);

  const NupaParaFormat merged = MergeParaFormat(difference, base);
  // The merged format took its tab stop from the base and has to keep it after the base loses its
  // own.
  base.ClearTabs();
  // Merging leaves the bit set with the value 0, so the expected format needs it too before the
  // masks can match.
  format.set |= L_PF_SPACEAFTER;
  EXPECT_TRUE(ParaFormatEquals(merged, format));
}

}  // namespace
