/*
 * Checks the logical view of a page: collecting the members of articles and groups, walking up to
 * an ancestor, regrouping, making header and footer articles, and removing objects. Tests write a
 * tree as a string that Build turns into store objects, with a group's type before its brackets
 * and a letter for each member, and compare the result through Outline in the same notation.
 * Several tests also pin down what stays open, or stays in the work list, when a step fails
 * half-way.
 */
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CPageInfo.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/CreateGroupArticle.h"
#include "DFormat/structure/MoveObject.h"
#include "DFormat/structure/ParPicTables.h"
#include "DFormat/structure/RemoveFromArticleView.h"
#include "DFormat/structure/SetParentGroup.h"
#include "StructurePage.h"
#include "Util/DFTrace.h"
#include "morvat/QMVFormatterMgr.h"
#include "support/LogCapture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct ArticleView : StructurePage {
  IndexedObjIdPairList Pairs(std::string_view names) {
    IndexedObjIdPairList pairs;
    for (const char name : names) pairs.PushBack({ids.at(name), groups.at(name)});
    return pairs;
  }

  std::string Names(const ObjIdPairList& pairs) const {
    std::string names;
    for (const auto& [member, group] : pairs) {
      names += Outline(member);
      EXPECT_EQ(group, groups.at(names.back()));
    }
    return names;
  }

  std::map<LS_OBJID, LS_OBJID> newParents;
};

TEST_F(ArticleView, CollectsOwnGroupsDepthFirstAndInnerArticlesAfterThem) {
  Build("4[a 17[P T] b]");
  // Build fills whichever article the member names, so it is turned to the inner article for c and
  // back for the rest. The inner article is thus added before the group with d and e, yet c comes
  // out last.
  const LS_OBJID outer = std::exchange(article, L_LARTAddLArticle(article));
  Build("4[c]");
  article = outer;
  Build("17[d 4[e]]");

  ObjIdPairList all;
  GetParPicTablesFromArticle(article, all);
  EXPECT_EQ(Names(all), "aPTbdec");
  // The list is appended to and not cleared, so P and T appear twice.
  GetParPicTablesFromGroup(groups['P'], all);
  EXPECT_EQ(Names(all), "aPTbdecPT");

  ObjIdPairList body;
  GetParPicTablesFromArticle(article, L_GT_BODY, body);
  // Left out are P and T, which lie in a 17 group inside the body, and e, whose 4 group lies
  // inside a 17 group. The c from the inner article is kept.
  EXPECT_EQ(Names(body), "abc");
  // Each walk opens the article twice and closes it once, on the fixture's own opening.
  EXPECT_EQ(L_GetOpenCount(article), 3);
}

TEST_F(ArticleView, WalksUpEndAtTheRoot) {
  Build("4[17[12[T]] a]");
  const LS_OBJID inCell = L_LCAddLPara(L_LTMergeLCells(ids['T'], {0, 0}, {0, 0}));
  const LogCapture log;

  EXPECT_EQ(FindAncestorOfType(inCell, L_OT_LAREA), area);
  EXPECT_EQ(FindAreaMember(inCell), ids['T']);
  // The walk starts at the parent, so an area is not its own ancestor, and running out of parents
  // is an error.
  EXPECT_THROW(FindAncestorOfType(area, L_OT_LAREA), RECERR);

  EXPECT_EQ(FindTopLevelObject(inCell), area);
  EXPECT_EQ(FindTopLevelObject(logical), L_NULL_ID);
  EXPECT_THROW(FindTopLevelObject(physical), RECERR);

  const AreaGroup found = FindAreaGroup(groups['T']);
  EXPECT_EQ(Outline(found.id), "17[12[T]]");
  EXPECT_EQ(found.parent, groups['a']);
  EXPECT_THROW(FindAreaGroup(groups['a']), RECERR);
}

