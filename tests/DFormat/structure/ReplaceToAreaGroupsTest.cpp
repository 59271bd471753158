#include "DFormat/core/CDocFormatter.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/MoveObject.h"
#include "DFormat/structure/ReplaceToAreaGroups.h"
#include "StructurePage.h"
#include "morvat/QMVFormatterMgr.h"
#include "morvat/QMVSendNotification.h"
#include "support/LogCapture.h"

namespace {

using from_store::Range;
using from_store::Read;
using testing::ElementsAre;
using testing::ElementsAreArray;

struct AreaGroups : StructurePage {
  void SetUp() override {
    formatter.emplace(storage, L_NULL_ID, 0);
    access.emplace(*formatter);
    record = &formatter->m_pageMap.try_emplace(page, page).first->second;
    record->m_physicalPage = physical;
    record->m_logicalPage = logical;
  }

  void TearDown() override {
    access.reset();
    formatter.reset();
    QMVFormatterMgr::ReleaseFormatterMgr(storage);
  }

  // Fills `area`, and files its paragraphs alone, as the reader does.
  void Fill(std::string_view outline) {
    Build(outline);
    SetBand(L_LASetShape, area, 100, static_cast<int32_t>(100 * (groups.size() + 1)));
    SetBand(L_LASetOriginalShape, area, 50, 1000);
    for (const auto& [name, group] : groups) {
      if (std::islower(name)) record->m_parasToGroup[ids[name]] = group;
    }
  }

  LS_OBJID AddZone() {
    const LS_OBJID zone = L_PPGAddPZone(physical);
    SetBand(L_PZSetShape, zone, 80, 800);
    EXPECT_OK(L_PZSetLObjId(zone, area));
    AddInterestGroup(*formatter, page, zone);
    return zone;
  }

  IndexedObjIdPairList Replace(std::string_view names, LS_OBJID newParent = {}, LS_OBJID after = {}) {
    IndexedObjIdPairList pairs;
    for (const char name : names) pairs.PushBack({ids.at(name), L_NULL_ID});
    ReplaceToAreaGroups(*formatter, *record, pairs, modified, newParent, after);
    return pairs;
  }

  LS_OBJID AreaOf(char name) { return FindAncestorOfType(ids[name], L_OT_LAREA); }
  LS_OBJID ZoneOf(char name) { return record->m_areaZones.at(AreaOf(name)); }
  LS_OBJID GroupOf(char name) { return record->m_parasToGroup.at(ids[name]); }

  QMVFormatterMgr* manager = QMVFormatterMgr::GetFormatterMgr(storage);
  std::optional<CDocFormatter> formatter;
  std::optional<CDocFormatter::Access> access;
  CPageInfo* record = nullptr;
  std::set<LS_OBJID> modified;
};

TEST_F(AreaGroups, ARunInTheMiddleDividesTheAreaTheGroupAndTheZone) {
  Fill("4[17[a b c d P e]]");
  const LS_OBJID zone = AddZone();
  EXPECT_OK(L_PZSetLanguage(zone, 7));
  EXPECT_OK(L_LASetBackgroundColor(area, L_C_White));
  EXPECT_OK(L_LGSetLevel(groups['a'], 2));

  const IndexedObjIdPairList result = Replace("cbc");

  EXPECT_EQ(Outline(logical), "(a) (b c) (d P e)");
  EXPECT_EQ(Outline(article), "4[17[a] 17[b c] 17[d P e]]");
  EXPECT_THAT(result, ElementsAre(ObjIdPair(groups['b'], Read(L_LOGetParentId, groups['b']))));
  EXPECT_THAT(modified, ElementsAre(area, AreaOf('a'), AreaOf('d')));
  EXPECT_THAT(from_store::Members(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId),
              ElementsAre(ZoneOf('a'), zone, ZoneOf('d')));

  const struct {
    char name;
    tagRECT shape;
    tagRECT originalShape;
    tagRECT zoneShape;
    Range range;
  } kParts[] = {
      {'a', Band(100, 200), Band(50, 200), Band(80, 200), {0, 10}},
      {'b', Band(200, 400), Band(50, 1000), Band(200, 400), {10, 30}},
      {'d', Band(400, 700), Band(400, 1000), Band(400, 800), {30, 50}},
  };
  for (const auto& [name, shape, originalShape, zoneShape, range] : kParts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BoxOf(L_LAGetShape, AreaOf(name)), shape);
    EXPECT_EQ(BoxOf(L_LAGetOriginalShape, AreaOf(name)), originalShape);
    EXPECT_EQ(Read(L_LAGetBackgroundColor, AreaOf(name)), L_C_White);
    EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf(name)), zoneShape);
    EXPECT_EQ(record->m_zoneInfos.find(ZoneOf(name))->second.rect, zoneShape);
    EXPECT_EQ(Read(L_PZGetRange, ZoneOf(name)), range);
    EXPECT_EQ(Read(L_PZGetLanguage, ZoneOf(name)), 7);
    EXPECT_EQ(Read(L_PZGetLObjId, ZoneOf(name)), AreaOf(name));
    EXPECT_EQ(Read(L_LGGetLevel, GroupOf(name)), 2);
  }
  EXPECT_EQ(L_GetOpenCount(AreaOf('a')) + L_GetOpenCount(ZoneOf('a')), 0);
}

