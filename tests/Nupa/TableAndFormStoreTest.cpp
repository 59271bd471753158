/*
 * Stores node trees in a document page and reads them back into fresh nodes to see which
 * properties survive. Writing and loading use separate storage objects, and in both directions
 * links between nodes are settled after the tree itself. Most store tests also check the captured
 * error log, so an operation that succeeds but logs an error still fails. The FormField tests need
 * no page and cover turning, copying and freeing nodes in memory.
 */
#include <gmock/gmock.h>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/form/NupaLCheckBox.h"
#include "Nupa/form/NupaLFillGraphics.h"
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/form/NupaLInputLine.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLPicture.h"
#include "TableSketch.h"
#include "dorvu/Area.h"
#include "dorvu/Files.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Page.h"
#include "dorvu/Paragraph.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class TableAndFormStore : public testing::Test {
 protected:
  // The destructor body runs before the members are destroyed, so the page closes while both
  // storages and the node owner still exist.
  ~TableAndFormStore() override { L_CloseDorvuPage(m_page); }

  // The caller passes the parent's type along with its id. Links go last because a field may point
  // to a node that is written after it, as a check box does to the next one.
  void Write(const NupaNodePtr& node, LS_OBJID parent, NodeType parentType) {
    node->SetStorage(&m_written);
    node->WriteTree(parent, parentType);
    m_written.WritePendingLinks();
  }

  // The new node takes over just the type and the store id of the written one, so whatever else
  // matches afterwards was read from the store. Links are resolved once the whole tree is loaded
  // and their targets can exist.
  template <class T>
  Ref<T> Reload(const Ref<T>& written, const NupaLoadFilter& filter = {}) {
    const auto node = MakeNode<T>();
    node->m_ownID = written->m_ownID;
    node->SetStorage(&m_loaded);
    node->Load(filter);
    m_loaded.ResolvePendingLinks();
    return node;
  }

  std::string Xml(const NupaNode& node) const {
    DumpNodeTreeXmlDefault(node, m_directory.WidePath("dump.xml"));
    return m_directory.Read("dump.xml");
  }

  ScopedNodeOwner m_owner;
  LogCapture m_log;
  TempDirectory m_directory;
  NupaStorage m_written;
  NupaStorage m_loaded;
  // These initializers run in declaration order and each id is the parent of the next object, so
  // the members must keep this order.
  LS_OBJID m_page = L_NewDorvuPage();
  LS_OBJID m_area = L_LPGAddLArea(L_PGAddLogicalPage(m_page));
  LS_OBJID m_paragraph = L_LAAddLPara(m_area);
};

