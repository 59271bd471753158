/*
 * Checks how forms become part of a page's node tree. The fixture converts a small recognised
 * page, and Read() writes the builder's form to a file and reads it over that page; one test
 * instead attaches forms to zones before the conversion. The results are compared as outlines,
 * boxes, letter ranges and tab links. Forms at 300 units per inch end up in 1440ths of an inch, so
 * expected coordinates are the builder's times 4.8.
 */
#include <gmock/gmock.h>

#include <random>

#include "FormBuilder.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/form/NupaLCheckBox.h"
#include "Nupa/form/NupaLCircleText.h"
#include "Nupa/form/NupaLFillGraphics.h"
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/form/NupaLInputLine.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "input/CPage2Nupa.h"
#include "input/forms/FormInput.h"
#include "support/PageBuilder.h"

namespace {

using testing::ElementsAre;

constexpr int kDpi = 300;
// In 1440ths of an inch: 11520 by 14400, the same 8 by 10 inches as the builder's page of 2400 by
// 3000 units.
constexpr tagSIZE kPageSize{8 * 1440, 10 * 1440};

class FormConversion : public testing::Test {
 protected:
  // The page starts with a text of its own, so that a test can tell whether a form replaced it or
  // left it alone.
  FormConversion() {
    PageBuilder page(kPageSize);
    page.Label({1440, 1440}, "Recognised");
    m_recognised = page.Build(kDpi);
    m_page = CPage2NupaDefault(m_recognised);
  }

  RECERR Read() {
    m_file.Write(m_form.Page());
    return ReadFormIntoPage(*m_page, m_file.WidePath());
  }

  const LetterArray& Letters() const { return m_page->m_physPage->m_letterArray; }
  // Ranges are half open: low is the first letter and high is one past the last.
  std::u16string TextOf(const NupaNodePtr& node) const { return Letters().Text(node->m_Range.low, node->m_Range.high); }
  template <class T>
  std::vector<Ref<T>> All() const {
    return CollectNodes<T>(*m_page);
  }
  // A box in the form becomes a framed node too, so this relies on the outer frame being collected
  // first. If there is none, at() throws and the test fails.
  Ref<NupaLFramed> FormFrame() const { return All<NupaLFramed>().at(0); }

  // Declared before the page members, so it exists when the constructor builds the nodes and is
  // destroyed after m_page.
  ScopedNodeOwner m_owner;
  CPage m_recognised;
  Ref<NupaPageHeader> m_page;
  FormBuilder m_form;
  FormFile m_file;
};

// Writes the tree below a node as text, without the node itself: a table with two empty cells
// gives "Table(Cell Cell)". The first character of each class name is dropped, and a node without
// children gets no brackets.
std::string Outline(const NupaNode& node) {
  std::string text;
  for (const NupaNodePtr& child : node.m_list) {
    text += (text.empty() ? "" : " ") + std::string(child->GetClassName() + 1);
    if (!child->m_list.empty()) text += "(" + Outline(*child) + ")";
  }
  return text;
}

TEST_F(FormConversion, AFormFileReplacesThePagesContent) {
  m_form.AddEveryKind();

  ASSERT_EQ(Read(), RECERR::Ok);

  const auto zones = All<NupaPZone>();
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0]->m_zoneType, L_ZONE_FORM);
  EXPECT_EQ(zones[0]->m_Range, (_LS_COUNTRANGE{0, Letters().Count()}));
  // The two spaces after "Order" are one letter for each check box. Then come the blanks of the
  // fields: 2 for the one-cell texts of the comb, and 20 for two address lines of ten cells.
  EXPECT_EQ(Letters().Text(), u"Order  redblue" + std::u16string(2 + 20, u' ') + u"Item");
  EXPECT_EQ(m_page->m_physPage->m_fontMap.size(), CollectNodesOfType(*m_page, NodeType::PFont).size());
  EXPECT_EQ(FormFrame()->m_frameTypeFlags, LFT_FormZone);
  EXPECT_EQ(FormFrame()->Box(), (tagRECT{0, 0, kPageSize.cx, kPageSize.cy}));
  EXPECT_EQ(Outline(*FormFrame()),
            "Area Area(CheckBox) Area(CheckBox) Area(CircleText) Area(CircleText) Area(FormGroup(InputLine InputLine)) "
            "Area(FormGroup(InputLine InputLine)) Area(FillGraphics) Area(Picture) RuleLine "
            "Area(Table(Cell(FormGroup) Cell)) Framed");
}