// A split that fails on a move leaves the old area and the objects that it made open.
TEST_F(AreaGroups, AFailedSplitLeavesTheOldAreaAndTheNewObjectsOpen) {
  Fill("17[a b]");
  const LS_OBJID zone = AddZone();
  const int32_t areaOpens = L_GetOpenCount(area);
  const auto others = [](const std::vector<TypedObjId>& objects, LS_OBJID old) {
    std::vector<LS_OBJID> ids;
    for (const TypedObjId& object : objects) {
      if (object.id != old) ids.push_back(object.id);
    }
    return ids;
  };
  {
    const LogCapture log;
    const OnRecord failure("CDocFormatter::MoveObject : Start", [&] { L_LPDeleteLPara(ids['a']); });
    EXPECT_THROW(Replace("b"), RECERR);
  }
  EXPECT_EQ(L_GetOpenCount(area), areaOpens + 1);
  std::vector<LS_OBJID> made = others(StoreChildren(logical, L_LPGInitArealikeIterator, L_LPGNextArealikeId), area);
  for (const LS_OBJID id :
       others(StoreChildren(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId), groups['b'])) {
    made.push_back(id);
  }
  for (const LS_OBJID id : from_store::Members(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    if (id != zone) made.push_back(id);
  }
  ASSERT_EQ(made.size(), 3u);
  for (const LS_OBJID id : made) EXPECT_EQ(L_GetOpenCount(id), 1) << L_GetObjType(id);
}

TEST_F(AreaGroups, OtherClientsHearOfTheOldObjectsFirstAndOfThePageLast) {
  struct Client : QMVSendNotification {
    bool Send(const QMVMessageList& messages) override {
      for (const QMVMessage& message : messages) heard.emplace_back(message.GetId(), message.GetObjId());
      return true;
    }
    std::vector<std::pair<QMVMessageId, LS_OBJID>> heard;
  } client;
  Fill("17[a b]");
  const LS_OBJID zone = AddZone();
  const unsigned clientId = manager->RegisterClient(&client);
  Replace("a");
  manager->UnRegisterClient(clientId);

  const decltype(client.heard) expected{
      {MI_ModifyObject, area},     {MI_ModifyObject, zone},      {MI_NewObject, AreaOf('b')},
      {MI_ModifyObject, logical},  {MI_NewObject, GroupOf('b')}, {MI_ModifyObject, article},
      {MI_NewObject, ZoneOf('b')}, {MI_ModifyObject, physical},
  };
  EXPECT_EQ(client.heard, expected);
}

// A header of a page number and a title, with a line of the body between them in the area: a cut at the first
// stretch's end alone would give that line the part of the zone below the title, where none of its letters stand, and
// read it after all the rest; what follows the title would stay in the header's group. Each stretch gets an area, group
// and zone of its own, in the box around it; those of the run go to the new parent, and to the caller, in the order of
// the run, as a later pass over them, each then in a group of its own, gives them.
struct RunInTwoStretches : AreaGroups {
  void ComeApart(const char* run, const char* areas, std::string_view order) {
    Fill("4[17[a b c d]]");
    const LS_OBJID column = L_LPGAddLColumn(logical);
    MoveObject(logical, column, L_NULL_ID, area);
    AddZone();

    const IndexedObjIdPairList result = Replace(run, logical);

    EXPECT_EQ(Outline(logical), areas);
    EXPECT_EQ(Outline(article), "4[17[a] 17[b] 17[c] 17[d]]");
    const LS_OBJID body = Read(L_LOGetParentId, GroupOf('a'));
    std::vector<ObjIdPair> expected;
    for (const char name : order) expected.emplace_back(GroupOf(name), body);
    EXPECT_THAT(result, ElementsAreArray(expected));
    for (const char name : std::string_view("abcd")) {
      SCOPED_TRACE(name);
      const tagRECT box = BoxOf(L_LPGetShape, ids[name]);
      EXPECT_EQ(BoxOf(L_LAGetShape, AreaOf(name)), box);
      EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf(name)), box);
      EXPECT_EQ(Read(L_PZGetRange, ZoneOf(name)), Read(L_LPGetTextRegion, ids[name]));
    }
  }
};