TEST_F(ArticleView, GivesTheListedObjectsAParentOfTheWantedType) {
  // 5 is wanted, 18 replaceable and 15 preserved.
  const struct {
    const char* before;
    const char* listed;
    const char* after;
  } kCases[] = {
      {"5[a b]", "a", "5[a b]"},
      {"18[a P T]", "aPT", "5[a P T]"},
      {"15[a b]", "ab", "15[5[a b]]"},
      {"17[a b]", "ab", "5[17[a b]]"},
      {"18[17[a] 17[b]]", "ab", "5[17[a] 17[b]]"},
      {"18[17[a] 17[b]]", "b", "18[17[a]] 5[17[b]]"},
      {"18[a b c d e]", "bce", "18[a] 5[b c] 18[d] 5[e]"},
      {"18[a b c d e]", "db", "18[a] 5[b] 18[c] 5[d] 18[e]"},
      {"4[18[a b]]", "a", "4[5[a] 18[b]]"},
      {"17[a b]", "abab", "5[17[a b]]"},
  };
  // A replaceable group whose members are all listed changes type, one listed in part is split, a
  // preserved one gets the new group inside it, and a 17 group is wrapped from outside. For "bce"
  // the runs b c and e get a 5 group each, and d stays in an 18 group between them. Order and
  // repeats in the list make no difference, as "db" and "abab" show.
  for (const auto& [before, listed, after] : kCases) {
    SCOPED_TRACE(std::string(before) + " with " + listed);
    const LogCapture log;
    article = L_LPGAddLArticle(logical);
    Build(before);
    IndexedObjIdPairList work = Pairs(listed);
    SetParentGroup(work, L_GT_HEADER, {L_GT_PAGE_HEADER}, {L_GT_DOC_HEADER}, newParents);
    EXPECT_EQ(Outline(article), after);
    EXPECT_TRUE(work.empty());
    EXPECT_THAT(log.errors, testing::IsEmpty());
  }
}

TEST_F(ArticleView, PreservingEveryTypeWrapsWhereTheObjectsAre) {
  Build("4[17[a b c]]");
  IndexedObjIdPairList work = Pairs("b");
  SetParentGroup_Veduzurodi(work, L_GT_HEADER, {}, newParents);

  EXPECT_EQ(Outline(article), "4[17[a] 17[5[b]] 17[c]]");
  // Checked before the lookups below, since operator[] on a map adds an entry for a missing key.
  // The three keys are b, the 5 group around it, and c; a has no entry.
  EXPECT_EQ(newParents.size(), 3u);
  EXPECT_EQ(Outline(newParents[ids['c']]), "17[c]");
  EXPECT_EQ(Outline(newParents[newParents[ids['b']]]), "17[5[b]]");
}

TEST_F(ArticleView, AGroupListedWithItsChildrenIsWrappedOnce) {
  Build("4[17[a b]]");
  IndexedObjIdPairList work = Pairs("ab");
  work.InsertUnique({groups['a'], from_store::Read(L_LOGetParentId, groups['a'])});
  const LogCapture log;
  SetParentGroup_Veduzurodi(work, L_GT_HEADER, {}, newParents);

  EXPECT_EQ(Outline(article), "4[17[5[a b]]]");
  EXPECT_EQ(Outline(newParents[groups['a']]), "17[5[a b]]");
  EXPECT_THAT(log.errors, testing::Contains(HasSubstr("The Object can't found in Parent's child list")));
}

TEST_F(ArticleView, RegroupingPassesOverWrongPairsAndStopsAtAStoreFailure) {
  Build("18[a] 18[b] 18[c]");
  // The pair for b is sound and is carried out. The last pair is sound too but comes after the
  // store failure, so a keeps its 18 group and two of the five pairs stay in the list.
  IndexedObjIdPairList work{
      {ids['a'], area}, {ids['a'], groups['c']}, {ids['b'], groups['b']}, {ids['a'], article}, {ids['a'], groups['a']}};
  const LogCapture log;
  SetParentGroup(work, L_GT_HEADER, {L_GT_PAGE_HEADER}, {}, newParents);

  EXPECT_EQ(Outline(article), "18[a] 5[b] 18[c]");
  EXPECT_EQ(work.size(), 2u);
  EXPECT_THAT(log.errors, testing::IsSupersetOf({
                              HasSubstr("WARNING: Internal Error - Unable to set the parent group's type"),
                              HasSubstr("WARNING: Internal Error - The Object can't found in Parent's child list"),
                              HasSubstr("CDocFormatter::SetParentGroup calling : L_LGGetType( it->first"),
                              HasSubstr("WARNING: Dorvu Error - Unable to set the parent group's type"),
                          }));
}

TEST_F(ArticleView, AHandledStoreFailureStaysTheLastStoreResult) {
  Build("17[a]");
  // The article is given where the paragraph's group belongs. The function handles the failure
  // itself and runs to its end, so a caller sees it in the last store result and not as an
  // exception.
  IndexedObjIdPairList work{{ids['a'], article}};
  const LogCapture log;
  SetParentGroup_Veduzurodi(work, L_GT_HEADER, {}, newParents);

  EXPECT_THAT(log.texts, testing::Contains("CDocFormatter::SetParentGroup_Veduzurodi : End"));
  EXPECT_NE(LastStoreResult(), RECERR::Ok);
  EXPECT_EQ(LastStoreResult(), LastDFError());
}

