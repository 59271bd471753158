/*
 * Tests the form page by itself: its file format, the dump of its objects and rich text, and its
 * geometry. The small helpers at the top build the records of a file byte by byte, so that reading
 * is checked without relying on the writer; the other tests take their pages from FormBuilder.
 * Loading turns the stored indices into pointers and has to refuse contents whose links, counts or
 * fonts don't hold up. The geometry tests change a page in place and compare rectangles and links.
 */
#include <gmock/gmock.h>

#include <functional>
#include <sstream>

#include "FormBuilder.h"
#include "input/forms/CWZArchive.h"
#include "input/forms/FormEnumTable.h"
#include "input/forms/FormRichText.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Stores the low byte first and drops what doesn't fit: I16(0x8004) gives 04 80. Negative values
// come out in two's complement, so I32(-20) gives EC FF FF FF.
std::string Number(int64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}
std::string I8(int value) { return Number(value, 1); }
std::string I16(int value) { return Number(value, 2); }
std::string I32(int value) { return Number(value, 4); }
std::string Rect(int left, int top, int right, int bottom) { return I32(left) + I32(top) + I32(right) + I32(bottom); }

// 61 bytes: width, height, page rectangle, 33 filler bytes, version and object count.
std::string Header(int version, int count) {
  return I32(2400) + I32(3000) + Rect(1, 2, 3, 4) + std::string(33, 'h') + I16(version) + I16(count);
}
// The part that objects of different kinds begin with, after their type byte: four 16-bit indices,
// the rectangle, two filler bytes and the name behind a length byte. That makes 27 bytes plus the
// name.
std::string Head(int parent, int firstChild, const std::string& name) {
  return I16(parent) + I16(firstChild) + I16(0) + I16(0) + Rect(10, -20, 300, 40) + "rr" +
         I8(static_cast<int>(name.size())) + name;
}
// 24 bytes. The values differ from one another, so that a field read from the wrong place shows up
// in the comparison.
std::string Appearance() {
  return I32(0x112233) + I8(3) + I8(5) + "r" + I32(7) + I8(2) + I8(6) + I32(0x445566) + I8(9) + I32(0x778899) +
         I16(0x8004);
}
// The text comes last, behind its length in 16 bits. The filler "rr" is read as a number and
// returns as 0x7272 in the expected record.
std::string Text(const std::string& text) {
  return I8(1) + I32(0xABCDEF) + I8(2) + I8(12) + I8(4) + I8(1) + I32(31) + I8(3) + I32(50) + I32(25) +
         Rect(5, 6, 7, 8) + I16(4) + "rr" + I16(static_cast<int>(text.size())) + text;
}

// Joins the dumps of the page's objects, so two pages compare equal when their objects and links
// are dumped alike.
std::string Outline(const CWZFormPage& page) {
  std::ostringstream stream;
  for (const CWZFormObject* object : page.ObjectsOf()) CWZFormPage::DumpTree(stream, *object);
  return stream.str();
}