TEST_F(RunInTwoStretches, ComesApartStretchByStretch) { ComeApart("ac", "(a) (c) |(b) (d)|", "ac"); }

TEST_F(RunInTwoStretches, GoesOnInTheOrderOfTheRun) { ComeApart("ca", "(c) (a) |(b) (d)|", "ca"); }

TEST_F(AreaGroups, AParagraphInACellStandsForItsTable) {
  Fill("17[a T b]");
  ids['t'] = L_LCAddLPara(L_LTMergeLCells(ids['T'], {0, 0}, {0, 0}));
  record->m_parasToGroup[ids['t']] = groups['T'];
  EXPECT_OK(L_LTSetSpaceBefore(ids['T'], 40));
  EXPECT_OK(L_LTSetSpaceAfter(ids['T'], 40));

  Replace("a");
  EXPECT_EQ(Outline(GroupOf('t')), "17[T b]");
  EXPECT_EQ(Read(L_LTGetSpaceBefore, ids['T']), 40);

  Replace("t");
  EXPECT_EQ(Outline(logical), "(a) (T) (b)");
  EXPECT_EQ(Outline(article), "17[a] 17[T] 17[b]");
  EXPECT_EQ(Read(L_LTGetSpaceBefore, ids['T']), 0);
  EXPECT_EQ(Read(L_LTGetSpaceAfter, ids['T']), 0);
}

// An area whose paragraphs have the letters of a paragraph of another area between them, as an earlier run can leave
// it: a later run there may move those on both sides of it out on one side, or keep them. A zone's letters run from its
// first to its last: one zone for them all would name the letters of the paragraph between, which another zone holds.
// Each stretch whose letters follow on from one another gets an area and a zone of its own, in their order, in the box
// around its paragraphs.
struct GapInTheArea : AreaGroups {
  void SplitAroundTheGap(const char* run, const char* areas, const char* areaGroups) {
    Fill("17[a b c d e]");
    for (const char name : std::string_view("abcde")) {
      record->m_tempparas.PushBack({.id = ids[name],
                                    .logicalRect = BoxOf(L_LPGetShape, ids[name]),
                                    .range = Read(L_LPGetTextRegion, ids[name])});
    }
    AddZone();
    const LS_OBJID areaOfC = L_LPGAddLArea(logical);
    const LS_OBJID groupOfC = L_LARTAddLGroup(article);
    EXPECT_OK(L_LGSetType(groupOfC, L_GT_AREA));
    EXPECT_OK(L_LGCloseLGroup(groupOfC));
    MoveObject(area, areaOfC, L_NULL_ID, ids['c']);
    MoveObject(groups['c'], groupOfC, L_NULL_ID, ids['c']);
    record->m_parasToGroup[ids['c']] = groupOfC;
    const LS_OBJID zoneOfC = L_PPGAddPZone(physical);
    SetBand(L_PZSetShape, zoneOfC, 300, 400);
    EXPECT_OK(L_PZSetRange(zoneOfC, Read(L_LPGetTextRegion, ids['c'])));
    EXPECT_OK(L_PZSetLObjId(zoneOfC, areaOfC));
    AddInterestGroup(*formatter, page, zoneOfC);
    ASSERT_EQ(Outline(logical), "(a b d e) (c)");

    Replace(run);

    EXPECT_EQ(Outline(logical), areas);
    EXPECT_EQ(Outline(article), areaGroups);
    for (const char name : std::string_view("abcde")) {
      SCOPED_TRACE(name);
      const Range range = Read(L_PZGetRange, ZoneOf(name));
      for (const char other : std::string_view("abcde")) {
        const Range letters = Read(L_LPGetTextRegion, ids[other]);
        if (AreaOf(other) != AreaOf(name)) {
          EXPECT_TRUE(range.high <= letters.low || letters.high <= range.low) << "names the letters of " << other;
        }
      }
      EXPECT_EQ(Read(L_PZGetLObjId, ZoneOf(name)), AreaOf(name));
    }
  }
};