// A walk that fails on a group it reaches leaves open what it had opened on the way, and so does the removal that
// walks a header's article: the caller ends on the failure.
TEST_F(ArticleView, AFailedCollectionLeavesWhatItOpenedOpen) {
  // An optional, so that the formatter can be destroyed before the manager for the storage is
  // released at the end.
  std::optional<CDocFormatter> formatter;
  formatter.emplace(storage, L_NULL_ID, 0);
  struct Case {
    const char* walk;
    std::function<void(LS_OBJID article, LS_OBJID outer)> run;
    int articleOpens;  // left by the walk
  };
  const Case cases[] = {
      {"article",
       [](LS_OBJID walked, LS_OBJID) {
         ObjIdPairList list;
         GetParPicTablesFromArticle(walked, list);
       },
       2},
      {"group",
       [](LS_OBJID, LS_OBJID outer) {
         ObjIdPairList list;
         GetParPicTablesFromGroup(outer, list);
       },
       0},
      {"removal",
       [&](LS_OBJID walked, LS_OBJID) { RemoveDocHeaderFooter(*formatter, walked, physical, EmptiedArticle::Delete); },
       1},
  };
  for (const Case& test : cases) {
    article = L_LPGAddLArticle(logical);
    // Adding leaves the article open, so it is closed here; the count checked afterwards is then
    // what the walk alone left.
    L_LARTCloseLArticle(article);
    Build("4[17[a]]");
    // The walk of the outer group logs its start first and that of the inner group second, hence
    // the 2 given to the hook below.
    const LS_OBJID inner = groups['a'];
    const LS_OBJID outer = from_store::Read(L_LOGetParentId, inner);
    // The inner group goes just before its walk opens it.
    const OnRecord failure(
        "GetParPicTablesFromGroup : Start", [&] { L_LGDeleteLGroup(inner); }, 2);
    EXPECT_THROW(test.run(article, outer), RECERR) << test.walk;
    EXPECT_EQ(L_GetOpenCount(article), test.articleOpens) << test.walk;
    EXPECT_EQ(L_GetOpenCount(outer), 1) << test.walk;
  }
  formatter.reset();
  QMVFormatterMgr::ReleaseFormatterMgr(storage);
}