TEST_F(FormConversion, ElementsLieWhereTheirObjectsDid) {
  m_form.AddEveryKind();

  ASSERT_EQ(Read(), RECERR::Ok);

  const NupaNodePtr title = FormFrame()->m_list.front();
  EXPECT_EQ(title->Box(), (tagRECT{1440, 480, 3840, 720}));
  EXPECT_EQ(TextOf(title), u"Order");
  EXPECT_EQ(Letters()[1].Rect(), (tagRECT{1920, 480, 2400 - 48, 720}));
  EXPECT_NE(Letters()[4].makeUp & L_MU_ENDOFLINE, 0u);  // a line without its trailing space ends all the same
  EXPECT_EQ(All<NupaLCheckBox>()[1]->Box(), (tagRECT{2880, 1440, 3120, 1680}));
  EXPECT_EQ(All<NupaLCircleText>()[0]->Box(), (tagRECT{1440, 2400, 2160, 2640}));
  EXPECT_EQ(TextOf(All<NupaLCircleText>()[1]), u"blue");
  EXPECT_EQ(All<NupaLFillGraphics>()[0]->Box(), (tagRECT{1440, 6240, 2880, 7680}));
  EXPECT_EQ(All<NupaLPicture>()[0]->m_dpi, kDpi);
  EXPECT_EQ(All<NupaLRuleLine>()[0]->m_endPosition, (tagPOINT{10080, 8160}));

  const auto lines = All<NupaLInputLine>();
  EXPECT_THAT(
      (std::array{lines[1]->Box(), lines[2]->Box(), lines[3]->Box()}),
      ElementsAre(tagRECT{1920, 3360, 2400, 3840}, tagRECT{1440, 4320, 6240, 4800}, tagRECT{1440, 4800, 6240, 5280}));
  // Widths in points become 1440ths of an inch at 20 to the point, so BW_2POINT gives 40. The
  // dashed 12 point border below gives 240 in the same way.
  EXPECT_EQ(lines[2]->m_border.bottom, (_LS_LINEATTR{L_LINE_DOTTED, 40, 0x0000FF}));
  // Ten cells share 4800 units, so the last begins at 1440 + 9 * 480 = 5760. Unlike a printed
  // letter, a cell fills its whole width.
  EXPECT_EQ(Letters()[lines[3]->m_Range.high - 1].Rect(), (tagRECT{5760, 4800, 6240, 5280}));

  const CellGrid& grid = All<NupaLTable>()[0]->m_grid;
  EXPECT_THAT(grid.columnWidths, ElementsAre(1920, 3840));
  EXPECT_THAT(grid.rowHeights, ElementsAre(960));
  // CellAt takes the column first, then the row.
  EXPECT_EQ(grid.CellAt(1, 0)->Box(), (tagRECT{3360, 8640, 7200, 9600}));

  const auto box = FormFrame()->m_list.back().As<NupaLFramed>();
  const _LS_LINEATTR dashed{L_LINE_DASH, 240, 0x112233};
  // The sides without an APPPARM_BORDER flag stay empty, although the record holds one style and
  // width for the whole box.
  EXPECT_EQ(box->m_border, (_LS_BORDER{.top = dashed, .left = dashed}));
  EXPECT_EQ(box->m_roundCorner, (_LS_ROUNDCORNER{9, 72}));
  EXPECT_EQ(box->m_shadow, (_LS_SHADOW{2, 40}));
  EXPECT_EQ(box->m_pattern, (_LS_PATTERN{PATTERN_CROSS, 0x778899}));
  EXPECT_EQ(box->m_backgroundColor, 0x445566u);
}

TEST_F(FormConversion, FieldsKeepTheirNamesChainsAndTabOrder) {
  m_form.AddEveryKind();

  ASSERT_EQ(Read(), RECERR::Ok);

  const auto boxes = All<NupaLCheckBox>();
  const auto texts = All<NupaLCircleText>();
  EXPECT_EQ(boxes[0]->m_next, boxes[1]);
  EXPECT_FALSE(boxes[1]->m_next);
  EXPECT_EQ(texts[0]->m_next, texts[1]);
  std::vector<std::u16string> names;
  NupaNodePtr stop = boxes[0];
  // Follows the tab links until a node is no form element. The groups are not stops themselves:
  // their members appear in their place, with the group's name in front. The walk ends at the
  // table, which stop still holds afterwards.
  for (; const auto field = stop.As<NupaFormElement>(); stop = field->m_nextTab) names.push_back(field->m_fieldName);
  EXPECT_THAT(names, ElementsAre(u"paid::yes", u"paid::no_RB", u"color::red", u"color::blue", u"zip", u"address"));
  EXPECT_TRUE(stop.Is<NupaLTable>());
}