TEST_F(GapInTheArea, WhatMovesOutBeforeTheRunGetsAZoneForEachStretchOfItsLetters) {
  SplitAroundTheGap("ce", "(a b) (d) (e) (c)", "17[a b] 17[d] 17[e] 17[c]");
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('a')), Band(100, 300));
  EXPECT_EQ(BoxOf(L_LAGetShape, AreaOf('a')), Band(100, 300));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('d')), Band(400, 500));
}

TEST_F(GapInTheArea, WhatStaysWithTheRunGetsAZoneForEachStretchOfItsLetters) {
  SplitAroundTheGap("abd", "(a b) (d) (e) (c)", "17[a b] 17[d] 17[e] 17[c]");
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('a')), Band(100, 300));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('d')), Band(400, 500));
}

TEST_F(GapInTheArea, WhatMovesOutAfterTheRunGetsAZoneForEachStretchOfItsLetters) {
  SplitAroundTheGap("a", "(a) (b) (d e) (c)", "17[a] 17[b] 17[d e] 17[c]");
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), Band(200, 300));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('d')), Band(400, 600));
  EXPECT_EQ(BoxOf(L_LAGetOriginalShape, AreaOf('d')), Band(400, 600));
}

// Letters between them that no paragraph holds are no one's: the paragraphs share a zone across them.
TEST_F(AreaGroups, ParagraphsMovedOutAroundLettersOfNoParagraphShareTheirZone) {
  Fill("17[a b c d e]");
  EXPECT_OK(L_LPDeleteLPara(ids['c']));
  AddZone();

  Replace("e");

  EXPECT_EQ(Outline(logical), "(a b d) (e)");
  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('a')), (Range{0, 40}));
}

// The letters of a table's cells between them move with the table: the paragraphs around it share its zone.
TEST_F(AreaGroups, ParagraphsMovedOutAroundATableShareTheirZone) {
  Fill("17[a b T]");
  const std::vector<_LS_LETTER> cellLetters(10, {.charCode = u'x'});
  EXPECT_OK(L_LPGAddLetters(logical, cellLetters.data(), 10));
  ids['t'] = L_LCAddLPara(L_LTMergeLCells(ids['T'], {0, 0}, {0, 0}));
  EXPECT_OK(L_LPSetTextRegion(ids['t'], {20, 30}));
  record->m_parasToGroup[ids['t']] = groups['T'];
  AddMember('c', groups['a']);
  record->m_parasToGroup[ids['c']] = groups['a'];
  SetBand(L_LASetShape, area, 100, 500);
  AddZone();

  Replace("a");

  EXPECT_EQ(Outline(logical), "(a) (b T c)");
  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')), (Range{10, 40}));
}

// The page record gives a paragraph's rectangle; its letters are the store's. A record that lags behind the store (the
// pass put letters in ahead of the paragraph, or split it) would have the zone name another paragraph's letters.
TEST_F(AreaGroups, ARecordGivesTheRectangleAndTheStoreTheLetters) {
  Fill("17[a b c]");
  record->m_headerstore.PushBack({.id = ids['a'], .logicalRect = Band(100, 230), .range = {0, 20}});
  record->m_tempparas.PushBack({.id = ids['c'], .logicalRect = Band(300, 400), .range = {40, 45}});
  const LS_OBJID zone = AddZone();
  Replace("a");
  EXPECT_EQ(BoxOf(L_LAGetShape, area), Band(100, 230));
  EXPECT_EQ(Read(L_PZGetRange, zone), Read(L_LPGetTextRegion, ids['a']));
  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')),
            (Range{Read(L_LPGetTextRegion, ids['b']).low, Read(L_LPGetTextRegion, ids['c']).high}));
}