TEST(FormFile, ReadsAFileAssembledByHand) {
  // Objects are numbered by their place in the file, from 1. This line is object 1 and names
  // object 4, the fill text, as its parent, so a link may point forward to something not read yet.
  const std::string textLine = I8(15) + Head(4, 0, "") + I8(1) + I16(2) + Rect(11, 12, 13, 14);
  // A type byte without a body. It still takes number 2, which leaves a null entry in the list and
  // keeps the numbers of the later objects right.
  const std::string unknown = I8(10);
  const std::string checkBox =
      I8(3) + Head(0, 0, "paid") + Appearance() + I16(5) + I16(0) + I16(2) + I16(3) + "on" + "off" + I8(2);
  const std::string fillText =
      I8(7) + Head(0, 1, "note") + Appearance() + Text("\1\2Hi") + I32(0xFF) + I8(2) + I8(4) + I16(20);
  // Object 5 links to the table, object 6, as the next tab stop, and to the check box, object 3,
  // as its first member. The check box names 5 as its owner in return.
  const std::string group = I8(8) + Head(0, 0, "g") + I16(6) + I16(0) + std::string(35, 'f') + I16(3);
  const std::string table = I8(14) + Head(0, 0, "t") + Appearance() + I16(0) + I16(5) + I16(2) + I16(3);
  // Resolution, size and offset of the page, then the zone index. The 7 at the end replaces the
  // kNoZone given to the constructor.
  const std::string trailer = I32(300) + I32(200) + I32(2400) + I32(3000) + I32(8) + I32(9) + I32(7);
  FormFile file;
  file.SetBytes(Header(1, 6) + textLine + unknown + checkBox + fillText + group + table + trailer);

  const CWZFormPage page(file.Path(), nullptr, CWZFormPage::kNoZone);

  // Six objects and the unused entry 0, which lets an index of 0 stand for no object.
  ASSERT_EQ(page.m_objects.size(), 7u);
  EXPECT_EQ(page.m_header.pageRect, (tagRECT{1, 2, 3, 4}));
  EXPECT_EQ(page.m_coords, (FormCoordSystem{300, 200, 2400, 3000, 8, 9}));
  EXPECT_EQ(page.m_zoneIndex, 7u);
  EXPECT_EQ(page.m_objects[2], nullptr);
  const auto& line = dynamic_cast<CWZTextLineObject&>(*page.m_objects[1]);
  const auto& box = dynamic_cast<CWZCheckboxObject&>(*page.m_objects[3]);
  const auto& fill = dynamic_cast<CWZFillTextObject&>(*page.m_objects[4]);
  const auto& owner = dynamic_cast<CWZGroupObject&>(*page.m_objects[5]);
  const auto& grid = dynamic_cast<CWZTableObject&>(*page.m_objects[6]);
  EXPECT_EQ(line.m_parent, &fill);
  EXPECT_EQ(line.m_charCount, 2);
  EXPECT_EQ(line.m_textRect, (tagRECT{11, 12, 13, 14}));
  EXPECT_EQ(box.m_rect, (tagRECT{10, -20, 300, 40}));
  EXPECT_EQ(box.m_appearance, (FormAppearance{0x112233, 3, 5, 'r', 7, 2, 6, 0x445566, 9, 0x778899, 0x8004}));
  EXPECT_EQ(box.m_name + box.m_firstString + box.m_secondString, "paidonoff");
  EXPECT_EQ(box.m_markStyle, MARK_CHECK);
  EXPECT_EQ(box.m_owner, &owner);
  EXPECT_EQ(fill.m_textRecord, (FormTextRecord{1, 0xABCDEF, 2, 12, 4, 1, 31, 3, 50, 25, {5, 6, 7, 8}, 4, 0x7272, 4}));
  // The bytes 1 and 2 in front are a formatting code with its argument, not text.
  EXPECT_EQ(fill.m_plainText, "Hi");
  EXPECT_EQ(fill.m_fillRecord, (FormFillRecord{0xFF, OF_LS_DASHED, BW_3QTRPOINT, 20}));
  EXPECT_EQ(owner.m_firstMember, &box);
  EXPECT_EQ(owner.m_nextTab, &grid);
  // The unary plus turns the 16-bit counts into int, to match the pair on the right.
  EXPECT_EQ(std::pair(+grid.m_gridRows, +grid.m_gridColumns), std::pair(2, 3));
}

TEST(FormFile, NamesEndAtAZeroByteAndLoseTheirSpaces) {
  FormFile file;
  // The s suffix keeps the zero byte and what follows in the string. The length byte counts all 15
  // bytes, and the reader must consume them even though the name ends at the tenth, or the
  // appearance would be read from the wrong place.
  file.SetBytes(Header(0, 1) + I8(1) + Head(0, 0, "first name\0junk"s) + Appearance());

  const CWZFormPage page(file.Path(), nullptr, 0);

  ASSERT_EQ(page.m_objects.size(), 2u);
  EXPECT_EQ(page.m_objects[1]->m_name, "first_name");
}

TEST(FormFile, EveryKindOfObjectIsReadBackEqual) {
  FormBuilder form;
  form.AddEveryKind();
  FormFile first;
  first.Write(form.Page());

  const CWZFormPage loaded(first.Path(), nullptr, 0);
  CWZFormPage copy(loaded);
  FormFile second;
  second.Write(copy);

  EXPECT_EQ(loaded.m_header.version, kFormVersionCurrent);
  EXPECT_EQ(Outline(loaded), Outline(form.Page()));
  EXPECT_EQ(second.Bytes(), first.Bytes());
  for (const CWZFormObject* object : copy.ObjectsOf()) {
    // Compares against the copy's own list: a copied object that still pointed into the loaded
    // page would fail here. For an object without a parent both sides are null.
    EXPECT_EQ(object->m_parent, copy.m_objects[object->m_parentIdx].get());
  }
}