// Here 100 units make an inch, so the factor is 14.4: 700 becomes 10080. The right edge at 900
// lies beyond the page width of 800 and is cut there, which gives 11520 and not 12960. The first
// file version adds a detour through micrometres that must not shift the result.
TEST_F(FormConversion, AFormInOtherUnitsIsScaledToThePage) {
  FormBuilder form(100);
  form.Add<CWZCheckboxObject>("", {700, 900, 900, 950});
  m_file.Write(form.Page(), kFormVersionFirst);

  ASSERT_EQ(ReadFormIntoPage(*m_page, m_file.WidePath()), RECERR::Ok);

  EXPECT_EQ(All<NupaLCheckBox>().at(0)->Box(), (tagRECT{10080, 12960, 11520, 13680}));
}

TEST_F(FormConversion, PrintedTextInACombJoinsTheCombsLetters) {
  auto& comb = m_form.Add<CWZCombObject>("date", {300, 300, 700, 400});
  m_form.AddText<CWZFillTextObject>("", {300, 300, 400, 400}, &comb).m_fillRecord.cellCount = 120;
  m_form.Add<CWZCheckboxObject>("", {400, 300, 500, 400}, &comb);
  auto& dash = m_form.AddText<CWZRegTextObject>("-", {500, 300, 600, 400}, &comb);
  // The links are resolved before TextLines() is asked for the line that AddText appended.
  m_form.Page();
  dash.TextLines()[0]->m_trailingSpace = 1;

  ASSERT_EQ(Read(), RECERR::Ok);

  // The length is passed because the literal contains zeros, at which the string would otherwise
  // end. The 120 cells appear as a single tab, and the check box's space follows the comb's own
  // letters although the box stands between them.
  EXPECT_EQ(Letters().Text(), std::u16string(u"\t- \0\0", 5));
  EXPECT_EQ(TextOf(All<NupaLFormGroup>().at(0)), u"\t-");
  EXPECT_EQ(TextOf(All<NupaLCheckBox>().at(0)), u" ");
  EXPECT_EQ(All<NupaLCheckBox>().at(0)->m_fieldName, u"date");
}

TEST_F(FormConversion, AnEmptyLineNeitherLosesNorRepeatsText) {
  auto& text = m_form.AddText<CWZRegTextObject>("top", {300, 300, 600, 350});
  m_form.AddLine(text, {300, 350, 600, 400}, 0);

  ASSERT_EQ(Read(), RECERR::Ok);

  EXPECT_EQ(Letters().Text(), u"top");
  EXPECT_EQ(TextOf(All<NupaLArea>().at(0)), u"top");
}

// The outer table has two rows of one column, so its third cell has no place. The cell without a
// table and the line that is neither level nor upright vanish as well. The first cell holds a
// table of its own, whose cell must not be counted among the outer ones.
TEST_F(FormConversion, CellsFillTheirOwnTableAndTheSurplusIsDropped) {
  const auto addTable = [&](const tagRECT& rect, int16_t rows, CWZFormObject* parent) -> CWZTableObject& {
    auto& table = m_form.Add<CWZTableObject>("", rect, parent);
    table.m_gridRows = rows;
    table.m_gridColumns = 1;
    return table;
  };
  auto& outer = addTable({100, 100, 500, 700}, 2, nullptr);
  auto& host = m_form.Add<CWZCellObject>("", {100, 100, 500, 300}, &outer);
  m_form.Add<CWZCellObject>("", host.m_rect, &addTable(host.m_rect, 1, &host));
  m_form.Add<CWZCellObject>("", {100, 300, 500, 500}, &outer);
  m_form.Add<CWZCellObject>("", {100, 500, 500, 700}, &outer);
  m_form.Add<CWZCellObject>("", {100, 800, 500, 900});
  m_form.Add<CWZLineObject>("slanted", {10, 1000, 200, 1001});

  ASSERT_EQ(Read(), RECERR::Ok);

  EXPECT_EQ(Outline(*FormFrame()), "Area(Table(Cell(Area(Table(Cell))) Cell))");
  EXPECT_EQ(All<NupaLTable>().at(0)->m_grid.CellAt(0, 1)->Box().top, 1440);
}

TEST_F(FormConversion, AFillTextWithoutPitchOrCellsGetsOneEmptyLine) {
  auto& text = m_form.AddText<CWZFillTextObject>("", {300, 300, 900, 900});
  text.m_textRecord.linePitch = -5;
  text.m_fillRecord.cellCount = -3;

  ASSERT_EQ(Read(), RECERR::Ok);

  EXPECT_EQ(Outline(*FormFrame()), "FormGroup(InputLine)");
  EXPECT_TRUE(Letters().empty());
}

