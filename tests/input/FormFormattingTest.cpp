/*
 * Runs the page formatter end to end on forms that are written to a file and named by the setting
 * Formatter.pf.readLFR, then looks at what the document store holds. A test builds a form, writes
 * it, sets the path and only then formats a recognised page, because the formatter takes the form
 * from that path. The results are read back through the store's own calls, by walking paragraphs
 * and form groups, or as the page's text. Settings are scoped objects, so a path lasts no longer
 * than the test or loop round that set it.
 */
#include <gmock/gmock.h>

#include "FormBuilder.h"
#include "dibrel/Strings.h"
#include "dorvu/FormFields.h"
#include "dorvu/FormGroup.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Store.h"
#include "morvat/PageExports.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// In twips, 1440 to the inch, so the page is 8 by 10 inches.
constexpr tagSIZE kPageSize{8 * 1440, 10 * 1440};

// A recognised page whose words the form replaces.
CPage RecognisedPage() {
  PageBuilder page(kPageSize);
  page.Label({1440, 1440}, "Recognised");
  return page.Build(300);
}

struct StoreField {
  L_OBJTYPE type;
  LS_OBJID id;
};

// The fields of a paragraph, with those of its form groups after each group.
void CollectFields(LS_OBJID parent, bool isGroup, std::vector<StoreField>& fields) {
  // The store keeps the iteration by parent: the calls below pass only the parent's id and the
  // last child. The recursion starts an iteration on the group while the one on its parent is
  // still under way, and the parent's then goes on where it was.
  isGroup ? L_LFGInitTextElementIterator(parent) : L_LPInitTextElementIterator(parent);
  LS_OBJID child = L_NULL_ID;
  L_OBJTYPE type = L_OT_NONE;
  // Either a failing call or a null id ends the walk.
  while (
      Succeeded(isGroup ? L_LFGNextTextElement(parent, &child, &type) : L_LPNextTextElement(parent, &child, &type)) &&
      child != L_NULL_ID) {
    // The group itself goes in before its members, so the list is in reading order of the tree and
    // counts groups as fields too.
    fields.push_back({type, child});
    if (type == L_OT_LFORMGROUP) CollectFields(child, /*isGroup=*/true, fields);
  }
}

std::vector<StoreField> FieldsOf(const FormattedPage& page) {
  std::vector<StoreField> fields;
  for (const LS_OBJID paragraph : from_store::Descendants(page.LogicalPage(), L_OT_LPARA)) {
    CollectFields(paragraph, /*isGroup=*/false, fields);
  }
  return fields;
}

// Asks the store for the box of each field of one type, in list order. The result of the call is
// not looked at: a failing one still leaves its entry in the list, so the number of boxes stays
// the number of fields.
std::vector<tagRECT> BoxesOf(const std::vector<StoreField>& fields, L_OBJTYPE type, RECERR (*box)(LS_OBJID, tagRECT*)) {
  std::vector<tagRECT> boxes;
  for (const StoreField& field : fields) {
    if (field.type == type) box(field.id, &boxes.emplace_back());
  }
  return boxes;
}

size_t CountOf(const std::vector<StoreField>& fields, L_OBJTYPE type) {
  return std::ranges::count(fields, type, &StoreField::type);
}

class FormFormatting : public testing::Test {
 protected:
  // The form is on disk before a test body starts, so a test has only to name the path, or may
  // first change the bytes.
  FormFormatting() {
    m_form.AddEveryKind();
    m_file.Write(m_form.Page());
  }

  FormBuilder m_form;
  FormFile m_file;
  ScopedSettingsCollection m_collection;
};

TEST_F(FormFormatting, EveryFieldButTheFillGraphicsIsSaved) {
  const ScopedSetting read("Formatter.pf.readLFR", Utf8Str(m_file.WidePath()));
  TestDocument document;
  CPage recognised = RecognisedPage();
  const LS_OBJID id = document.AddEmptyPage();

  ASSERT_EQ(document.Formatter().FormatRecognizedPage(&recognised, id), RECERR::Ok);

  const FormattedPage result = document.Page(0);
  const std::vector<StoreField> fields = FieldsOf(result);
  // Boxes come back in twips: 1440 to 1680 is 240, a sixth of an inch.
  EXPECT_THAT(BoxesOf(fields, L_OT_LCHECKBOX, L_LCBGetBoundingRect),
              ElementsAre(tagRECT{1440, 1440, 1680, 1680}, tagRECT{2880, 1440, 3120, 1680}));
  EXPECT_THAT(BoxesOf(fields, L_OT_LCIRCLETEXT, L_LCTGetBoundingRect),
              ElementsAre(tagRECT{1440, 2400, 2160, 2640}, tagRECT{2880, 2400, 3840, 2640}));
  const auto idsOf = [&fields](L_OBJTYPE type) {
    std::vector<LS_OBJID> ids;
    for (const StoreField& field : fields) {
      if (field.type == type) ids.push_back(field.id);
    }
    return ids;
  };
  const std::vector<LS_OBJID> boxes = idsOf(L_OT_LCHECKBOX), circles = idsOf(L_OT_LCIRCLETEXT);
  ASSERT_EQ(boxes.size() + circles.size(), 4u);
  LS_OBJID next = L_NULL_ID;
  // Two chains are checked. The next field stays within a kind, from box to box and from circle to
  // circle, while the tab order leads from the last check box on to the first circle text.
  L_LCBGetNext(boxes[0], &next);
  EXPECT_EQ(next, boxes[1]);
  L_LCTGetNext(circles[0], &next);
  EXPECT_EQ(next, circles[1]);
  L_LCBGetNextTab(boxes[1], &next);
  EXPECT_EQ(next, circles[0]);
  const char16_t* name = nullptr;
  L_LCBGetFieldName(boxes[1], &name);
  EXPECT_EQ(std::u16string_view(name), u"paid::no_RB");
  EXPECT_EQ(CountOf(fields, L_OT_LINPUTLINE), 4u);
  EXPECT_EQ(CountOf(fields, L_OT_LFORMGROUP), 2u);
  EXPECT_EQ(CountOf(fields, L_OT_LFILLGRAPHICS), 0u);
  EXPECT_THAT(result.Pictures(), SizeIs(1));
  EXPECT_THAT(result.RuleLines(), SizeIs(1));
  ASSERT_THAT(result.Tables(), SizeIs(1));
  EXPECT_EQ(result.Tables()[0].rows, (std::vector<std::vector<std::string>>{{"Item", ""}}));
  // In its own place, and not run on into the check box below it.
  EXPECT_EQ(result.Paragraph("Order").box, (tagRECT{1440, 480, 3840 - 48, 720}));
  EXPECT_THAT(result.Text(), testing::Not(testing::HasSubstr("Recognised")));
}

