// The rules of the style passes that need no document.
#include <gmock/gmock.h>

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/styles/ParaStyleFinder.h"
#include "DFormat/styles/StyleCreator.h"
#include "DFormat/styles/StyleSelector.h"

namespace {

using ParaFormat = _LS_PARAGRAPHFORMAT;
using CharFormat = _LS_CHARACTERFORMAT;

// The attribute tests look at these two bits only, so other properties in `set` do not disturb the
// comparison.
constexpr uint32_t kIndents = L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT;

ParaFormat Aligned(_LE_ALIGNMENT alignment) { return {.set = L_PF_ALIGNMENT, .alignment = alignment}; }
ParaFormat Indented(int32_t left) { return {.set = L_PF_LEFTINDENT, .leftIndent = left}; }

// The number goes into the name only where the type does not bring its own: Heading 9 stays the
// same whatever number is passed.
TEST(StyleNames, FollowTheType) {
  EXPECT_EQ(StyleName(DST_NumberedBodyText, 2), u"Body Text 2");
  EXPECT_EQ(StyleName(DST_Heading9, 2), u"Heading 9");
  EXPECT_EQ(StyleName(DST_None, 2), u"Unknown Para Style 2");
  EXPECT_EQ(StyleState(DST_Heading9, true), DST_Heading);
  EXPECT_EQ(StyleState(DST_BodyText, true), 1);
  EXPECT_EQ(StyleState(DST_BodyText, false), 3);
}

TEST(ParaAttribute, HoldsWhatTheStyleLeavesOpenAndWhatWasIgnored) {
  DFStyleParams::Load();
  // A hanging paragraph: the text stands at 720 and the first line begins at 720 - 360 = 360.
  // `more` adds further property bits, such as bullets.
  const auto hanging = [](uint32_t more) {
    return ParaFormat{.set = kIndents | more, .alignment = L_ALIGN_LEFT, .firstLineIndent = -360, .leftIndent = 720};
  };
  // A first line indent of 20 counts as none. It is dropped when the style has no such indent, but
  // becomes an explicit 0 when the style sets 240, as the paragraph would otherwise inherit that.
  const ParaFormat slight{.set = L_PF_FIRSTLINEINDENT, .alignment = L_ALIGN_LEFT, .firstLineIndent = 20};
  // Additions fill in what the style leaves open, so a left indent of 500 gives way to the style's
  // 100. Differences keep the 500. A hanging indent is kept even as an addition, and is then
  // measured from the style: with 100 in the style and a hang of 360 the left indent becomes 460,
  // so that the first line begins at 100.
  const struct {
    const char* name;
    ParaFormat para, style;
    AttributeForm form;
    uint32_t set;
    int32_t firstLine, left;
  } cases[] = {
      {"hanging", hanging(0), {}, AttributeForm::Additions, kIndents, -360, 720},
      {"hanging from the style's indent", hanging(0), Indented(100), AttributeForm::Additions, kIndents, -360, 460},
      {"list item", hanging(L_PF_BULLETS), Indented(360), AttributeForm::Additions, kIndents, -360, 900},
      {"slight indent", slight, {}, AttributeForm::Additions, 0, 0, 0},
      {"slight indent against the style's",
       slight,
       {.set = L_PF_FIRSTLINEINDENT, .firstLineIndent = 240},
       AttributeForm::Additions,
       L_PF_FIRSTLINEINDENT,
       0,
       0},
      {"the style wins", {L_PF_LEFTINDENT, L_ALIGN_LEFT, 0, 500}, Indented(100), AttributeForm::Additions, 0, 0, 0},
      {"a heading differs",
       {L_PF_LEFTINDENT, L_ALIGN_LEFT, 0, 500},
       Indented(100),
       AttributeForm::Differences,
       L_PF_LEFTINDENT,
       0,
       500},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    DFStyleFinderParFormat2 para;
    // The cast assigns only the format part and leaves the other members of the finder's type at
    // their defaults.
    static_cast<NupaParaFormat&>(para) = test.para;
    // No case has the space-before bit in its set, yet each result must carry the bit with the
    // value 120, whatever happens to the indents.
    para.spaceBefore = 120;
    ApplyIgnoreRules(para);
    const NupaParaFormat format = ParaAttributeFormat(para, test.style, test.form);
    EXPECT_EQ(format.set & kIndents, test.set);
    // A field counts only when its bit is set. Reading it as 0 otherwise lets the cases write 0
    // for an indent that is absent.
    EXPECT_EQ(format.Has(L_PF_FIRSTLINEINDENT) ? format.firstLineIndent : 0, test.firstLine);
    EXPECT_EQ(format.Has(L_PF_LEFTINDENT) ? format.leftIndent : 0, test.left);
    EXPECT_TRUE(format.Has(L_PF_SPACEBEFORE) && format.spaceBefore == 120);
  }
}

TEST(FirstFinderDistance, OfParagraphs) {
  const auto spaced = [](_LS_LINESPACING spacing) {
    return ParaFormat{.set = L_PF_LINESPACING, .lineSpacing = spacing};
  };
  const auto listed = [](_LE_BULLETTYPE type, int32_t level = 0) {
    return ParaFormat{.set = L_PF_BULLETS, .bullets = {.type = type, .bulletsLevel = level}};
  };
  const _LS_TAB stops[] = {{720, L_ALIGN_LEFT}, {864, L_ALIGN_LEFT}};
  // The cases share one array of stops, so `tabbed(1)` is the first stop of `tabbed(2)`.
  const auto tabbed = [&](int32_t count) { return ParaFormat{.set = L_PF_TABS, .tabs = stops, .numberOfTab = count}; };
  // The distance is not symmetric: an indent of 100 against none costs 6, but none against 100
  // costs 3. It also need not be 0 for equal formats, as the equal tab stops and the equal
  // katakana lists show. An alignment of NOSET, or a bullet type of NONE, is the same as no
  // setting.
  const std::tuple<ParaFormat, ParaFormat, float> cases[] = {
      {Aligned(L_ALIGN_LEFT), Aligned(L_ALIGN_RIGHT), kNoMergeDistance},
      {Aligned(L_ALIGN_JUSTIFIED), Aligned(L_ALIGN_CENTERED), 5},
      {Aligned(L_ALIGN_LEFT), Aligned(L_ALIGN_JUSTIFIED), 10},
      {Aligned(L_ALIGN_LEFT), {}, 20},
      {Aligned(L_ALIGN_NOSET), {}, 0},
      {Indented(100), {}, 6},
      {{}, Indented(100), 3},
      {Indented(0), Indented(1000), kNoMergeDistance},
      {spaced({L_LST_SINGLE}), spaced({L_LST_DOUBLE}), kNoMergeDistance},
      {spaced({L_LST_ATLEAST, 300}), spaced({L_LST_EXACTLY, 312}), 2},
      {listed(L_BULT_CAPROMAN), listed(L_BULT_SMALLROMAN), 1},
      {listed(L_BULT_CAPROMAN), listed(L_BULT_SMALLLETTER), 2},
      {listed(L_BULT_KATAKANA), listed(L_BULT_KATAKANA), 2},
      {listed(L_BULT_NUMBER, 3), listed(L_BULT_BULLET), kNoMergeDistance},
      {listed(L_BULT_NONE), {}, 0},
      {tabbed(2), tabbed(2), 1},
      {tabbed(2), tabbed(1), 1.5},
  };
  // The cases have no names, so the row number is what identifies a failing one.
  for (int row = 0; const auto& [a, b, diff] : cases) {
    EXPECT_FLOAT_EQ(DFStyleFinderParFormat(a).GetDiff(DFStyleFinderParFormat(b)), diff) << "row " << row;
    ++row;
  }
}

TEST(FirstFinderDistance, OfCharacters) {
  // The font name is set by hand, because no font source is passed to the constructor.
  const auto run = [](CharFormat format, const char16_t* font = u"Arial") {
    DFStyleFinderCharFormat element(format, nullptr);
    element.name = font;
    return element;
  };
  const auto sized = [](int32_t size) { return CharFormat{.set = L_CF_FONTSIZE, .fontSize = size}; };
  const auto styled = [](int32_t style) { return CharFormat{.set = L_CF_FONTSTYLE, .fontStyle = style}; };
  EXPECT_NEAR(run(sized(1000)).GetDiff(run(sized(1200))), 1.2, 1e-5);
  EXPECT_FLOAT_EQ(run(sized(1000)).GetDiff(run(sized(1000), u"Arial Narrow")), 1.75);
  EXPECT_EQ(run(sized(1000)).GetDiff(run(styled(L_FS_BOLD))), kNoMergeDistance);
  // Both sides hold the size 1000, but only the first has its bit set. That costs 6, whereas a
  // side with neither bit nor size cannot be merged.
  EXPECT_EQ(run({.set = L_CF_FONTSIZE | L_CF_FONTSTYLE, .fontSize = 1000})
                .GetDiff(run({.set = L_CF_FONTSTYLE, .fontSize = 1000})),
            6);
  EXPECT_EQ(run(styled(L_FS_NORMAL)).GetDiff(run(styled(L_FS_BOLD))), 3);
  // Going from bold to normal costs half of what normal to bold does, so the order of the two
  // sides matters here as well.
  EXPECT_EQ(run(styled(L_FS_BOLD)).GetDiff(run(styled(L_FS_NORMAL))), 1.5);
  EXPECT_EQ(run(styled(L_FS_BOLD)).GetDiff(run(styled(L_FS_ITALIC))), 3);
}

TEST(ParaStyleFinder, SmallClustersCountOnlyWhenTheirFormatIsKnown) {
  ParaStyleFinder finder;
  // Formats 0 to 4 are equal and 5 is 72 away, which makes one cluster of six. Formats 6 and 7
  // stand alone, and the 100 passed for them does not make up for that.
  for (int32_t id = 0; id < 6; ++id) finder.AddParaFormat(id, Indented(id == 5 ? 432 : 360), 1);
  finder.AddParaFormat(6, Indented(2000), 100);
  finder.AddParaFormat(7, Indented(4000), 100);
  // The known format of 4100 is close to 4000 and so rescues the cluster of format 7. Nothing
  // known is near 2000.
  ASSERT_EQ(finder.Compute({DFStyleFinderParFormat(Indented(4100))}), RECERR::Ok);

  EXPECT_EQ(finder.GetRepresentative(0).format.leftIndent, 360);
  // A member equal to its representative has no difference left to store, while format 5 keeps its
  // own left indent.
  EXPECT_EQ(finder.GetParaDiff(0).value().format.set, 0u);
  EXPECT_EQ(finder.GetParaDiff(5).value().cluster, 0);
  EXPECT_EQ(finder.GetParaDiff(5).value().format.set, L_PF_LEFTINDENT);
  // A format in a cluster that was turned down has no result, just like id 8 below, which was
  // never added.
  EXPECT_FALSE(finder.GetParaDiff(6));
  EXPECT_TRUE(finder.GetRepresentative(1).turnedDown);
  EXPECT_EQ(finder.GetParaDiff(7).value().cluster, 2);
  EXPECT_FALSE(finder.GetRepresentative(2).turnedDown);
  EXPECT_FALSE(finder.GetParaDiff(8));
}

}  // namespace
