// Walks over the text elements of stored paragraphs and form groups.
#include <gmock/gmock.h>

#include "DFormat/headerfooter/detect/literator.h"
#include "dorvu/Store.h"
#include "support/LogCapture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Elements = std::vector<std::pair<L_OBJTYPE, LS_OBJID>>;

// Collects from the element the iterator stands on, not from the first, and leaves it ended so
// that its closing state can be examined.
template <class Iterator>
Elements WalkRest(Iterator& elements) {
  Elements walked;
  for (; elements.current; ++elements) walked.emplace_back(elements.currentType, elements.current);
  return walked;
}

template <class Iterator>
Elements Walk(LS_OBJID owner) {
  Iterator elements(owner);
  return WalkRest(elements);
}

class TextElementIterator : public testing::Test {
 protected:
  ~TextElementIterator() override { L_CloseDorvuStorage(m_storage); }

  LogCapture m_log;
  // Members are initialised in the order of their declaration, and each id below is made from one
  // above it, so these lines cannot change places.
  const LS_OBJID m_storage = L_NewDorvuStorage();
  const LS_OBJID m_area = L_LPGAddLArea(L_PGAddLogicalPage(L_DDAddPage(L_SAddNewLogicalDocument(m_storage), u"page")));
  const LS_OBJID m_para = L_LAAddLPara(m_area);
  const LS_OBJID m_line = L_LPAddLTextLine(m_para);
  const LS_OBJID m_checkBox = L_LPAddLCheckBox(m_para);
  const LS_OBJID m_lastLine = L_LPAddLTextLine(m_para);
  const Elements m_all{{L_OT_LTEXTLINE, m_line}, {L_OT_LCHECKBOX, m_checkBox}, {L_OT_LTEXTLINE, m_lastLine}};
};