TEST_F(FormFormatting, AFormThatCannotBeReadFailsTheRunAndSavesNothing) {
  // The file still exists and begins as before, but ends after 200 bytes, so it is the reading of
  // its content that fails and not the opening.
  m_file.SetBytes(m_file.Bytes().substr(0, 200));
  const ScopedSetting read("Formatter.pf.readLFR", Utf8Str(m_file.WidePath()));
  TestDocument document;
  CPage recognised = RecognisedPage();
  const LS_OBJID id = document.AddEmptyPage();
  // Noted before the run, as a failed run must leave this very layer in place and not put an empty
  // one in its stead.
  const LS_OBJID layer = document.Page(0).LogicalPage();

  EXPECT_EQ(document.Formatter().FormatRecognizedPage(&recognised, id), RECERR::FormatterFailed);

  EXPECT_EQ(document.Page(0).LogicalPage(), layer);
  EXPECT_EQ(document.Page(0).Text(), "");
}

// The page's letters begin with the text's own line end, which no earlier run wrote.
TEST(FormText, ThatStartsWithALineEndKeepsIt) {
  for (const std::string text : {"\nHello there", "\rHello there"}) {
    SCOPED_TRACE(text.front() == '\n' ? "line feed" : "carriage return");
    const ScopedSettingsCollection collection;
    FormBuilder form;
    form.AddText<CWZRegTextObject>(text, {300, 100, 1500, 150});
    const FormFile file;
    file.Write(form.Page());
    const ScopedSetting read("Formatter.pf.readLFR", Utf8Str(file.WidePath()));
    TestDocument document;
    CPage recognised = RecognisedPage();
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&recognised, document.AddEmptyPage()), RECERR::Ok);

    // The stored letters are checked instead of Text(), which also gives a line feed where the
    // form has none, as the next test shows.
    LS_OBJID layer;
    L_PGGetPhysicalPage(document.Page(0).Id(), &layer);
    const _LS_LETTER* letters = nullptr;
    int32_t count = 0;
    L_PPGGetLetters(layer, &letters, &count);
    ASSERT_GT(count, 0);
    EXPECT_EQ(letters[0].charCode, text.front());
  }
}

// A fill text of many cells is a tab with a box. The simple layout shows the form's letters as they stand, also on a
// page formatted again, whichever layout stored it: the tab is the form's, not one that a run made of a blank.
TEST(FormText, OfAFillTextOfManyCellsKeepsItsTabUnderTheSimpleLayoutOnAPageFormattedAgain) {
  const ScopedSettingsCollection collection;
  FormBuilder form;
  form.AddText<CWZRegTextObject>("Order now", {300, 100, 1500, 150});
  auto& comb = form.Add<CWZCombObject>("date", {300, 300, 700, 400});
  // With no letters of its own, the fill text shows up in the page's text only as the tab between
  // "now" and the dash.
  form.AddText<CWZFillTextObject>("", {300, 300, 400, 400}, &comb).m_fillRecord.cellCount = 120;
  form.AddText<CWZRegTextObject>("-", {500, 300, 600, 400}, &comb);
  const FormFile file;
  file.Write(form.Page());
  const ScopedSetting read("Formatter.pf.readLFR", Utf8Str(file.WidePath()));
  // Created while the setting is in force and used after it has gone, so the choice of the simple
  // layout is made at creation. The document's own formatter does not see the setting and uses the
  // full layout.
  UniquePageFormatter simple;
  {
    const ScopedSetting setting("Formatter.pf.simplePF", "true");
    simple.reset(PageFormatter::Create(kGetSID()));
  }
  TestDocument document;
  CPage recognised = RecognisedPage();
  ASSERT_EQ(simple->FormatRecognizedPage(&recognised, document.AddEmptyPage()), RECERR::Ok);
  const std::string firstRun = document.Page(0).Text();
  ASSERT_EQ(firstRun, "Order now\t-\n");

  for (const bool storedSimply : {true, false}) {
    SCOPED_TRACE(storedSimply ? "stored by the simple layout" : "stored by the full layout");
    CPage page = RecognisedPage();
    const LS_OBJID id = document.AddEmptyPage();
    ASSERT_EQ((storedSimply ? *simple : document.Formatter()).FormatRecognizedPage(&page, id), RECERR::Ok);
    // Given only the id, this run starts from what the store holds of the page, so the tab must
    // have survived the first storing.
    ASSERT_EQ(simple->FormatPageInPlace(id), RECERR::Ok);
    EXPECT_EQ(FormattedPage(id).Text(), firstRun);
  }
}

}  // namespace