// The cut takes what lies below the run for what follows it. A note that follows the run but stands higher on the page
// would leave its new area and zone without any shape, while the zone names the note's letters.
TEST_F(AreaGroups, AnAreaAndZoneWhoseCutLeavesNothingTakeTheBoxOfWhatMovedIntoThem) {
  Fill("17[a b]");
  EXPECT_OK(L_LPSetShape(ids['a'], NupaShape(Band(200, 300)).ToStore()));
  EXPECT_OK(L_LPSetShape(ids['b'], NupaShape(Band(100, 200)).ToStore()));
  const LS_OBJID zone = AddZone();
  SetBand(L_PZSetShape, zone, 80, 300);

  Replace("a");

  EXPECT_EQ(Outline(logical), "(a) (b)");
  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')), (Range{10, 20}));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), Band(100, 200));
  EXPECT_EQ(BoxOf(L_LAGetShape, AreaOf('b')), Band(100, 200));
}

// Two paragraphs that follow the run but stand above it, with a gap between them: the new zone is the one rectangle
// around them, as the new area is. Their own boxes, with the gap, are no shape that a zone can have.
TEST_F(AreaGroups, AZoneWhoseCutLeavesNothingTakesOneBoxAroundTheParagraphsThatMovedIntoIt) {
  Fill("17[a b c]");
  EXPECT_OK(L_LPSetShape(ids['a'], NupaShape(Band(300, 400)).ToStore()));
  EXPECT_OK(L_LPSetShape(ids['b'], NupaShape(Band(100, 150)).ToStore()));
  EXPECT_OK(L_LPSetShape(ids['c'], NupaShape(Band(200, 250)).ToStore()));
  SetBand(L_PZSetShape, AddZone(), 80, 400);

  Replace("a");

  EXPECT_EQ(Outline(logical), "(a) (b c)");
  EXPECT_THAT(NupaShape(Read(L_PZGetShape, ZoneOf('b'))).rects, ElementsAre(Band(100, 250)));
  EXPECT_THAT(NupaShape(Read(L_LAGetShape, AreaOf('b'))).rects, ElementsAre(Band(100, 250)));
}

// The reader keeps a paragraph's record between its neighbours in the area: its bottom goes up to the top of the
// paragraph after it. A footer line that the page reads before the text above it gets a record whose top lies below its
// bottom, and a paragraph read before one beside it, at the same height, a record with no height. The run's band is
// then its box in the store, so that it keeps an area where it stands, and what moves out behind it, standing above it
// or beside it, gets the box around its own paragraph.
struct RecordWithNoHeight : AreaGroups {
  // `first` and `second` are the boxes of the run's paragraph and of the one behind it, `recorded` the run's record.
  void TakeOut(const tagRECT& first, const tagRECT& second, const tagRECT& recorded) {
    Fill("17[a b]");
    SetBand(L_LASetShape, area, 100, 400);
    EXPECT_OK(L_LPSetShape(ids['a'], NupaShape(first).ToStore()));
    EXPECT_OK(L_LPSetShape(ids['b'], NupaShape(second).ToStore()));
    record->m_tempparas.PushBack({.id = ids['a'], .logicalRect = recorded, .range = {0, 10}});
    const LS_OBJID zone = AddZone();
    SetBand(L_PZSetShape, zone, 100, 400);

    Replace("a");

    EXPECT_EQ(Outline(logical), "(a) (b)");
    EXPECT_EQ(BoxOf(L_LAGetShape, area), Band(300, 400));
    EXPECT_EQ(BoxOf(L_PZGetShape, zone), Band(300, 400));
    EXPECT_EQ(BoxOf(L_LAGetShape, AreaOf('b')), second);
    EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), second);
  }
};

TEST_F(RecordWithNoHeight, OfAFooterReadBeforeTheTextAboveItGivesTheRunTheBandOfItsParagraph) {
  TakeOut(Band(300, 400), Band(100, 250), Band(300, 100));
}

TEST_F(RecordWithNoHeight, OfAParagraphReadBeforeTheOneBesideItGivesTheRunTheBandOfItsParagraph) {
  TakeOut({100, 300, 400, 400}, {500, 300, 900, 400}, {100, 300, 400, 300});
}

// On a page formatted again after an edit, a paragraph can stand below the zone and area that the run put it in: the
// part of the zone below the run is then a sliver away from all of its letters, and the zone takes its box too.
TEST_F(AreaGroups, AZoneWhoseCutLeavesOnlyAPartAwayFromTheLettersOfWhatMovedIntoItTakesItsBox) {
  Fill("17[a b]");
  std::vector<_LS_LETTER> letters(10);
  for (int32_t i = 0; i < 10; ++i) letters[i].SetRect({200 + 50 * i, 220, 240 + 50 * i, 270});
  EXPECT_OK(L_PPGModifyLetters(physical, 10, letters.data(), 10));
  SetBand(L_PZSetShape, AddZone(), 80, 210);

  Replace("a");

  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')), (Range{10, 20}));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), Band(200, 300));
}

