/*
 * Assembles a form page in memory and stores it as a file for the tests. New objects pass through
 * Append, which hands them to m_page and joins them to a parent by index; AddGroup and ChainTabs
 * write further indices between objects already there. Page() then resolves the indices, and its
 * result goes to FormFile::Write.
 */
#include "FormBuilder.h"

#include <gtest/gtest.h>

#include "dibrel/Files.h"
#include "input/forms/CWZArchive.h"

// Returns void because ASSERT_TRUE leaves the function when the file can't be opened, before the
// archive would get a null file.
void FormFile::Write(CWZFormPage& page, uint16_t version) const {
  const UniqueFile file = OpenFile(Path(), "wb");
  ASSERT_TRUE(file);
  CWZArchive archive(file.get(), CWZArchive::Direction::Storing, version);
  page.Serialize(archive);
  EXPECT_FALSE(archive.HasError());
}

FormBuilder::FormBuilder(int32_t unitsPerInch, CLetterCont* letters, uint32_t zone) : m_page(letters, zone) {
  m_page.m_coords = {unitsPerInch, unitsPerInch, 8 * unitsPerInch, 10 * unitsPerInch};
  m_page.m_header.width = m_page.m_coords.width;
  m_page.m_header.height = m_page.m_coords.height;
}

// The reference is taken before the move and stays valid, since moving the pointer leaves the
// object where it is. The id is read after m_page.Append; ids count from 1, so an index of 0 can
// mean none.
CWZFormObject& FormBuilder::Append(std::unique_ptr<CWZFormObject> object, const std::string& name, const tagRECT& rect,
                                   CWZFormObject* parent) {
  CWZFormObject& added = *object;
  m_page.Append(std::move(object));
  ++m_page.m_header.objectCount;
  added.SetName(name);
  added.m_rect = rect;
  if (added.HasAppearance()) added.m_appearance.flags = APPPARM_BACKCLEAR;
  if (parent) {
    added.m_parentIdx = parent->m_id;
    // Looks for the zero that ends the chain: the parent's first child index if it has no
    // children, else the m_nextSiblingIdx of its last child. Children so keep the order in which
    // they were added.
    int16_t* link = &parent->m_firstChildIdx;
    while (*link != 0) link = &m_page.m_objects[*link]->m_nextSiblingIdx;
    *link = added.m_id;
  }
  return added;
}

CWZTextLineObject& FormBuilder::AddLine(CWZFormObject& parent, const tagRECT& rect, int16_t charCount) {
  auto& line = Add<CWZTextLineObject>("", rect, &parent);
  line.m_textRect = rect;
  line.m_charCount = charCount;
  return line;
}

CWZGroupObject& FormBuilder::AddGroup(const std::string& name, const std::vector<CWZBooleanObject*>& members) {
  // Needs at least one member, as front() of an empty vector is undefined. The group takes the
  // first member's rectangle, not the union.
  auto& group = Add<CWZGroupObject>(name, members.front()->m_rect);
  int16_t* link = &group.m_firstMemberIdx;
  for (CWZBooleanObject* member : members) {
    *link = member->m_id;
    member->m_ownerIdx = group.m_id;
    link = &member->m_nextInGroupIdx;
  }
  return group;
}

// The loop starts at 1, so a chain of none or one changes nothing. The outer ends keep the links
// they had.
void FormBuilder::ChainTabs(const std::vector<CWZTabObject*>& chain) {
  for (size_t i = 1; i < chain.size(); ++i) {
    chain[i - 1]->m_nextTabIdx = chain[i]->m_id;
    chain[i]->m_prevTabIdx = chain[i - 1]->m_id;
  }
}

void FormBuilder::AddEveryKind() {
  AddText<CWZRegTextObject>("Order", {300, 100, 800, 150});

  auto& yes = Add<CWZCheckboxObject>("yes", {300, 300, 350, 350});
  auto& no = Add<CWZCheckboxObject>("no", {600, 300, 650, 350});
  no.m_appearance.flags |= APPPARM_CHKBOX_RB;
  no.m_firstString = "on";
  no.m_firstStringLength = 2;
  auto& paid = AddGroup("paid", {&yes, &no});

  auto& red = AddText<CWZCircleTextObject>("red", {300, 500, 450, 550});
  auto& blue = AddText<CWZCircleTextObject>("blue", {600, 500, 800, 550});
  auto& color = AddGroup("color", {&red, &blue});

  auto& zip = Add<CWZCombObject>("zip", {300, 700, 500, 800});
  AddText<CWZFillTextObject>("", {300, 700, 400, 800}, &zip).m_fillRecord.cellCount = 1;
  AddText<CWZFillTextObject>("", {400, 700, 500, 800}, &zip).m_fillRecord.cellCount = 1;

  auto& address = Add<CWZSingleFillObject>("address", {300, 900, 1300, 1200});
  auto& lines = AddText<CWZFillTextObject>("", address.m_rect, &address);
  lines.m_textRecord.linePitch = 100;
  lines.m_textRecord.vertJustification = VERTJUST_TOP;
  lines.m_fillRecord = {0x0000FF, OF_LS_DOTTED, BW_2POINT, 10};

  Add<CWZFillGraphicObject>("photo", {300, 1300, 600, 1600});
  Add<CWZRegGraphicObject>("logo", {900, 1300, 1200, 1600}).m_regGraphicParms = REGGRAPHICPARM_STRETCH;
  Add<CWZLineObject>("rule", {300, 1700, 2100, 1700}).m_appearance.borderWidth = BW_1POINT;

  auto& items = Add<CWZTableObject>("items", {300, 1800, 1500, 2000});
  items.m_gridRows = 1;
  items.m_gridColumns = 2;
  auto& left = Add<CWZCellObject>("left", {300, 1800, 700, 2000}, &items);
  left.m_appearance.flags |= APPPARM_BORDERRIGHT;
  left.m_appearance.borderWidth = BW_HALFPOINT;
  AddText<CWZRegTextObject>("Item", {350, 1850, 550, 1900}, &left);
  Add<CWZCellObject>("right", {700, 1800, 1500, 2000}, &items);

  auto& box = Add<CWZBoxObject>("box", {300, 2200, 900, 2500});
  // Replaces the whole record, so the APPPARM_BACKCLEAR set by Append is gone.
  box.m_appearance = {.borderColor = 0x112233,
                      .borderStyle = OF_LS_DASHED,
                      .borderWidth = BW_12POINT,
                      .cornerRadius = 15,
                      .shadowLocation = SL_UPPERRIGHT,
                      .shadowOffset = SO_2POINT,
                      .backgroundColor = 0x445566,
                      .fillPattern = PATTERN_CROSS,
                      .patternColor = 0x778899,
                      .flags = APPPARM_BORDERTOP | APPPARM_BORDERLEFT | APPPARM_BORDERROUNDTL | APPPARM_BORDERROUNDBR};

  ChainTabs({&paid, &color, &zip, &address, &items});
}

// Can be called again after further additions or edited indices. The page is the builder's own, so
// changes made through the reference last.
CWZFormPage& FormBuilder::Page() {
  m_page.ResolveLinks();
  return m_page;
}
