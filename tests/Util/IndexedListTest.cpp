/*
 * Pins down how IndexedList treats repeated keys. The index keeps one entry per key, so an element
 * can stay in the list with no entry. The tests change small int lists and compare order and
 * lookups.
 */
#include <gmock/gmock.h>

#include "Util/IndexedList.h"

namespace {

using testing::ElementsAre;

TEST(IndexedList, KeepsInsertionOrderAndIndexesTheFirstCopy) {
  IndexedList<int> list{7, 3, 7};
  EXPECT_EQ(list.InsertUnique(7), list.begin());
  list.InsertUnique(1);
  EXPECT_THAT(list, ElementsAre(7, 3, 7, 1));

  list.MoveToFront(1);
  list.MoveToFront(9);
  EXPECT_THAT(list, ElementsAre(9, 1, 7, 3, 7));
}

TEST(IndexedList, ErasingACopyTakesTheKeysEntryAndAnUnindexedElementStays) {
  IndexedList<int> list{7, 3, 7};
  EXPECT_EQ(list.Erase(std::prev(list.end())), list.end());
  EXPECT_THAT(list, ElementsAre(7, 3));
  EXPECT_FALSE(list.Contains(7));

  // Erasing the last 7 took the only entry of that key, so erasing the first 7 finds none and
  // changes nothing.
  EXPECT_EQ(list.Erase(list.begin()), list.end());
  EXPECT_THAT(list, ElementsAre(7, 3));
  EXPECT_EQ(list.Erase(std::next(list.begin())), list.end());
  EXPECT_THAT(list, ElementsAre(7));
  EXPECT_EQ(list.EraseKey(7), list.end());
  EXPECT_THAT(list, ElementsAre(7));
}

TEST(IndexedList, ReindexFollowsAChangedKeyUnlessItIsTaken) {
  IndexedList<int> list{1, 2};
  list.front() = 5;
  list.Reindex(list.begin());
  EXPECT_FALSE(list.Contains(1));
  EXPECT_EQ(list.Find(5), list.begin());

  // 2 is taken by the second element, so the first loses its entry for 5 and gets no new one.
  list.front() = 2;
  list.Reindex(list.begin());
  EXPECT_FALSE(list.Contains(5));
  EXPECT_EQ(list.Find(2), std::next(list.begin()));
}

TEST(IndexedList, ACopyHasAnIndexOfItsOwn) {
  const IndexedList<int> source{1, 2};
  IndexedList<int> copy;
  copy = source;
  copy.EraseKey(1);
  EXPECT_THAT(copy, ElementsAre(2));
  EXPECT_THAT(source, ElementsAre(1, 2));
}

}  // namespace