// The first letter of what moves out reaches up into the sliver that the cut leaves of the zone, while the others
// stand below it. A blank marks no place where text stands: the blank that indents a line read from a picture can
// reach into the zone while the line's words stand beside it. The zone is then away from its letters all the same and
// takes their box; a letter that shows, or a blank that stands for a leader, keeps the zone's part where it stands.
struct FirstLetterCase {
  const char* name;
  char16_t letter;
  uint32_t leader;
  bool takesTheBox;
  friend void PrintTo(const FirstLetterCase& c, std::ostream* out) { *out << c.name; }
};
struct FirstLetterInTheSliver : AreaGroups, testing::WithParamInterface<FirstLetterCase> {};

TEST_P(FirstLetterInTheSliver, AZoneMetOnlyByBlanksTakesTheBoxOfWhatMovedIntoIt) {
  Fill("17[a b]");
  std::vector<_LS_LETTER> letters(10);
  for (int32_t i = 0; i < 10; ++i) {
    letters[i].charCode = u'b';
    letters[i].SetRect({200 + 50 * i, 220, 240 + 50 * i, 270});
  }
  letters[0].charCode = GetParam().letter;
  letters[0].firstChoiceIdx = GetParam().leader;
  letters[0].t = 205;
  EXPECT_OK(L_PPGModifyLetters(physical, 10, letters.data(), 10));
  SetBand(L_PZSetShape, AddZone(), 80, 210);

  Replace("a");

  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')), (Range{10, 20}));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), GetParam().takesTheBox ? Band(200, 300) : Band(200, 210));
}

INSTANTIATE_TEST_SUITE_P(Letters, FirstLetterInTheSliver,
                         testing::Values(FirstLetterCase{"Blank", u' ', 0, true},
                                         FirstLetterCase{"Tab", u'\t', 0, true},
                                         FirstLetterCase{"LineEnd", u'\n', 0, true},
                                         FirstLetterCase{"Letter", u'b', 0, false},
                                         FirstLetterCase{"Leader", u' ', L_LEADER_SINGLE_LINE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page record of a paragraph can hold its top below its bottom; the zone takes the box the store keeps for it.
TEST_F(AreaGroups, AZoneWhoseCutLeavesNothingTakesTheBoxInTheStoreNotTheRecordOfWhatMovedIntoIt) {
  Fill("17[a b]");
  EXPECT_OK(L_LPSetShape(ids['a'], NupaShape(Band(200, 300)).ToStore()));
  EXPECT_OK(L_LPSetShape(ids['b'], NupaShape(Band(100, 200)).ToStore()));
  tagRECT swapped = Band(100, 200);
  std::swap(swapped.top, swapped.bottom);
  record->m_tempparas.PushBack({.id = ids['b'], .logicalRect = swapped, .range = {10, 20}});
  SetBand(L_PZSetShape, AddZone(), 80, 300);

  Replace("a");

  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')), (Range{10, 20}));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), Band(100, 200));
}

// The store's box of a paragraph can hold its top below its bottom too, where a run on a stored page placed the
// paragraph in an area that starts below it. Such a box holds no place; the zone takes the box of the letters.
TEST_F(AreaGroups, AZoneWhoseCutLeavesNothingTakesTheLettersOfWhatMovedIntoItWhereItsBoxInTheStoreIsUpsideDown) {
  Fill("17[a b]");
  EXPECT_OK(L_LPSetShape(ids['a'], NupaShape(Band(200, 300)).ToStore()));
  tagRECT swapped = Band(100, 200);
  std::swap(swapped.top, swapped.bottom);
  NupaShape upsideDown;
  upsideDown.boundingRect = swapped;
  upsideDown.rects = {swapped};
  EXPECT_OK(L_LPSetShape(ids['b'], upsideDown.ToStore()));
  std::vector<_LS_LETTER> letters(10);
  for (int32_t i = 0; i < 10; ++i) letters[i].SetRect({200 + 50 * i, 120 + i, 240 + 50 * i, 170 + i});
  EXPECT_OK(L_PPGModifyLetters(physical, 10, letters.data(), 10));
  SetBand(L_PZSetShape, AddZone(), 80, 300);

  Replace("a");

  EXPECT_EQ(Read(L_PZGetRange, ZoneOf('b')), (Range{10, 20}));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), (tagRECT{200, 120, 690, 179}));
}

// The refit cuts the old zone down to the band of the run. Where the run stands outside its zone, as it can after its
// page was edited and formatted again, nothing of the zone is left while it still gets the run's letters: it takes the
// boxes of those letters.
struct MissedZone : AreaGroups {
  void RefitWithLettersOfA(int32_t zoneTop, const tagRECT& splitOffZone) {
    Fill("17[a b]");
    const LS_OBJID zone = AddZone();
    SetBand(L_PZSetShape, zone, zoneTop, 800);
    std::vector<_LS_LETTER> letters(10);
    for (int32_t i = 0; i < 10; ++i) letters[i].SetRect({200 + 50 * i, 120 + i, 240 + 50 * i, 170 + i});
    EXPECT_OK(L_PPGModifyLetters(physical, 0, letters.data(), 10));

    Replace("a");

    EXPECT_EQ(Outline(logical), "(a) (b)");
    EXPECT_EQ(Read(L_PZGetRange, zone), (Range{0, 10}));
    const tagRECT box{200, 120, 690, 179};
    EXPECT_EQ(BoxOf(L_PZGetShape, zone), box);
    EXPECT_EQ(record->m_zoneInfos.find(zone)->second.rect, box);
    EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('b')), splitOffZone);
  }
};