TEST_F(TextElementIterator, WalksInStoreOrderWithTheOwnerOpenUntilItEnds) {
  // The fixture never closes m_para, so open counts are measured against this one and not against
  // zero.
  const int32_t closedCount = L_GetOpenCount(m_para);
  {
    LParaTextElementIterator elements(m_para);
    EXPECT_EQ(L_GetOpenCount(m_para), closedCount + 1);
    EXPECT_EQ(WalkRest(elements), m_all);
    EXPECT_TRUE(elements.atEnd);
    // The cursor goes as soon as the walk ends, but the owner stays open until the destructor
    // runs: the count below is still one higher.
    EXPECT_EQ(elements.handle, nullptr);
    EXPECT_EQ(elements.currentType, L_OT_NONE);
    ++elements;  // an ended walk stays ended and creates no new cursor
    EXPECT_EQ(elements.current, L_NULL_ID);
    EXPECT_EQ(elements.handle, nullptr);
    EXPECT_EQ(L_GetOpenCount(m_para), closedCount + 1);
  }
  EXPECT_EQ(L_GetOpenCount(m_para), closedCount);

  // Form groups hold form groups in turn; each level is its own walk.
  const LS_OBJID group = L_LPAddLFormGroup(m_para);
  const LS_OBJID inner = L_LFGAddLFormGroup(group);
  const LS_OBJID input = L_LFGAddLInputLine(group);
  const LS_OBJID circle = L_LFGAddLCircleText(inner);
  const LS_OBJID fill = L_LFGAddLFillGraphics(inner);
  // The circle text and the fill graphics belong to inner and do not show up here, so this walk
  // yields two pairs and not four.
  EXPECT_THAT(Walk<LFormGroupTextElementIterator>(group),
              ElementsAre(std::pair{L_OT_LFORMGROUP, inner}, std::pair{L_OT_LINPUTLINE, input}));
  EXPECT_THAT(Walk<LFormGroupTextElementIterator>(inner),
              ElementsAre(std::pair{L_OT_LCIRCLETEXT, circle}, std::pair{L_OT_LFILLGRAPHICS, fill}));
  EXPECT_EQ(Walk<LParaTextElementIterator>(m_para).back(), std::pair(L_OT_LFORMGROUP, group));
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(TextElementIterator, AWalkKeepsItsPlaceWhileOthersWalkTheSameParagraph) {
  LParaTextElementIterator elements(m_para);
  ASSERT_EQ(elements.current, m_line);
  ++elements;
  EXPECT_EQ(Walk<LParaTextElementIterator>(m_para), m_all);
  const std::vector<TypedObjId> byBuiltInCursor =
      StoreChildren(m_para, L_LPInitTextElementIterator, L_LPNextTextElement);
  EXPECT_EQ(byBuiltInCursor.size(), m_all.size());
  // One step was taken before the two other walks, so the check box and the last line remain,
  // whatever those walks did.
  EXPECT_EQ(WalkRest(elements), Elements(m_all.begin() + 1, m_all.end()));
}

TEST_F(TextElementIterator, ADestroyedWalkDeletesItsCursorAndClosesItsOwner) {
  const LS_OBJID group = L_LPAddLFormGroup(m_para);
  L_LFGAddLCheckBox(group);
  L_LFGAddLInputLine(group);
  // Copies the handle out before the throw, since the iterator is gone once the exception leaves
  // its block. A failed ASSERT returns from the lambda without throwing, and then EXPECT_THROW
  // fails as well.
  const auto throwMidWalk = [](auto& elements, L_ITERATOR& cursor) {
    cursor = elements.handle;
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(elements.current, L_NULL_ID);
    throw RECERR::Stopped;
  };
  const int32_t paraCount = L_GetOpenCount(m_para);
  const int32_t groupCount = L_GetOpenCount(group);
  L_ITERATOR paraCursor = nullptr;
  L_ITERATOR groupCursor = nullptr;
  EXPECT_THROW(
      {
        LParaTextElementIterator elements(m_para);
        throwMidWalk(elements, paraCursor);
      },
      RECERR);
  EXPECT_THROW(
      {
        LFormGroupTextElementIterator elements(group);
        throwMidWalk(elements, groupCursor);
      },
      RECERR);
  EXPECT_EQ(L_GetOpenCount(m_para), paraCount);
  EXPECT_EQ(L_GetOpenCount(group), groupCount);
  LS_OBJID next = L_NULL_ID;
  L_OBJTYPE type = L_OT_NONE;
  // A step with the saved handle must fail, which shows that the cursor was deleted in the store
  // and not just forgotten by the iterator.
  EXPECT_TRUE(Failed(L_LPNextTextElement(m_para, &next, &type, paraCursor)));
  EXPECT_TRUE(Failed(L_LFGNextTextElement(group, &next, &type, groupCursor)));
}

TEST_F(TextElementIterator, NullOwnersAndOwnersWithoutElementsGiveEmptyWalks) {
  for (const bool isPara : {true, false}) {
    SCOPED_TRACE(isPara ? "paragraph" : "form group");
    // atEnd tells the two kinds of empty walk apart. A null owner gets no cursor and leaves it
    // false; an owner without elements gets one whose first step finds nothing, which sets atEnd
    // and removes the cursor.
    const auto check = [](const literator& elements, bool hadCursor) {
      EXPECT_EQ(elements.current, L_NULL_ID);
      EXPECT_EQ(elements.handle, nullptr);
      EXPECT_EQ(elements.atEnd, hadCursor);
    };
    const LS_OBJID empty = isPara ? L_LAAddLPara(m_area) : L_LPAddLFormGroup(m_para);
    ASSERT_NE(empty, L_NULL_ID);
    const int32_t openCount = L_GetOpenCount(empty);
    if (isPara) {
      check(LParaTextElementIterator(L_NULL_ID), false);
      check(LParaTextElementIterator(empty), true);
    } else {
      check(LFormGroupTextElementIterator(L_NULL_ID), false);
      check(LFormGroupTextElementIterator(empty), true);
    }
    EXPECT_EQ(L_GetOpenCount(empty), openCount);
  }
  // The paragraph has elements, yet the base class on its own creates no cursor and so finds none.
  literator bare(m_para);
  EXPECT_EQ(WalkRest(bare), Elements{});
  EXPECT_EQ(bare.handle, nullptr);
}

TEST_F(TextElementIterator, AFailingStepEndsTheWalkAndAFailingOpenThrows) {
  LParaTextElementIterator elements(m_para);
  ASSERT_EQ(elements.current, m_line);
  // Taking the cursor away makes the next step fail.
  ASSERT_EQ(L_LPDeleteTextElementIterator(m_para, elements.handle), RECERR::Ok);
  // A failing step does not throw: it leaves the same state as a walk that reached its end.
  ++elements;
  EXPECT_EQ(elements.current, L_NULL_ID);
  EXPECT_EQ(elements.currentType, L_OT_NONE);
  EXPECT_EQ(elements.handle, nullptr);
  EXPECT_TRUE(elements.atEnd);

  // The first iterator still holds the paragraph open and is part of this count. The failed
  // construction must undo its own opening, as no destructor runs for an object whose constructor
  // throws.
  const int32_t openCount = L_GetOpenCount(m_para);
  // The braces are needed: with parentheses this statement would declare a variable named m_para.
  EXPECT_THROW(LFormGroupTextElementIterator{m_para}, RECERR);  // a paragraph is no form group
  EXPECT_EQ(L_GetOpenCount(m_para), openCount);
  m_log.errors.clear();
}

}  // namespace