TEST(FormFile, FirstVersionIsInMicrometresAndHasNoTrailer) {
  FormBuilder form;
  const auto& box = form.Add<CWZBoxObject>("", {300, 600, 2400, 3000});
  FormFile file;
  file.Write(form.Page(), kFormVersionFirst);

  const CWZFormPage loaded(file.Path(), nullptr, 0);

  // Header, type byte, head with an empty name, and appearance. Nothing follows, so the reader has
  // to supply the coordinate system itself.
  EXPECT_EQ(file.Bytes().size(), 61u + 1 + 27 + 24);
  EXPECT_EQ(loaded.m_coords, (FormCoordSystem{25400, 25400, 203200, 254000}));
  EXPECT_EQ(loaded.m_header.version, kFormVersionCurrent);
  // At 300 units per inch, 300 is one inch or 25400 micrometres, and 2400 is eight inches or
  // 203200.
  EXPECT_EQ(loaded.m_objects.at(1)->m_rect, (tagRECT{25400, 50800, 203200, 254000}));
  // Storing in micrometres must leave the page being written in its own units.
  EXPECT_EQ(box.m_rect.left, 300);
}

TEST(FormFile, MissingOrTruncatedFileLeavesAnEmptyPage) {
  FormBuilder form;
  form.AddEveryKind();
  FormFile file;
  // The page starts out full, so the failed load has to clear it and not just leave it as it was.
  CWZFormPage page(form.Page());
  EXPECT_FALSE(page.Load(file.Path()));
  EXPECT_EQ(page.m_coords, FormCoordSystem{});

  file.Write(form.Page());
  const std::string whole = file.Bytes();
  // Tries every third length below the full one. A cut can fall between two objects or inside a
  // field, and neither may leave a partial page behind.
  for (size_t size = 0; size < whole.size(); size += 3) {
    file.SetBytes(whole.substr(0, size));
    ASSERT_FALSE(page.Load(file.Path())) << size;
    ASSERT_TRUE(page.m_objects.empty()) << size;
  }
}

TEST(FormFile, RefusesUnsoundContents) {
  using Form = FormBuilder;
  // Each entry plants one fault in a page that is otherwise sound. Where a link is bent, it mostly
  // leads to an object that exists, so checking the index range alone wouldn't find it.
  const std::pair<const char*, std::function<void(Form&)>> faults[] = {
      {"negative object count", [](Form& f) { f.Page().m_header.objectCount = -1; }},
      {"object count beyond the file", [](Form& f) { f.Page().m_header.objectCount = 32767; }},
      {"no resolution", [](Form& f) { f.Page().m_coords.yUnitsPerInch = 0; }},
      {"negative index", [](Form& f) { f.Named("box").m_linkIdx = -1; }},
      {"index beyond the list", [](Form& f) { f.Named("box").m_parentIdx = f.Page().m_header.objectCount + 1; }},
      {"parent cycle", [](Form& f) { f.Named("items").m_parentIdx = f.Named("left").m_id; }},
      {"child cycle", [](Form& f) { f.Named("right").m_firstChildIdx = f.Named("items").m_id; }},
      {"sibling cycle", [](Form& f) { f.Named("right").m_nextSiblingIdx = f.Named("left").m_id; }},
      {"shared child", [](Form& f) { f.Named("box").m_firstChildIdx = f.Named("right").m_id; }},
      {"tab cycle", [](Form& f) { f.Named<CWZTabObject>("items").m_nextTabIdx = f.Named("zip").m_id; }},
      {"backward tab cycle", [](Form& f) { f.Named<CWZTabObject>("paid").m_prevTabIdx = f.Named("zip").m_id; }},
      {"tab link to a box", [](Form& f) { f.Named<CWZTabObject>("items").m_nextTabIdx = f.Named("box").m_id; }},
      {"member cycle", [](Form& f) { f.Named<CWZBooleanObject>("no").m_nextInGroupIdx = f.Named("yes").m_id; }},
      {"a box as member", [](Form& f) { f.Named<CWZGroupObject>("paid").m_firstMemberIdx = f.Named("box").m_id; }},
      {"fifth font", [](Form& f) { f.Named<CWZTextObject>("Order").m_textRecord.fontIndex = 4; }},
      {"fifth font in the text",
       [](Form& f) {
         // Code 3 switches the font and 4 is its argument. Font indices start at 0, so 4 asks for
         // a fifth font, as in the case before.
         f.Named<CWZTextObject>("Order").SetRichText({'a', 3, 4, 'b'});
       }},
      {"negative row count", [](Form& f) { f.Named<CWZTableObject>("items").m_gridRows = -1; }},
      {"huge grid", [](Form& f) { f.Named<CWZTableObject>("items").m_gridRows = 32767; }},
      {"deep nesting",
       [](Form& f) {
         CWZFormObject* parent = nullptr;
         // Makes each box the child of the one before. No link is wrong here; the depth alone has
         // to be refused.
         for (int depth = 0; depth < 1000; ++depth) parent = &f.Add<CWZBoxObject>("", {}, parent);
       }},
  };
  for (const auto& [name, plant] : faults) {
    FormBuilder form;
    form.AddEveryKind();
    // The fault is planted before the file is written, and storing must succeed, so that it is the
    // loader that meets it.
    plant(form);
    FormFile file;
    file.Write(form.Page());

    EXPECT_FALSE(CWZFormPage(nullptr, 0).Load(file.Path())) << name;
  }
}

