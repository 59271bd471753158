/*
 * Tests the object tree of a storage: how ids are given out, who owns whom, what a deletion or a
 * move takes along, and how list cursors, open counts and reference counters react. Most tests
 * build on the fixture's page, change the tree and then walk a list or read a parent to see the
 * result. A move takes two calls, a Save that marks the object and an InsertThis that places it.
 * Further tests cover page order, image loading and several threads on one area.
 */
#include <thread>

#include "StorePage.h"

namespace from_store {
namespace {

using Structure = PageTest;

TEST_F(Structure, IdsNameTheStorageAndPageAndAreNeverReused) {
  // Objects of the storage itself have page id 0; pages count from 1, and local ids start at 1
  // within each.
  EXPECT_EQ(storage, (LS_OBJID{storage.sectionId, 0, 1}));
  EXPECT_EQ(page, (LS_OBJID{storage.sectionId, 1, 1}));
  const LS_OBJID first = L_LAAddLPara(area);
  EXPECT_EQ(first.pageId, page.pageId);
  EXPECT_OK(L_LPDeleteLPara(first));
  EXPECT_GT(L_LAAddLPara(area), first);

  const LS_OBJID second = L_DDAddPage(document, nullptr);
  EXPECT_OK(L_DDDeletePage(document, second));
  EXPECT_GT(L_DDAddPage(document, nullptr), second);
}

// A page that lost most of its objects goes on with higher ids: the new objects are found, walked and deleted as any.
TEST_F(Structure, NewObjectsOfAPageThatLostMostOfItsOthersAreLikeAny) {
  Ids first;
  for (int i = 0; i < 300; ++i) first.push_back(L_LAAddLPara(area));
  // The bound spares the last paragraph, so 299 of 300 go. With 300 new ones the area then holds
  // 301, the survivor first.
  for (size_t i = 0; i + 1 < first.size(); ++i) EXPECT_OK(L_LPDeleteLPara(first[i]));
  Ids expected{first.back()};
  for (int i = 0; i < 300; ++i) expected.push_back(L_LAAddLPara(area));
  EXPECT_EQ(InArea(area), expected);
  EXPECT_OK(L_LPDeleteLPara(expected[1]));
  EXPECT_EQ(L_GetObjType(expected[1]), L_OT_NONE);
  EXPECT_EQ(L_GetObjType(expected[2]), L_OT_LPARA);
  EXPECT_OK(L_LADeleteLArea(area));
  for (const LS_OBJID id : expected) EXPECT_EQ(L_GetObjType(id), L_OT_NONE);
}

TEST_F(Structure, CallsOnDeadOrForeignIdsFailHarmlessly) {
  const LS_OBJID paragraph = L_LAAddLPara(area);
  EXPECT_OK(L_LADeleteLArea(area));
  // Three kinds of bad id: null, an area already deleted, and a live object of another type.
  for (const LS_OBJID id : {L_NULL_ID, area, logical}) {
    // The 7 is a marker: a getter that fails must leave the caller's variable as it was.
    uint32_t flags = 7;
    for (const RECERR result :
         {L_LAOpenLArea(id), L_LAGetFlags(id, &flags), L_LASetFlags(id, 1), L_LADeleteLArea(id)}) {
      EXPECT_TRUE(Failed(result));
      EXPECT_FALSE(IsFormatterError(result));
    }
    EXPECT_EQ(flags, 7u);
    EXPECT_EQ(L_LAAddLPara(id), L_NULL_ID);
    // Calls that return an id have no room for a code, so the reason is read from L_GetLastError.
    EXPECT_EQ(L_GetLastError(), RECERR::InvalidObject);
  }
  EXPECT_EQ(L_GetObjType(paragraph), L_OT_NONE);
  // Closing a deleted area still succeeds, unlike the calls in the loop above.
  EXPECT_OK(L_LACloseLArea(area));

  // Starting from a real id shows that the call writes the null id. A dead area counts as a list
  // at its end, while an object of the wrong type is an error, yet both clear the id.
  LS_OBJID next = page;
  EXPECT_OK(L_LANextLParlikeId(area, &next, nullptr));
  EXPECT_EQ(next, L_NULL_ID);
  next = page;
  EXPECT_TRUE(Failed(L_LANextLParlikeId(logical, &next, nullptr)));
  EXPECT_EQ(next, L_NULL_ID);
}

TEST_F(Structure, OpensAreCountedButGateNothing) {
  EXPECT_OK(L_LAOpenLArea(area));
  // A new object starts with one open, so this is the second. Three closes then bring the count to
  // 0 and not below, and the area can still be changed.
  EXPECT_EQ(L_GetOpenCount(area), 2);
  for (int i = 0; i < 3; ++i) EXPECT_OK(L_LACloseLArea(area));
  EXPECT_EQ(L_GetOpenCount(area), 0);
  EXPECT_OK(L_LASetFlags(area, 5));
  EXPECT_EQ(Read(L_LAGetFlags, area), 5u);

  const LS_OBJID inserted = L_LAInsertLPara(area, L_NULL_ID);
  EXPECT_EQ(L_GetOpenCount(inserted), 1);
  EXPECT_OK(L_LPDeleteLPara(inserted));
  EXPECT_EQ(L_GetOpenCount(L_LTMergeLCells(AddTable(1, 2), {0, 0}, {0, 1})), 1);
}

TEST_F(Structure, AGroupOwnsItsSubgroupsAndOnlyRefersToContent) {
  const LS_OBJID group = AddGroup();
  const LS_OBJID paragraph = L_LAAddLPara(area);
  const LS_OBJID picture = L_LAAddLPic(area);
  EXPECT_OK(L_LGAddLParaId(group, paragraph));
  const LS_OBJID subgroup = L_LGAddLGroup(group);
  // The null id as the place means the front of the list, so the picture comes before the
  // paragraph that was added earlier.
  EXPECT_OK(L_LGInsertLPictureId(group, L_NULL_ID, picture));
  // Adding a member again neither doubles nor moves it.
  EXPECT_OK(L_LGAddLParaId(group, paragraph));
  EXPECT_THAT(InGroup(group), ElementsAre(picture, paragraph, subgroup));
  EXPECT_EQ(Read(L_LOGetParentId, paragraph), area);
  EXPECT_EQ(Read(L_LOGetParentId, storage), L_NULL_ID);

  EXPECT_OK(L_LPIDeleteLPicture(picture));
  EXPECT_THAT(InGroup(group), ElementsAre(paragraph, subgroup));
  // The subgroup dies with its group because the group owns it; the paragraph was only linked and
  // stays in its area.
  EXPECT_OK(L_LGDeleteLGroup(group));
  EXPECT_FALSE(L_IsValidObj(subgroup));
  EXPECT_THAT(InArea(area), ElementsAre(paragraph));
}

TEST_F(Structure, DeletingCascadesButLeavesLettersAndEmptiedContainers) {
  const LS_OBJID paragraph = AddParagraph(u"text");
  const LS_OBJID line = L_LPAddLTextLine(paragraph);
  const LS_OBJID group = AddGroup();
  EXPECT_OK(L_LGAddLParaId(group, paragraph));
  EXPECT_OK(L_LADeleteLArea(area));
  EXPECT_FALSE(L_IsValidObj(line));
  // The group has lost its only member but is still there, or the walk could not be started. The
  // four letters belong to the physical page and outlive the paragraph.
  EXPECT_THAT(InGroup(group), IsEmpty());
  EXPECT_EQ(Read(L_PPGGetNumberOfLetters, physical), 4);
}

TEST_F(Structure, ANewLayerReplacesTheOldAndItsLinksInTheDocument) {
  const LS_OBJID article = L_LPGAddLArticle(logical);
  EXPECT_OK(L_DDInsertLArticle(document, L_NULL_ID, article));
  EXPECT_EQ(Read(L_LOGetParentId, article), logical);

  // The old layer goes with all it holds, so `logical` and `area` are dead from here on, and so is
  // the article that the document listed.
  const LS_OBJID replacement = L_PGAddLogicalPage(page);
  EXPECT_EQ(Read(L_PGGetLogicalPage, page), replacement);
  EXPECT_FALSE(L_IsValidObj(area));
  EXPECT_THAT(Members(document, L_DDInitLArticleIterator, L_DDNextLArticleId), IsEmpty());

  const LS_OBJID zone = L_PPGAddPZone(physical);
  const LS_OBJID newPhysical = L_PGAddEmptyPhysicalPage(page);
  EXPECT_EQ(Read(L_PGGetPhysicalPage, page), newPhysical);
  EXPECT_FALSE(L_IsValidObj(physical));
  EXPECT_FALSE(L_IsValidObj(zone));
}

TEST_F(Structure, AMoveKeepsIdsChildrenAndLinks) {
  const LS_OBJID first = L_LAAddLPara(area);
  const LS_OBJID second = L_LAAddLPara(area);
  const LS_OBJID line = L_LPAddLTextLine(first);
  const LS_OBJID group = AddGroup();
  EXPECT_OK(L_LGAddLParaId(group, first));

  // Save alone changes nothing in the list; the object leaves its place only when it is inserted.
  EXPECT_OK(L_LPSave(first));
  EXPECT_THAT(InArea(area), ElementsAre(first, second));
  // The second argument is the member to go behind, so the order turns from first, second to
  // second, first.
  EXPECT_OK(L_LAInsertThisLPara(area, second));
  EXPECT_THAT(InArea(area), ElementsAre(second, first));

  const LS_OBJID other = L_LPGAddLArea(logical);
  EXPECT_OK(L_LPSave(first));
  EXPECT_OK(L_LAInsertThisLPara(other, L_NULL_ID));
  EXPECT_THAT(InArea(area), ElementsAre(second));
  EXPECT_EQ(Read(L_LOGetParentId, first), other);
  EXPECT_EQ(Read(L_LOGetParentId, line), first);
  EXPECT_THAT(InGroup(group), ElementsAre(first));
}

TEST_F(Structure, ARefusedMoveLeavesTheObjectWhereItWas) {
  const LS_OBJID group = AddGroup();
  const LS_OBJID subgroup = L_LGAddLGroup(group);
  EXPECT_OK(L_LGSave(group));
  // The subgroup lies inside the saved group, so this move would make the group its own
  // descendant.
  EXPECT_TRUE(Failed(L_LGInsertThisLGroup(subgroup, L_NULL_ID)));
  EXPECT_THAT(InGroup(group), ElementsAre(subgroup));

  const LS_OBJID paragraph = L_LAAddLPara(area);
  const LS_OBJID other = L_LPGAddLArea(logical);
  const LS_OBJID onAnotherPage = L_LPGAddLArea(L_PGAddLogicalPage(L_DDAddPage(document, nullptr)));
  EXPECT_OK(L_LPSave(paragraph));
  // The group is not a member of the target area, so it cannot mark a place there.
  EXPECT_TRUE(Failed(L_LAInsertThisLPara(other, group)));
  EXPECT_TRUE(Failed(L_LAInsertThisLPara(onAnotherPage, L_NULL_ID)));
  // The saved object belongs to the thread that called Save, so another thread has nothing to
  // insert. The join has to come before the check of the list.
  std::thread([&] { EXPECT_TRUE(Failed(L_LAInsertThisLPara(other, L_NULL_ID))); }).join();
  EXPECT_THAT(InArea(area), ElementsAre(paragraph));
}

TEST_F(Structure, AnExtraFramePutFirstAndAFramePutBehindOneAreExtra) {
  const LS_OBJID first = L_LPGAddExtraLFramed(logical);
  const LS_OBJID second = L_LPGAddExtraLFramed(logical);
  EXPECT_OK(L_LFRSave(second));
  EXPECT_OK(L_LPGInsertThisLFramed(logical, L_NULL_ID));
  EXPECT_THAT(Members(logical, L_LPGInitExtraLFramedIterator, L_LPGNextExtraLFramedId), ElementsAre(second, first));

  const LS_OBJID flowing = L_LPGAddLFramed(logical);
  EXPECT_OK(L_LFRSave(flowing));
  // The neighbour decides the kind: behind an extra frame the flowing one becomes extra, and
  // below, an extra one put behind the area joins the area's list.
  EXPECT_OK(L_LPGInsertThisLFramed(logical, second));
  EXPECT_THAT(Members(logical, L_LPGInitExtraLFramedIterator, L_LPGNextExtraLFramedId),
              ElementsAre(second, flowing, first));
  EXPECT_OK(L_LFRSave(first));
  EXPECT_OK(L_LPGInsertThisLFramed(logical, area));
  EXPECT_THAT(Members(logical, L_LPGInitArealikeIterator, L_LPGNextArealikeId), ElementsAre(area, first));
}

TEST_F(Structure, TheCursorSurvivesDeletions) {
  const Ids all{L_LAAddLPara(area), L_LAAddLPara(area), L_LAAddLPara(area), L_LAAddLPara(area)};
  EXPECT_THAT(Members(area, L_LAInitLParlikeIterator, L_LANextLParlikeId, true),
              ElementsAre(all[3], all[2], all[1], all[0]));

  const auto step = [&](LS_OBJID* id) { return L_LANextLParlikeId(area, id, nullptr, nullptr); };
  EXPECT_OK(L_LAInitLParlikeIterator(area, nullptr));
  LS_OBJID given;
  EXPECT_OK(step(&given));
  EXPECT_OK(L_LPDeleteLPara(given));
  // Both the member just given and the one due next are gone, so the cursor has to move on to the
  // third.
  EXPECT_OK(L_LPDeleteLPara(all[1]));
  EXPECT_OK(step(&given));
  EXPECT_EQ(given, all[2]);
  EXPECT_OK(L_LPSave(given));
  // Moving the current member to another area must not drag the cursor along: the walk goes on in
  // the old list with the fourth.
  EXPECT_OK(L_LAInsertThisLPara(L_LPGAddLArea(logical), L_NULL_ID));
  EXPECT_THAT(Rest(step), ElementsAre(all[3]));
  EXPECT_THAT(InArea(area), ElementsAre(all[3]));

  // The list's own cursor is the only one.
  const auto stray = reinterpret_cast<L_ITERATOR>(&given);
  EXPECT_TRUE(Failed(L_LANextLParlikeId(area, &given, nullptr, stray)));
}

TEST_F(Structure, PagesAreReorderedUnderTheirIdsAndTheVirtualPageStaysOut) {
  const LS_OBJID last = L_DDAddPage(document, u"last");
  const LS_OBJID front = L_DDInsertPage(document, L_NULL_ID, u"front");
  const LS_OBJID hidden = L_SAddNewVirtualPage(storage, u"virtual");
  // This swaps the two pages: front, page, last becomes last, page, front. The next call moves
  // `last` behind `page`.
  EXPECT_OK(L_DDChangePageOrder(document, front, last));
  EXPECT_THAT(PagesOf(document), ElementsAre(last, page, front));
  EXPECT_OK(L_DDMovePageAfter(document, last, page));
  EXPECT_THAT(PagesOf(document), ElementsAre(page, last, front));
  EXPECT_TRUE(Failed(L_DDDeletePage(document, hidden)));
  // A storage takes one logical document, and the fixture has already added it.
  EXPECT_EQ(L_SAddNewLogicalDocument(storage), L_NULL_ID);

  const auto pages = Read(L_DDGetIDoc, document)->PageList();
  EXPECT_EQ(pages->Count(), 3);
  EXPECT_EQ(pages->PageAt(3), nullptr);
  // Positions count from 0, so 1 is `last`, and a state set through the list's page is seen under
  // the page's id.
  EXPECT_OK(L_PGSetPageState(pages->PageAt(1)->Id(), L_PS_FORMATTED));
  EXPECT_EQ(Read(L_PGGetPageState, last), L_PS_FORMATTED);
}

TEST_F(Structure, AWalkGivesTheMemberItWasAtAfterASwap) {
  const LS_OBJID second = L_DDAddPage(document, u"second");
  const LS_OBJID third = L_DDAddPage(document, u"third");
  EXPECT_OK(L_DDInitPageIterator(document));
  LS_OBJID given;
  EXPECT_OK(L_DDNextPage(document, &given));
  EXPECT_EQ(given, page);
  // The order is now page, third, second. The cursor holds on to the second page and not to a
  // position, so the third is not given.
  EXPECT_OK(L_DDChangePageOrder(document, second, third));
  // The second page was to come next, and it is now the last.
  EXPECT_THAT(Rest([&](LS_OBJID* id) { return L_DDNextPage(document, id); }), ElementsAre(second));
}

TEST_F(Structure, TheCrossRefCounterFollowsItsReferences) {
  const LS_OBJID source = L_LAAddLPara(area);
  const LS_OBJID target = L_LAAddLPara(area);
  const Ids references{L_LPAddLCrossRef(source), L_LPAddLCrossRef(source)};
  for (const LS_OBJID reference : references) EXPECT_OK(L_LCRSetObjectId(reference, target));
  EXPECT_EQ(Read(L_LPGetCrossRefCounter, target), 2);
  // Pointing a reference elsewhere takes it out of the old target's counter, 2 to 1. Deleting the
  // source deletes its other reference, 1 to 0.
  EXPECT_OK(L_LCRSetObjectId(references[0], source));
  EXPECT_EQ(Read(L_LPGetCrossRefCounter, target), 1);
  EXPECT_OK(L_LPDeleteLPara(source));
  EXPECT_EQ(Read(L_LPGetCrossRefCounter, target), 0);
}

// A reference may point into another storage: closing that one takes the reference out of its target's counter.
TEST_F(Structure, ClosingAStorageTakesItsReferencesOutOfOthers) {
  const LS_OBJID target = L_LAAddLPara(area);
  {
    // The end of this block closes the second storage through the destructor of Page.
    Page other;
    EXPECT_OK(L_LCRSetObjectId(L_LPAddLCrossRef(other.AddParagraph(u"see")), target));
    EXPECT_EQ(Read(L_LPGetCrossRefCounter, target), 1);
  }
  EXPECT_EQ(Read(L_LPGetCrossRefCounter, target), 0);
}

TEST_F(Structure, AKernelPageIsLoadedOnceAndOnlyIfThereIsALoader) {
  const LS_OBJID image = L_PPGAddPImage(physical);
  EXPECT_OK(L_PISetFileImage(image, u"scan.png", 2));
  CPage* kernelPage = nullptr;
  // The loader is set for no storage in particular, so the old one is kept and put back at the
  // end; the one below refers to a local variable.
  const L_IMAGELOADER old = L_SetImageLoader(nullptr);
  EXPECT_EQ(L_PIGetHImg(image, &kernelPage), RECERR::NoImage);

  int loads = 0;
  L_SetImageLoader([&](const char16_t*, int32_t) {
    ++loads;
    // The aliasing constructor makes a pointer that owns nothing, so nothing is deleted. The
    // address of `loads` merely stands for a page that is not null.
    return std::shared_ptr<CPage>(std::shared_ptr<void>(), reinterpret_cast<CPage*>(&loads));
  });
  EXPECT_EQ(Read(L_PIGetHImg, image), Read(L_PIGetOCRHImg, image));
  EXPECT_EQ(loads, 1);
  L_SetImageLoader(old);
}

TEST_F(Structure, ThreadsShareOneArea) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < kEach; ++k) {
        // Each thread saves and inserts its own paragraph. Were the saved object shared, one
        // thread could move the paragraph of another.
        EXPECT_OK(L_LPSave(L_LAAddLPara(area)));
        EXPECT_OK(L_LAInsertThisLPara(area, L_NULL_ID));
      }
    });
  }
  // All threads must be done before the list is counted: 4 times 500 makes 2000 paragraphs.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(InArea(area).size(), size_t{kThreads * kEach});
}

}  // namespace
}  // namespace from_store