TEST_F(FormConversion, WithoutAReadableFormThePageIsLeftAlone) {
  const NodeList content = m_page->m_physPage->m_list;
  const std::u16string text = Letters().Text();
  m_form.AddEveryKind();

  EXPECT_EQ(ReadFormIntoPage(*m_page, u""), RECERR::InvalidArgument);
  // Nothing has been written yet, so the path names no file. The next attempt finds a file cut off
  // after 500 bytes.
  EXPECT_EQ(ReadFormIntoPage(*m_page, m_file.WidePath()), RECERR::UnexpectedException);
  m_file.Write(m_form.Page());
  m_file.SetBytes(m_file.Bytes().substr(0, 500));
  EXPECT_EQ(ReadFormIntoPage(*m_page, m_file.WidePath()), RECERR::UnexpectedException);

  EXPECT_EQ(m_page->m_physPage->m_list, content);
  EXPECT_EQ(Letters().Text(), text);
}

TEST_F(FormConversion, ACorruptedFileIsRefusedOrGivesSoundRanges) {
  m_form.AddEveryKind();
  ASSERT_EQ(Read(), RECERR::Ok);
  const std::string sound = m_file.Bytes();
  // The fixed seed gives the same damage on every run, so a round number in a failure can be
  // reproduced.
  std::mt19937 random(1);
  for (int round = 0; round < 500; ++round) {
    const ScopedNodeOwner roundOwner;
    std::string bytes = sound;
    // About half of the new bytes lie below 32, where type codes and small indices are found, so
    // that some of the damage looks plausible to the reader.
    for (int i = 0; i < 3; ++i)
      bytes[random() % bytes.size()] = static_cast<char>(random() % 2 ? random() : random() % 32);
    m_file.SetBytes(bytes);
    // A fresh page for each round, since a form accepted in the round before has replaced the
    // content.
    m_page = CPage2NupaDefault(m_recognised);

    const bool refused = Failed(ReadFormIntoPage(*m_page, m_file.WidePath()));

    // The recognised page has no framed node, so finding one means that the form was taken over;
    // refusal and a changed page must exclude each other.
    ASSERT_EQ(All<NupaLFramed>().empty(), refused) << round;
    ASSERT_LE(m_page->CalcRange(false).high, Letters().Count()) << round;
  }
}

TEST_F(FormConversion, FormZonesPutTheirLettersBehindTheirOwn) {
  PageBuilder builder(kPageSize);
  for (const auto& [top, text] : {std::pair(1440, "one"), std::pair(4320, "two"), std::pair(7200, "plain")}) {
    builder.Label({1440, top}, text);
  }
  CPage page = builder.Build(kDpi);
  for (uint32_t index = 0; index < 2; ++index) {
    CZone& zone = *page.OCRZone(index);
    FormBuilder form(kDpi, &page.Letters(), index);
    auto& text = form.AddText<CWZRegTextObject>("abc", zone.rect);
    form.AddLine(text, Translated(zone.rect, 0, 300), 0);  // it reads no letter
    form.Add<CWZCheckboxObject>("", Translated(zone.rect, 500, 0));
    for (LETTER& letter : page.Letters().GetText()) {
      // Ties the zone's printed letters to the first text line by its id. The spaces stay untied.
      if (letter.zone == index && letter.code != u' ') letter.cell = text.m_firstChildIdx;
    }
    zone.type = ZONETYPE::Form;
    // The zone gets a copy of the page, because the builder ends with this pass of the loop.
    zone.formData = std::make_shared<CWZFormPage>(form.Page());
  }
  CWZFormPage::ComputeTextLineLetterRanges(page);

  m_page = CPage2NupaDefault(page);

  const auto zones = All<NupaPZone>();
  ASSERT_EQ(zones.size(), 3u);
  // Each label ends in a space, as "plain " shows. The form zones have one letter more, that of
  // the check box, and it must be the last of its own zone rather than of the page.
  EXPECT_THAT((std::array{TextOf(zones[0]), TextOf(zones[1]), TextOf(zones[2])}),
              ElementsAre(u"one  ", u"two  ", u"plain "));
  EXPECT_EQ(TextOf(FindFirstNode<NupaLArea>(*zones[1])), u"two");
  for (const auto& zone : {zones[0], zones[1]}) {
    EXPECT_EQ(FindFirstNode<NupaLCheckBox>(*zone)->m_Range,
              (_LS_COUNTRANGE{zone->m_Range.high - 1, zone->m_Range.high}));
  }
}

}  // namespace