TEST(FormFile, AStringLongerThanTheFileIsRefusedWithoutTakingItsLength) {
  // A temporary file from tmpfile is deleted when it is closed. The pointer is declared before the
  // archives, so it closes the file after they are gone.
  const std::unique_ptr<FILE, decltype(&std::fclose)> file(std::tmpfile(), &std::fclose);
  std::fputs("Name\0rest", file.get());
  std::rewind(file.get());
  CWZArchive archive(file.get(), CWZArchive::Direction::Reading, 2);
  std::string text = "old";
  // The length claims almost 2 GB. The read has to fail because the file is shorter.
  EXPECT_FALSE(ReadArchiveString(archive, text, 0x7fffffff));
  EXPECT_TRUE(archive.HasError());

  std::rewind(file.get());
  // The first archive stays in its error state, so the second attempt takes a new one on the
  // rewound file.
  CWZArchive again(file.get(), CWZArchive::Direction::Reading, 2);
  EXPECT_TRUE(ReadArchiveString(again, text, 4));
  EXPECT_EQ(text, "Name");
}

TEST(FormDump, NamesFlags) {
  EXPECT_EQ(FlagsToString(kFormAppearanceFlagNames, 0), "NONE");
  // 65 is 1 + 64, two bits with names. In the next case 19 is 1 + 2 + 16, and the 16 has no name
  // and is shown in hexadecimal; unnamed bits are gathered into one number, so 48 gives 0x30 and
  // not two parts.
  EXPECT_EQ(FlagsToString(kFormAppearanceFlagNames, 65), "BORDERLEFT|BACKCLEAR");
  EXPECT_EQ(FlagsToString(kFormFontStyleNames, 19), "B|I|0x10");
  EXPECT_EQ(FlagsToString(kFormFontStyleNames, 48), "0x30");
}

TEST(FormDump, SpellsOutAndStripsRichText) {
  // Each case gives the raw bytes, the readable dump and the bare text. A code swallows its
  // arguments: 3 and 2 select font 2, and 5 takes three colour bytes, lowest first, so 00 00 FF
  // reads 0xff0000. The later cases include codes cut off by the end of the text. A zero byte ends
  // the bare text but is kept in the dump.
  const struct {
    std::string text, dump, plain;
  } cases[] = {
      {"\3\2A\tB", "[FONT:2]A<TAB>B", "A\tB"},
      {"\1\3A\5\0\0\xff B"s, "[ATTR:B|I]A[COLOR:0xff0000]<SPC>B", "A B"},
      {"\6\7a\7\2\2x\4\x0c", "[BEGINM:(unknown)]a[ENDM:TM_SPELLIGNORE][SIZE:12]", "a"},
      {"\6\1\2\0uu123456z"s, "[BEGINM:TM_HYPERLINK]z", "123456z"},
      {"a\0b"s, "a\0b"s, "a"},
      {"a\5\1", "a", "a"},
      {"a\6\1\xff", "a[BEGINM:TM_HYPERLINK]", "a"},
  };
  for (const auto& [text, dump, plain] : cases) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(DumpRichText(bytes), dump);
    EXPECT_EQ(StripRichText(bytes), plain);
  }
}