TEST_F(MissedZone, AZoneThatTheRunMissesTakesTheBoxOfTheLettersThatStayInIt) {
  RefitWithLettersOfA(600, Band(600, 800));
}

TEST_F(MissedZone, AZoneThatTheBandLeavesAwayFromTheRunsLettersTakesTheBoxOfTheLettersThatStayInIt) {
  RefitWithLettersOfA(185, Band(200, 800));
}

// A run of two paragraphs, one line each with a gap between, outside its zone: the zone takes the one box around
// their letters.
TEST_F(MissedZone, AZoneThatARunOfTwoParagraphsMissesTakesOneBoxAroundTheirLetters) {
  Fill("17[a b c]");
  const LS_OBJID zone = AddZone();
  SetBand(L_PZSetShape, zone, 600, 800);
  std::vector<_LS_LETTER> letters(20);
  for (int32_t i = 0; i < 20; ++i)
    letters[i].SetRect({200 + 50 * (i % 10), 120 + 100 * (i / 10), 240 + 50 * (i % 10), 170 + 100 * (i / 10)});
  EXPECT_OK(L_PPGModifyLetters(physical, 0, letters.data(), 20));

  Replace("ab");

  EXPECT_EQ(Outline(logical), "(a b) (c)");
  EXPECT_THAT(NupaShape(Read(L_PZGetShape, zone)).rects, ElementsAre(tagRECT{200, 120, 690, 270}));
}

TEST_F(AreaGroups, WithoutAnOldZoneTheNewOneTakesTheOriginalShape) {
  Fill("17[P a]");
  const LS_OBJID frame = L_LPGAddLFramed(logical);
  MoveObject(logical, frame, L_NULL_ID, area);
  Replace("a");

  EXPECT_EQ(Outline(logical), "{(P) (a)}");
  EXPECT_THAT(modified, ElementsAre(frame));
  EXPECT_EQ(BoxOf(L_PZGetShape, ZoneOf('P')), Band(50, 200));
  EXPECT_EQ(Read(L_PZGetType, ZoneOf('P')), L_ZONE_TEXT);
  EXPECT_EQ(Read(L_PZGetFilter, ZoneOf('P')), FILTER_ALL);
}

TEST_F(AreaGroups, TheAreasOfTheRunsMoveToTheNewParentInOrder) {
  Fill("17[a b] 17[c]");
  const LS_OBJID column = L_LPGAddLColumn(logical);
  const LS_OBJID frame = L_LPGAddLFramed(logical);
  MoveObject(area, L_LFRAddLArea(frame), L_NULL_ID, ids['c']);
  MoveObject(logical, column, L_NULL_ID, area);

  const IndexedObjIdPairList result = Replace("cb", logical, column);

  EXPECT_EQ(Outline(logical), "|(a)| (c) (b)");
  EXPECT_THAT(result, ElementsAre(ObjIdPair(groups['c'], article), ObjIdPair(groups['b'], article)));
  EXPECT_THAT(modified, ElementsAre(column, frame));
}

}  // namespace