TEST_F(TableAndFormStore, ATableComesBackWithItsMergedCellAndItsPicture) {
  // Slot (0,1) belongs to the merged cell d. With the default origin (100,200) it spans 50 + 60
  // units across and 20 down, which gives the box {100,210,210,230} expected below.
  const auto table = SketchTable({"abc", "ddc"}, {50, 60, 70}, {10, 20});
  table->m_leftIndent = 11;
  table->m_spaceAfter = 12;
  // Neighbouring slots share a border line: what is set here as the bottom of (1,0) is read back
  // as the top of (1,1).
  table->m_grid.SetCellBorders(1, 0, {.bottom = kThinLine});
  const auto cell = CellAt(*table, 0, 1);
  cell->m_leaderChar = L_LEADER_DOTTED;
  cell->m_innerMargin = {1, 2, 3, 4};
  cell->m_vertalignment = L_VALIGN_BOTTOM;
  const auto picture = CreateChildNode<NupaLPicture>(*cell);
  picture->ShowImagePart(nullptr, NupaShape(tagRECT{110, 212, 150, 228}));
  picture->m_rightIndent = 13;
  picture->m_fillColor = 0xFF;
  AppendChildNode(*cell, SketchTable({"x"}, {5}, {5}));  // nested tables are not stored
  Write(table, m_area, NodeType::Area);

  const auto loaded = Reload(table);

  EXPECT_EQ(Sketch(*loaded), "abc/ddc");
  EXPECT_EQ(loaded->m_list.size(), 4u);
  EXPECT_EQ(std::pair(loaded->m_leftIndent, loaded->m_spaceAfter), std::pair(11, 12));
  EXPECT_EQ(BordersAt(*loaded, 1, 1).top, kThinLine);
  const auto loadedCell = CellAt(*loaded, 1, 1);
  EXPECT_EQ(loadedCell->m_shape, NupaShape(tagRECT{100, 210, 210, 230}));
  EXPECT_EQ(loadedCell->m_leaderChar, L_LEADER_DOTTED);
  EXPECT_EQ(loadedCell->m_innerMargin, cell->m_innerMargin);
  EXPECT_EQ(loadedCell->m_vertalignment, L_VALIGN_BOTTOM);
  ASSERT_EQ(loadedCell->m_list.size(), 1u);
  const auto loadedPicture = loadedCell->m_list.front().As<NupaLPicture>();
  EXPECT_EQ(loadedPicture->m_shape, picture->m_shape);
  EXPECT_EQ(loadedPicture->m_imageShape, picture->m_shape);
  EXPECT_EQ(std::pair(loadedPicture->m_rightIndent, loadedPicture->m_fillColor), std::pair(13, 0xFFu));
  EXPECT_THAT(Xml(*loaded), AllOf(HasSubstr("<ColGridSize size=\"70\""), HasSubstr("ColRange=\"(0,1)\"")));
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(TableAndFormStore, AFormGroupComesBackWithItsChainsAndItsFrame) {
  const auto group = MakeNode<NupaLFormGroup>();
  group->m_formType = L_FORM_COMB;
  const auto first = CreateChildNode<NupaLCheckBox>(*group);
  const auto second = CreateChildNode<NupaLCheckBox>(*group);
  const auto line = CreateChildNode<NupaLInputLine>(*CreateChildNode<NupaLFormGroup>(*group));
  const auto photo = CreateChildNode<NupaLFillGraphics>(*group);
  CreateChildNode(*group, NodeType::Picture);  // not a member that is stored
  first->m_fieldName = u"paid";
  first->m_Range = {3, 4};
  first->m_shape = NupaShape(tagRECT{10, 20, 30, 40});
  first->m_border.left = kThinLine;
  first->m_shadow = {8, 20};
  first->m_next = second;
  // The links cover both directions and a change of level: this one leads into the nested group,
  // which is written later, and the photo's leads back to a box already written.
  first->m_nextTab = line;
  photo->m_nextTab = first;
  Write(group, m_paragraph, NodeType::Para);

  const auto loaded = Reload(group);

  EXPECT_EQ(loaded->m_formType, L_FORM_COMB);
  ASSERT_EQ(loaded->m_list.size(), 4u);
  const auto boxes = CollectNodes<NupaLCheckBox>(*loaded);
  EXPECT_EQ(boxes[0]->m_fieldName, u"paid");
  EXPECT_EQ(boxes[0]->m_Range, first->m_Range);
  EXPECT_EQ(boxes[0]->Box(), first->Box());
  EXPECT_EQ(boxes[0]->m_border, first->m_border);
  EXPECT_EQ(boxes[0]->m_next, boxes[1]);
  EXPECT_EQ(boxes[0]->m_nextTab, FindFirstNode<NupaLInputLine>(*loaded));
  EXPECT_EQ(FindFirstNode<NupaLFillGraphics>(*loaded)->m_nextTab, boxes[0]);
  EXPECT_THAT(Xml(*boxes[0]),
              AllOf(HasSubstr("Shadow=\"(0x8, 20)\""), HasSubstr("nextObjId"), HasSubstr("<leftBorder")));
  // The second box kept its defaults, so the dump leaves out its shadow and border, but it names
  // the background regardless.
  EXPECT_THAT(Xml(*boxes[1]), AllOf(HasSubstr("Background"), Not(HasSubstr("Shadow")), Not(HasSubstr("Border"))));
  EXPECT_THAT(m_log.errors, IsEmpty());

  // Returning false keeps a child out of the loaded tree. Of the four stored members, the nested
  // group and the photo remain.
  const auto withoutCheckBoxes = [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_LCHECKBOX; };
  EXPECT_EQ(Reload(group, withoutCheckBoxes)->m_list.size(), 2u);
}

// Under a paragraph a line keeps no more than its place in the store: the paragraph's letters and runs say the rest.
// Under a form group it keeps its range and its box.
TEST_F(TableAndFormStore, ALineWritesItsRangeAndBoxUnderAFormGroupOnly) {
  struct Case {
    const char* under;
    LS_OBJID parent;
    NodeType parentType;
    bool keeps;
  };
  const Case kCases[] = {{"a paragraph", m_paragraph, NodeType::Para, false},
                         {"a form group", L_LPAddLFormGroup(m_paragraph), NodeType::FormGroup, true}};
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.under);
    const auto line = MakeNode<NupaLTextLine>();
    line->m_Range = {3, 9};
    line->m_shape = NupaShape(tagRECT{10, 20, 300, 40});
    Write(line, test.parent, test.parentType);
    ASSERT_TRUE(line->IsInStore());

    const auto loaded = Reload(line);

    // The range and box were given values other than the defaults, so under a paragraph the
    // comparison must come out unequal.
    EXPECT_EQ(loaded->m_Range == line->m_Range, test.keeps);
    EXPECT_EQ(loaded->Box() == line->Box(), test.keeps);
  }
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(TableAndFormStore, AWrongParentIsRefused) {
  const NupaNodePtr column = CreateNupaNode(NodeType::Column);
  for (const NodeType type : {NodeType::Table, NodeType::Picture, NodeType::FormGroup, NodeType::CircleText}) {
    EXPECT_THROW(CreateNupaNode(type)->AddToStore(column), RECERR);
    EXPECT_THROW(CreateNupaNode(type)->InsertInStore(column, nullptr), RECERR);
  }
  EXPECT_THROW(Write(MakeNode<NupaLCheckBox>(), m_area, NodeType::Area), RECERR);
  // The log holds a single entry, so the eight refusals in the loop threw without logging. This
  // one came from the store call itself, which was handed an area's id where a paragraph's
  // belongs.
  EXPECT_THAT(m_log.errors, ElementsAre("8004da08 m_ownID = L_LPAddLCheckBox(parentObjId)"));
}