// The requested object is marked with # and its children follow, indented by two more spaces. The
// box above it is shown, but its other child, object 2, is not.
TEST(FormDump, ShowsAnObjectBetweenItsAncestorsAndDescendants) {
  FormBuilder form;
  auto& box = form.Add<CWZBoxObject>("Total", {10, 20, 300, 40});
  form.Add<CWZLineObject>("sibling", {}, &box);
  const auto& text = form.AddText<CWZRegTextObject>("Sum", {1, 2, 3, 4}, &box);
  std::ostringstream stream;

  form.Page().DumpTree(stream, text);

  EXPECT_EQ(stream.str(),
            "ID_1 BOX 'Total' (10,20,300,40)\n"
            "  #ID_3 REGTEXT 'Sum' (1,2,3,4) ('Sum')\n"
            "    ID_4 TEXTLINE '' (1,2,3,4)\n");
}

TEST(FormGeometry, ConvertsRectanglesBetweenSystems) {
  // The second case shows the steps: 130 less the offset 30 is 100, halved to 50 by the change
  // from 300 to 150 units per inch, plus the target offset 1 gives 51. The right edge would come
  // to 151 but is cut at the target's extent, 1 + 100 = 101. In the third case both systems agree
  // in resolution and offset, and the rectangle passes unchanged although it exceeds the extent.
  constexpr int32_t kAny = kUnlimitedFormExtent;
  const struct {
    FormUnitConversion conversion;
    tagRECT from, to;
  } cases[] = {
      // The source's extent is in its own units, and must not cut the converted values.
      {{{300, 100, 2400, 1000}, {25400, 25400}}, {300, 100, 3000, 900}, {25400, 25400, 203200, 228600}},
      {{{300, 300, kAny, kAny, 30, 60}, {150, 150, 100, 500, 1, 2}}, {130, 160, 330, 360}, {51, 52, 101, 152}},
      {{{25400, 25400, 10, 10}, {25400, 25400}}, {-5, 0, 70, 80}, {-5, 0, 70, 80}},
      {{{1440, 1440}, {300, 300}}, {0, 0, 144000, 288000}, {0, 0, 30000, 60000}},
      // Offsets are the file's to choose: at the ends of the range the rectangle is cut, not wrapped round.
      {{{300, 300, kAny, kAny, INT32_MIN, 0}, {300, 300, 1000, 1000}}, {100, 0, 200, 10}, {1000, 0, 1000, 10}},
      {{{25400, 25400}, {25400, 25400, kAny, kAny, INT32_MAX, 0}}, {10, 0, 20, 0}, {INT32_MAX, 0, INT32_MAX, 0}},
  };
  // Taken by value, because ConvertRect changes the rectangle in place and the table is const.
  for (auto [conversion, rect, expected] : cases) {
    ConvertRect(rect, conversion);
    EXPECT_EQ(rect, expected);
  }
}

TEST(FormGeometry, ConvertsEveryLengthOfAPage) {
  FormBuilder form(100);
  auto& text = form.AddText<CWZFillTextObject>("", {100, 100, 200, 150});
  text.m_appearance.cornerRadius = 10;
  text.m_textRecord.linePitch = 20;
  text.m_textRecord.firstLineIndent = 30;
  text.m_textRecord.innerRect = {1, 1, 2, 2};
  CWZFormPage& page = form.Page();

  // A resolution of zero is refused, and the page must stay untouched, since the values below are
  // converted from the original ones.
  EXPECT_FALSE(page.ConvertUnits({0, 300}));
  ASSERT_TRUE(page.ConvertUnits({200, 400}));

  EXPECT_EQ(page.m_coords, (FormCoordSystem{200, 400, 1600, 4000}));
  EXPECT_EQ(text.TextLines().at(0)->m_textRect, (tagRECT{200, 400, 400, 600}));
  // A radius has no direction. It would be 20 by the horizontal factor 2 and 40 by the vertical
  // factor 4, and the mean, 30, is taken.
  EXPECT_EQ(text.m_appearance.cornerRadius, 30);
  const FormTextRecord& record = text.m_textRecord;
  // Baseline and pitch are heights and grow by 4: 40 to 160 and 20 to 80. The indent is a width
  // and grows by 2, from 30 to 60.
  EXPECT_THAT((std::array{record.baselineOffset, record.linePitch, record.firstLineIndent}), ElementsAre(160, 80, 60));
  EXPECT_EQ(record.innerRect, (tagRECT{2, 4, 4, 8}));
}