// A new article that fails half-way keeps the article, its group and the area group open.
TEST_F(ArticleView, AFailedNewArticleLeavesItsObjectsOpen) {
  Build("17[a P]");
  DFParaInfoMap paras;
  paras.PushBack({.id = ids['P']});  // a picture, which an area group cannot list as a paragraph
  const LogCapture log;
  EXPECT_THROW(CreateGroupArticle(paras, logical, article, L_GT_DOC_HEADER), RECERR);
  const std::vector<TypedObjId> added = StoreChildren(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
  ASSERT_EQ(added.size(), 2u);
  const LS_OBJID headerGroup = added.back().id;
  EXPECT_EQ(L_GetOpenCount(article), 1);  // the fixture's: a given article is not opened again
  EXPECT_EQ(L_GetOpenCount(headerGroup), 1);
  const std::vector<TypedObjId> areaGroups =
      StoreChildren(headerGroup, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
  ASSERT_EQ(areaGroups.size(), 1u);
  EXPECT_EQ(L_GetOpenCount(areaGroups.front().id), 1);
}

// The paragraphs before one that has no area are listed when it fails.
TEST_F(ArticleView, ANewArticleKeepsTheParagraphsBeforeOneThatFails) {
  Build("17[a b]");
  DFParaInfoMap paras;
  for (const char name : {'a', 'b'}) paras.PushBack({.id = ids[name]});
  L_LPDeleteLPara(ids['b']);
  const LogCapture log;
  EXPECT_THROW(CreateGroupArticle(paras, logical, article, L_GT_DOC_HEADER), RECERR);
  const std::vector<TypedObjId> added = StoreChildren(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
  ASSERT_EQ(added.size(), 2u);
  const std::vector<TypedObjId> areaGroups =
      StoreChildren(added.back().id, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
  ASSERT_EQ(areaGroups.size(), 1u);
  EXPECT_EQ(Joined(StoreChildren(areaGroups.front().id, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId)), "a");
}

// Regrouping that fails on a move keeps the article it opened and the group it inserted open.
TEST_F(ArticleView, AFailedRegroupingLeavesWhatItOpenedOpen) {
  Build("17[a]");
  const LS_OBJID group = groups['a'];
  // Closed so that the one opening counted at the end is the regrouping's own.
  L_LARTCloseLArticle(article);
  IndexedObjIdPairList work{{group, article}};
  const LogCapture log;
  const OnRecord failure("CDocFormatter::MoveObject : Start", [&] { L_LGDeleteLGroup(group); });
  SetParentGroup(work, L_GT_HEADER, {}, {}, newParents);
  EXPECT_THAT(log.errors, testing::Contains(HasSubstr("WARNING: Dorvu Error - Unable to set the parent group's type")));
  const std::vector<TypedObjId> children = StoreChildren(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
  // The original group was deleted by the hook, so the one child left is the group put in to wrap
  // it.
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(L_GetOpenCount(children.front().id), 1);
  EXPECT_EQ(L_GetOpenCount(article), 1);
}

TEST_F(ArticleView, ANewArticleHasAnAreaGroupForEachStretchOfOneArea) {
  Build("17[a b c d]");
  // Moves c to another area, so that a, b and d share one area with c between them. A new area
  // group starts at each change of area: d does not rejoin a and b.
  MoveObject(area, L_LPGAddLArea(logical), L_NULL_ID, ids['c']);
  DFParaInfoMap paras;
  EXPECT_EQ(CreateGroupArticle(paras, logical, article, L_GT_DOC_HEADER), L_NULL_ID);
  for (const char name : {'a', 'b', 'c', 'd'}) paras.PushBack({.id = ids[name]});

  const LS_OBJID made = CreateGroupArticle(paras, logical, L_NULL_ID, L_GT_DOC_HEADER);
  EXPECT_EQ(Outline(made), "15[17[a b] 17[c] 17[d]]");
  EXPECT_EQ(L_GetOpenCount(made), 0);

  EXPECT_EQ(CreateGroupArticle({paras.front()}, logical, article, L_GT_DOC_FOOTER), article);
  EXPECT_EQ(Outline(article), "17[a b c d] 16[17[a]]");
  EXPECT_EQ(L_GetOpenCount(article), 0);  // the call closes a given article at its end
}

TEST_F(ArticleView, RemovalTakesAlongWhatItEmptiesAndLeavesTheLayout) {
  Build("4[17[a P] 17[b T]]");
  CPageInfo record(page);
  record.m_pagearticles.PushBack(article);
  for (const auto& [name, group] : groups) record.m_parasToGroup[ids[name]] = group;

  // The list holds a repeat of a, and an area that has no entry in the map; neither stops the
  // removal. The 17 group of a and P goes as it empties, while the other stays for b.
  RemoveFromArticleView(record, std::vector{ids['a'], ids['P'], ids['a'], ids['T'], area});
  EXPECT_EQ(Outline(article), "4[17[b]]");
  EXPECT_THAT(record.m_parasToGroup, ElementsAre(testing::Key(ids['b'])));

  // The last member takes its group, the 4 group and the article with it, and the article leaves
  // the page's list. The layout still has all four objects.
  RemoveFromArticleView(record, std::vector{ids['b']});
  EXPECT_FALSE(L_IsValidObj(article));
  EXPECT_TRUE(record.m_pagearticles.empty());
  EXPECT_EQ(Outline(logical), "(a P b T)");

  // Puts back a stale entry: the group it names went in the first removal, so taking a out of it
  // fails.
  record.m_parasToGroup[ids['a']] = groups['a'];
  EXPECT_THROW(RemoveFromArticleView(record, std::vector{ids['a']}), RECERR);
}

// An object that is gone leaves the container that was opened to take it out open.
TEST_F(ArticleView, RemovalOfALostObjectLeavesItsContainerOpen) {
  Build("4[17[a b]]");
  const LS_OBJID inner = groups['a'];
  const LS_OBJID outer = from_store::Read(L_LOGetParentId, inner);
  const LS_OBJID lostGroup = L_LGAddLGroup(outer);
  L_LGDeleteLGroup(lostGroup);
  L_LPDeleteLPara(ids['b']);
  L_LARTCloseLArticle(article);
  CPageInfo record(page);
  // Neither the paragraph nor the lost group exists any more, but these entries still name their
  // containers, so each removal opens a container and then fails to take the object out.
  record.m_parasToGroup[ids['b']] = inner;
  record.m_parasToGroup[lostGroup] = article;
  const LogCapture log;
  EXPECT_THROW(RemoveFromArticleView(record, std::vector{ids['b']}), RECERR);
  EXPECT_EQ(L_GetOpenCount(inner), 1);
  EXPECT_THROW(RemoveFromArticleView(record, std::vector{lostGroup}), RECERR);
  EXPECT_EQ(L_GetOpenCount(article), 1);
}

}  // namespace
