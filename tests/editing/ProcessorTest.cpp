/*
 * Sends edit commands to a page and checks the result codes, the messages sent back and the undo
 * history. Except for the first test, which has no page, the tests run on the fixture's session
 * over a mixed page. Edits go in as commands, while changes made straight in the store are
 * announced as modifications afterwards. The outcome is read from the received messages or by
 * comparing state strings taken before and after.
 */
#include <gmock/gmock.h>

#include "EditSession.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dorvu/Store.h"
#include "editing/RecognitionProgress.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr RECERR kOk = RECERR::Ok;

class Processor : public testing::Test {
 protected:
  // Values come in the order received. A message with this id must carry an integer as attribute
  // 0, since the result of Find is dereferenced unchecked.
  std::vector<int32_t> ReceivedValues(QMVMessageId id) const {
    std::vector<int32_t> values;
    for (const QMVMessage& message : session.received) {
      if (message.GetId() == id) values.push_back(*message.m_attrs.Find<QMVIntMsgAttr>(0));
    }
    return values;
  }

  // What can be undone, and redone.
  std::pair<int32_t, int32_t> Counts() {
    session.Do(Command(MI_QueryUndoState));
    // at(0) takes the first report, so the counts are right only while the received messages start
    // with this query's answer.
    return {ReceivedValues(MI_UndoCount).at(0), ReceivedValues(MI_RedoCount).at(0)};
  }

  // The commands since `start` are undone in one step and redone in one.
  void ExpectOneStep(const std::string& start, int32_t levelsBefore) {
    // Taken before the undo, as the redo has to lead back to exactly this state.
    const std::string result = session.State();
    EXPECT_THAT(Counts(), Pair(levelsBefore + 1, 0));
    session.Undo();
    EXPECT_EQ(session.State(), start);
    EXPECT_THAT(Counts(), Pair(levelsBefore, 1));
    session.Redo();
    EXPECT_EQ(session.State(), result);
  }

  void Delete(std::string_view text) { session.Do(Command(MI_DeleteTLO).Ids({session.TLO(text)})); }

  // Only announces the change: the caller alters the store first.
  void TellOfChange(QMVMessageId id, LS_OBJID object, L_OBJTYPE type) {
    session.Manager().NewModification(session.ClientId(), QMVMessage(MT_Modification, id, object, type));
  }

  EditSession session{MixedPage()};
};

TEST(InstalledProcessor, AnswersEveryCommandAlsoWithoutAPage) {
  const TestDocument document;
  QMVFormatterMgr manager(document.Storage());
  const unsigned client = manager.RegisterClient(nullptr);
  QMVMessageList results;
  // Both commands share one end message, whose attribute n holds the code of command n: the undo
  // passes with nothing to undo, the deletion fails.
  manager.DoCommand(client, {Command(MI_Undo), Command(MI_DeleteTLO).Ids({})}, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].GetId(), MI_EndCommand);
  EXPECT_EQ(*results[0].m_attrs.Find<QMVErrorCodeMsgAttr>(0), kOk);
  EXPECT_EQ(*results[0].m_attrs.Find<QMVErrorCodeMsgAttr>(1), RECERR::GeneralError);
}

TEST_F(Processor, AThrownCodeEndsTheCommandAndTheNextOneLoadsThePageAgain) {
  const LS_OBJID page = session.InStore().Id();
  const QMVMessage nowhere(MT_Command, MI_LoadPage, {page.sectionId, 999, 5}, L_OT_LAREA);
  // Three commands give two codes, because the failing load ends the batch before the last query.
  EXPECT_THAT(session.Do({Command(MI_QueryUndoState), nowhere, Command(MI_QueryUndoState)}),
              ElementsAre(kOk, RECERR::InvalidObject));
  EXPECT_FALSE(session.Editor().m_physPage);
  EXPECT_THAT(session.Do(Command(MI_SaveObject, page)), ElementsAre(kOk));
}

TEST_F(Processor, LevelsAreCountedAndANewCommandDropsThoseUndone) {
  Delete("Title");
  // The refused command still takes a level: with the two deletions there are three, so one undo
  // leaves 2.
  EXPECT_THAT(session.CheckRefused(Command(MI_CreateNewZone).Shape({{10, 10, 20, 20}})), IsEmpty());  // lacks its type
  Delete("Closing");
  session.Undo();
  EXPECT_THAT(ReceivedValues(MI_UndoCount), ElementsAre(2));
  session.Undo();
  session.Redo();
  EXPECT_THAT(ReceivedValues(MI_RedoCount), ElementsAre(1));
  // Setting this colour adds no level and keeps the undone one: two undos and a redo out of three
  // levels leave 2 and 1.
  session.Do(Command(MI_SetRetainColor).Int(2));
  EXPECT_EQ(session.Editor().m_retainColor, 2);
  EXPECT_THAT(Counts(), Pair(2, 1));

  Delete("Left");
  EXPECT_THAT(Counts(), Pair(3, 0));
  session.Do(Command(MI_ClearUndo));
  EXPECT_THAT(session.CheckRefused(Command(MI_Undo)), ElementsAre(kOk));
  EXPECT_THAT(ReceivedValues(MI_UndoCount), IsEmpty());
}