TEST(FormField, TurnsItsFrameAndItsLetters) {
  const ScopedNodeOwner owner;
  const auto line = MakeNode<NupaLInputLine>();
  line->m_border.bottom = kThinLine;
  line->m_letters.emplace_back().SetRect({10, 20, 30, 40});

  // The size is that of the page before the turn. The old bottom becomes the left side: 200 - 40 =
  // 160 and 200 - 20 = 180, while the old left and right, 10 and 30, become top and bottom.
  line->ChangeOrientation(L_ROT_RIGHT, {100, 200});

  EXPECT_EQ(line->m_border.left, kThinLine);
  EXPECT_EQ(line->m_letters[0].Rect(), (tagRECT{160, 10, 180, 30}));
}

TEST(FormField, FieldsAndTablesThatLinkInACircleAreFreed) {
  const int64_t before = LiveNodeCount();
  {
    const ScopedNodeOwner owner;
    const auto box = MakeNode<NupaLCheckBox>();
    const auto table = SketchTable({"A"}, {5}, {5});
    // The box links to itself and also, through the table, back to itself. The inner block has to
    // end before the second count, because the nodes are to be freed when the owner goes out of
    // scope.
    box->m_next = box;
    box->m_nextTab = table;
    table->m_nextTab = box;
  }
  EXPECT_EQ(LiveNodeCount(), before);
}

TEST_F(TableAndFormStore, SingleObjectsAreAddedInsertedAndDeleted) {
  const NupaNodePtr area = CreateNupaNode(NodeType::Area);
  const NupaNodePtr paragraph = CreateNupaNode(NodeType::Para);
  area->m_ownID = m_area;
  paragraph->m_ownID = m_paragraph;
  const std::pair<NodeType, NupaNodePtr> cases[] = {{NodeType::Table, area},
                                                    {NodeType::Picture, area},
                                                    {NodeType::FormGroup, paragraph},
                                                    {NodeType::CheckBox, paragraph},
                                                    {NodeType::CircleText, paragraph},
                                                    {NodeType::InputLine, paragraph},
                                                    {NodeType::FillGraphics, paragraph}};
  for (const auto& [type, parent] : cases) {
    SCOPED_TRACE(NodeTypeName(type));
    const NupaNodePtr last = CreateNupaNode(type);
    const NupaNodePtr first = CreateNupaNode(type);
    // Reads the ids from a freshly loaded area, so the checks see the store and not the nodes in
    // hand. Filtering by type matters, since the objects left over from earlier rounds stay on the
    // page.
    const auto inStore = [&, type = type] {
      std::vector<LS_OBJID> ids;
      for (const NupaNodePtr& node : CollectNodesOfType(*Reload(area.As<NupaLArea>()), type))
        ids.push_back(node->m_ownID);
      return ids;
    };
    last->AddToStore(parent);
    // With nullptr as the sibling the object goes to the front, so it precedes the one added
    // before it.
    first->InsertInStore(parent, nullptr);
    EXPECT_THAT(inStore(), ElementsAre(first->m_ownID, last->m_ownID));
    EXPECT_EQ(first->DeleteInStore(), RECERR::Ok);
    EXPECT_THAT(inStore(), ElementsAre(last->m_ownID));
  }
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST(FormField, ACopyTakesTheLinksAndLettersOnlyOfAFieldThatCanHoldLetters) {
  const ScopedNodeOwner owner;
  const auto group = MakeNode<NupaLFormGroup>();
  const auto box = CreateChildNode<NupaLCheckBox>(*group);
  group->m_formType = L_FORM_COMB;
  // The target lies outside the group. The copied box must keep pointing to that same node and not
  // to a clone, while the copied group loses its link.
  group->m_nextTab = box->m_nextTab = box->m_next = MakeNode<NupaLCheckBox>();
  box->m_fieldName = u"paid";
  box->m_letters.resize(2);

  const auto groupCopy = CloneNode(group).As<NupaLFormGroup>();

  const auto boxCopy = FindFirstNode<NupaLCheckBox>(*groupCopy);
  EXPECT_EQ(groupCopy->m_formType, L_FORM_COMB);
  EXPECT_FALSE(groupCopy->m_nextTab);
  EXPECT_EQ((NodeList{boxCopy->m_next, boxCopy->m_nextTab}), (NodeList{box->m_next, box->m_next}));
  EXPECT_EQ(boxCopy->m_fieldName, u"paid");
  EXPECT_EQ(boxCopy->m_letters.size(), 2u);
}

}  // namespace