TEST(FormGeometry, TablesClipTheirContentsWhileBoxesGrow) {
  FormBuilder form;
  auto& table = form.Add<CWZTableObject>("", {100, 100, 500, 300});
  auto& cell = form.Add<CWZCellObject>("", {100, 100, 600, 200}, &table);
  table.m_appearance.flags = cell.m_appearance.flags = 0;
  auto& text = form.AddText<CWZRegTextObject>("a", {150, 150, 200, 250}, &cell);
  auto& box = form.Add<CWZBoxObject>("", {100, 1000, 200, 1100});
  auto& check = form.Add<CWZCheckboxObject>("", {150, 1050, 9000, 1200}, &box);
  auto& group = form.AddGroup("", {&check});
  group.m_rect = {0, 1060, 10, 1070};

  form.Page().ComputeExtents();

  EXPECT_EQ(table.m_rect, (tagRECT{100, 100, 500, 300}));
  // The cell is cut to its table, from 600 to 500, and the text in turn to the cell, from 250 to
  // 200.
  EXPECT_EQ(cell.m_rect, (tagRECT{100, 100, 500, 200}));
  EXPECT_EQ(text.m_rect, (tagRECT{150, 150, 200, 200}));
  // The box grows around its check box, but the check box is first cut at the page width of 2400,
  // so the box doesn't reach 9000.
  EXPECT_EQ(box.m_rect, (tagRECT{100, 1000, 2400, 1200}));
  // The union of the group's own rectangle and its member's: the left edge 0 comes from the group,
  // the other three from the check box.
  EXPECT_EQ(group.m_rect, (tagRECT{0, 1050, 2400, 1200}));
  EXPECT_EQ(text.TextLines().at(0)->m_container, &cell);
}

TEST(FormGeometry, AnUnlimitedPageReachesToTheEndOfTheRange) {
  FormBuilder form;
  auto& box = form.Add<CWZBoxObject>("", {0, 0, 100, 100});
  form.Page().m_coords = {300, 300, kUnlimitedFormExtent, kUnlimitedFormExtent, 10, 20};

  form.Page().ComputeExtents();

  // The box is cut at the page's offset of 10 and 20. Its right and bottom edges stay, as offset
  // and unlimited extent together must not wrap round to a small limit.
  EXPECT_EQ(box.m_rect, (tagRECT{10, 20, 100, 100}));
}

TEST(FormGeometry, SortsTheTabOrderByPosition) {
  FormBuilder form;
  auto& low = form.Add<CWZCombObject>("", {0, 500, 10, 510});
  auto& right = form.Add<CWZSingleFillObject>("", {300, 100, 310, 110});
  auto& left = form.Add<CWZTableObject>("", {100, 100, 110, 110});
  FormBuilder::ChainTabs({&low, &right, &left});

  form.Page().SortTabOrder();

  EXPECT_TRUE(left.StartsTabChain());
  // The ids are 1 for low, 2 for right and 3 for left. The upper row comes first and runs from
  // left to right, then low, whose 0 ends the chain.
  EXPECT_THAT((std::array{left.m_nextTabIdx, right.m_nextTabIdx, low.m_nextTabIdx}), ElementsAre(2, 1, 0));
  EXPECT_EQ(low.m_prevTab, &right);
}

std::string ReadingOrder(FormBuilder& form) {
  std::string names;
  for (const CWZFormObject* object : form.Page().GetReadingOrder()) names += object->m_name;
  return names;
}

// With top at 140 the two share 60 units of height, more than half of either, so they form one row
// and b, further left, comes first. At 150 they share 50 of 100, exactly half, which is not
// enough, and a comes first as the higher one.
TEST(FormGeometry, ObjectsThatOverlapEnoughShareARow) {
  for (const auto& [top, order] : {std::pair(140, "ba"), std::pair(150, "ab")}) {
    FormBuilder form;
    form.Add<CWZCheckboxObject>("a", {500, 100, 600, 200});
    form.Add<CWZCheckboxObject>("b", {100, top, 200, 250});

    EXPECT_EQ(ReadingOrder(form), order);
  }
}

// Added in reverse, so that the order must come from the positions. The box a is followed by b,
// which lies in it, then by c, which lies in b, and by d to the right of them. X is a child of a
// and isn't listed.
TEST(FormGeometry, ABoxGathersWhatLiesInItButNotItsOwnChildren) {
  FormBuilder form;
  form.Add<CWZCheckboxObject>("d", {600, 110, 700, 150});
  form.Add<CWZCheckboxObject>("c", {120, 400, 160, 440});
  form.Add<CWZBoxObject>("b", {110, 390, 200, 450});
  auto& outer = form.Add<CWZBoxObject>("a", {100, 100, 500, 500});
  form.Add<CWZCheckboxObject>("X", {120, 120, 160, 160}, &outer);

  EXPECT_EQ(ReadingOrder(form), "abcd");
}

}  // namespace
