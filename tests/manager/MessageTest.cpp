/*
 * Checks the value types that carry messages: who owns an attribute in a list, what copying and
 * assigning a message keeps, how messages compare, how a list is pruned, and how a command dumps
 * what it holds. Lists are compared through Summary, which reduces each message to its object
 * number and message id.
 */
#include "dibrel/Format.h"
#include "morvat/IObjDump.h"
#include "morvat/QMVCommand.h"
#include "support/TextDump.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// "Name{key=value ...}", with "!" for a flush.
QMVMessage Change(uint32_t object, QMVMessageId id) { return QMVMessage(MT_Modification, id, {1, 1, object}); }

std::vector<std::pair<uint32_t, QMVMessageId>> Summary(const QMVMessageList& messages) {
  std::vector<std::pair<uint32_t, QMVMessageId>> summary;
  for (const QMVMessage& message : messages) summary.emplace_back(message.GetObjId().localId, message.GetId());
  return summary;
}

TEST(MsgAttrList, ATakenIdLeavesTheAttributeWithTheCaller) {
  QMVMsgAttrList attrs;
  attrs.Add<QMVIntMsgAttr>(2, 20);
  attrs.AddAttr(new QMVIntMsgAttr(10));  // under id 1, the number of entries
  // With two entries the next free-numbered id would be 2, which is taken, so the list hands the
  // pointer back. It must not keep it, since this attribute lives on the stack.
  QMVIntMsgAttr refused(30);
  EXPECT_EQ(attrs.AddAttr(&refused), &refused);

  EXPECT_EQ(attrs.size(), 2u);
  EXPECT_EQ(*attrs.Find<QMVIntMsgAttr>(2), 20);
  // Both entries are of this type; the lookup by type gives the one with the lower id, although it
  // was added later. The suffix in 1u picks the lookup by id.
  EXPECT_EQ(attrs.GetAttr(MAT_Int), attrs.GetAttr(1u));
  EXPECT_EQ(attrs.Find<QMVBoolMsgAttr>(1), nullptr);
}

TEST(MsgAttrList, AssignmentReplacesTheContentWithClones) {
  QMVMsgAttrList source;
  source.Add<QMVObjIdListMsgAttr>({{1, 2, 3}});
  source.AddAttr(1, nullptr);
  QMVMsgAttrList target;
  target.Add<QMVBoolMsgAttr>(7, true);

  target = source;
  // Emptying the source shows that target holds clones of its own; the assignment to itself that
  // follows must not clear them first.
  source.Clear();
  target = *&target;
  EXPECT_EQ(target.size(), 1u);
  EXPECT_THAT(*target.Find<QMVObjIdListMsgAttr>(0), ElementsAre(LS_OBJID{1, 2, 3}));
}

TEST(Message, TheCommandClientIdStaysWithItsMessage) {
  QMVMessage original = Change(1, MI_NewObject);
  original.SetCommandClientId(5);
  unsigned clientId = 99;
  QMVMessage(original).GetCommandClientId(clientId);
  EXPECT_EQ(clientId, 0u);

  // Assignment brings a new id and object but leaves the 5 in place, just as the copy above did
  // not take it along and read 0.
  original = Change(2, MI_DeleteObject);
  original.GetCommandClientId(clientId);
  EXPECT_EQ(clientId, 5u);
}

TEST(Message, TheObjectCountsForOrderButNotForEquality) {
  EXPECT_TRUE(Change(1, MI_NewObject) == Change(2, MI_NewObject));
  EXPECT_TRUE(Change(1, MI_NewObject) < Change(2, MI_NewObject));
  // The message id is compared before the object. Two messages can thus be equal and still have an
  // order, so neither test can stand in for the other.
  EXPECT_TRUE(Change(2, MI_NewObject) < Change(1, MI_DeleteObject));
  EXPECT_FALSE(QMVMessage(MT_Notification) < QMVMessage(MT_Command, MI_ResizingPTLO));
}

TEST(MessageList, AnIndexBeyondTheEndGivesTheFirstMessage) {
  QMVMessageList list{Change(1, MI_NewObject), Change(2, MI_NewObject)};
  EXPECT_EQ(list[1].GetObjId().localId, 2u);
  EXPECT_EQ(list[2].GetObjId().localId, 1u);
  list.clear();
  EXPECT_THROW(list[0], std::out_of_range);
}

TEST(MessageList, PruningWorksObjectByObject) {
  const QMVMessageList changes{Change(1, MI_NewObject),    Change(1, MI_ModifyObject), Change(2, MI_ModifyObject),
                               Change(1, MI_ModifyObject), Change(3, MI_NewObject),    Change(3, MI_DeleteObject)};
  QMVMessageList list = changes;
  // Object 1 has modifications, so its other message goes and both modifications stay; object 3
  // has none and keeps everything. KeepLastFromSameId below drops only the earlier modification of
  // object 1.
  list.KeepThisTypeFromSameId(MI_ModifyObject);
  EXPECT_THAT(Summary(list), ElementsAre(Pair(1, MI_ModifyObject), Pair(2, MI_ModifyObject), Pair(1, MI_ModifyObject),
                                         Pair(3, MI_NewObject), Pair(3, MI_DeleteObject)));
  list = changes;
  list.KeepLastFromSameId(MI_ModifyObject);
  EXPECT_THAT(Summary(list), ElementsAre(Pair(1, MI_NewObject), Pair(2, MI_ModifyObject), Pair(1, MI_ModifyObject),
                                         Pair(3, MI_NewObject), Pair(3, MI_DeleteObject)));
}

TEST(MessageDump, NestsCommandListMessageAndAttributes) {
  QMVMessage message(MT_Command, MI_LoadPage, {1, 1, 1}, L_OT_LAREA);
  message.m_attrs.Add<QMVIntMsgAttr>(-1);
  QMVCommand command(nullptr);
  command.AddResult(message);

  TextDump dump;
  command.Dump(&dump);
  // A null dump is accepted and adds nothing to the text. The value -1 is written unsigned, as
  // 4294967295.
  command.Dump(nullptr);
  EXPECT_EQ(
      dump.text,
      "QMVCommand{ThreadId=0 CommandList=OBJ QMVMessageList{Size=0 }!ModificationList=OBJ QMVMessageList{Size=0 }!"
      "QMVClientId=0 Result=OBJ QMVMessageList{Size=1 "
      "QMVMessage{QMVMessageType=MT_Command QMVMessageId=Unknown Obj Type=13 "
      "QMVMsgAttrList{AttrId=0 QMVIntMsgAttr{QMVMsgAttrType=MAT_Int Value=4294967295 }!}!}!}!}!");
}

}  // namespace