TEST_F(Processor, AGroupIsOneStep) {
  Delete("Title");
  const std::string start = session.State();
  session.Do(Command(MI_BeginUndoGroup));
  Delete("Left");
  Delete("Closing");
  session.Do(Command(MI_EndUndoGroup));
  ExpectOneStep(start, 1);
}

// Binding a page drops the history of the page bound before; with none bound there is nothing to drop.
TEST_F(Processor, AGroupOpenedBeforeAPageIsBoundStaysOpen) {
  // The ids are taken before the page is unloaded and must still name the same objects once it is
  // loaded again.
  const LS_OBJID left = session.TLO("Left");
  const LS_OBJID closing = session.TLO("Closing");
  const std::string start = session.State();
  session.Do(Command(MI_UnloadPage));
  session.Do(Command(MI_BeginUndoGroup));
  session.Do(Command(MI_LoadPage, session.InStore().Id()));
  session.Do(Command(MI_DeleteTLO).Ids({left}));
  session.Do(Command(MI_DeleteTLO).Ids({closing}));
  session.Do(Command(MI_EndUndoGroup));
  ExpectOneStep(start, 0);
}

TEST_F(Processor, OnlyAChangeToTheLoadedPageEmptiesTheHistory) {
  const LS_OBJID otherPage = session.Document().AddEmptyPage();
  Delete("Title");
  TellOfChange(MI_ModifyObject, otherPage, L_OT_PAGE);
  EXPECT_THAT(Counts(), Pair(1, 0));

  const LS_OBJID area = session.Area("Closing");
  L_LASetShape(area, NupaShape(tagRECT{1400, 12000, 5000, 12250}).ToStore());
  TellOfChange(MI_ModifyObject, area, L_OT_LAREA);
  session.Do(Command(MI_LoadPage, area));  // the model follows the store
  EXPECT_THAT(Counts(), Pair(0, 0));
}

TEST_F(Processor, WordInformationIsFollowedAndKeepsTheHistory) {
  const std::string start = session.State();
  const LS_OBJID word = L_PPGAddPWordInfo(session.Editor().m_physPage->m_ownID);
  TellOfChange(MI_NewObject, word, L_OT_PWORDINFO);
  L_PWISetRange(word, {0, 3});
  TellOfChange(MI_ModifyObject, word, L_OT_PWORDINFO);
  // This is the one step to undo. The word record it was made with is gone from the store by then,
  // and the undo must still restore the text.
  session.Do(Command(MI_RedactTextRegion, session.ParagraphNode("Title")->m_ownID).Int(0).Int(5));

  L_PWIDeletePWordInfo(word);
  TellOfChange(MI_DeleteObject, word, L_OT_PWORDINFO);
  session.Undo();
  EXPECT_EQ(session.State(), start);
}

TEST_F(Processor, ADeletionIsAnnouncedWhileTheObjectStillHasItsId) {
  const LS_OBJID line = session.IdsOf(NodeType::RuleLine).at(0);
  session.Do(Command(MI_DeleteTLO).Ids({line}));
  std::vector<std::pair<QMVMessageId, LS_OBJID>> reports;
  for (const QMVMessage& message : session.received) reports.emplace_back(message.GetId(), message.GetObjId());
  // The list is compared whole, so an extra message or another order fails too.
  EXPECT_THAT(reports,
              ElementsAre(Pair(MI_ModifyObject, testing::_), Pair(MI_DeleteObject, line), Pair(MI_OpenObject, line)));
}

TEST_F(Processor, ProgressIsSentWhenItRisesOrStartsAgain) {
  RecognitionProgress progress(session.Editor(), 0);
  // The second 10 and the 5 are no rise and stay silent. The 0 starts again, so 20 is sent
  // although 30 came before.
  for (const int32_t percent : {10, 10, 5, 30, 0, 20}) progress.OnRecognitionProgress(percent);
  EXPECT_THAT(ReceivedValues(MI_Progress), ElementsAre(10, 30, 0, 20));
}

TEST_F(Processor, UnloadingLeavesNoNodeAlive) {
  // Leaves one step to undo and one undone, so the unload has to release what both sides of the
  // history hold.
  Delete("Left");
  session.Do(Command(MI_CreatePTLO).Ids({session.TLO("Closing")}));
  session.Undo();
  session.Do(Command(MI_UnloadPage));
  EXPECT_EQ(LiveNodeCount(), 0);
}

}  // namespace
