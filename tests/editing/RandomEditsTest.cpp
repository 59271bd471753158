// Any sequence of commands, fully undone, restores the page; redone, it gives every state again.
#include <gmock/gmock.h>

#include <random>

#include "EditSession.h"
#include "Nupa/logical/NupaLogPage.h"
#include "SamplePages.h"

namespace {

constexpr int kCommandsPerSequence = 12;

class RandomCommands {
 public:
  RandomCommands(EditSession& session, unsigned seed) : m_session(session), m_random(seed) {}

  QMVMessage Next() {
    switch (Below(10)) {
      case 0:
        return Command(MI_ChangeRODOfTLO).Ids(SomeTLOs());
      case 1:
        return Command(MI_ChangeRODInPTLO, AnyTLO()).Ids({Any(NodeType::Area), Any(NodeType::Area)});
      case 2:
        return Command(MI_DeleteTLO).Ids({AnyTLO()});
      case 3:
        return Command(MI_BreakTLO).Ids(SomeTLOs());
      case 4:
        return Command(MI_CreatePTLO).Ids(SomeTLOs());
      case 5:
        return Command(MI_CreateMTLO).Ids(SomeTLOs());
      case 6:
        return Command(MI_ChangeAreaType).Ids(SomeTLOs()).Int(L_GT_BODY + Below(3));
      case 7:
        return Resize();
      case 8:
        return Command(MI_SaveObject, AnyTLO());
      default:
        return Command(MI_RedactTextRegion, Any(NodeType::Para)).Int(0).Int(Below(12));
    }
  }

 private:
  int32_t Below(size_t limit) { return static_cast<int32_t>(m_random() % limit); }

  LS_OBJID Any(NodeType type) {
    const ObjIdList ids = m_session.IdsOf(type);
    return ids.empty() ? L_NULL_ID : ids[Below(ids.size())];
  }

  NupaNodePtr AnyTLONode() {
    std::vector<NupaNodePtr> objects = NodesOf(m_session.Editor().m_logPage->m_list);
    std::erase_if(objects, [](const NupaNodePtr& object) { return object.Is(NodeType::Font); });
    return objects[Below(objects.size())];
  }

  LS_OBJID AnyTLO() { return AnyTLONode()->m_ownID; }
  ObjIdList SomeTLOs() { return Below(2) == 0 ? ObjIdList{AnyTLO()} : ObjIdList{AnyTLO(), AnyTLO()}; }

  QMVMessage Resize() {
    const NupaNodePtr object = AnyTLONode();
    const int32_t growth = Below(600);
    return Command(MI_ResizingPTLO, object->m_ownID).Shape({Inflated(object->Box(), growth / 2, growth)});
  }

  EditSession& m_session;
  std::mt19937 m_random;
};

class RandomEdits : public testing::TestWithParam<unsigned> {};

TEST_P(RandomEdits, AreUndoneAndRedoneStepByStep) {
  EditSession session(MixedPage());
  session.tolerated = {"Empty m_list", "Empty shape"};  // of columns that had only a rule line left
  RandomCommands commands(session, GetParam());
  std::vector<std::string> states{session.State()};
  for (int step = 0; step < kCommandsPerSequence; ++step) {
    const QMVMessage command = commands.Next();
    session.Do(command);
    ASSERT_FALSE(HasFailure()) << "step " << step << ", command " << command.GetId();
    states.push_back(session.State());
  }
  for (int step = kCommandsPerSequence - 1; step >= 0; --step) {
    session.Undo();
    ASSERT_EQ(session.State(), states[step]) << "undoing step " << step;
  }
  for (int step = 0; step < kCommandsPerSequence; ++step) {
    session.Redo();
    ASSERT_EQ(session.State(), states[step + 1]) << "redoing step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0u, 8u));

}  // namespace
