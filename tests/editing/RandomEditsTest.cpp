// Any sequence of commands, fully undone, restores the page; redone, it gives every state again.
#include <gmock/gmock.h>

#include <random>
#include <set>

#include "EditSession.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Format.h"
#include "editing/NodeLookup.h"
#include "zontak/PageContent.h"
#include "zontak/Recognition.h"

namespace {

constexpr int kCommandsPerSequence = 12;
constexpr const char* kEmptiedTable[] = {"Number of PTable and number of LTable differs",
                                         "Number of PCell and number of LCell differs", "Dosn't contains - PTable",
                                         "Incorrect m_list in Table Area"};
// Those that a page without pixels can have without a recogniser, mostly.
constexpr _LE_ZONETYPE kZoneTypes[] = {L_ZONE_TEXT, L_ZONE_TABLE, L_ZONE_GRAPHIC};

class RandomCommands {
 public:
  // With a recogniser, the commands that read the page image come along.
  RandomCommands(EditSession& session, unsigned seed, bool reads = false)
      : m_session(session), m_random(seed), m_reads(reads) {}

  QMVMessage Next() {
    if (m_reads && Below(3) == 0) return Reading();
    switch (Below(19)) {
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
      case 9:
        return Command(MI_CreateNewGraphicZone).Shape({SomeRect()});
      case 10:
        return Command(MI_CreateNewKind5Zone).Shape({SomeRect()});
      case 11:
        return Command(MI_ChangeZoneType, Any(NodeType::PZone)).Int(kZoneTypes[Below(std::size(kZoneTypes))]);
      case 12:
        return ReshapeZone();
      case 13:
        return Command(MI_SubRect).Rect(SomeRect());
      case 14:
        return Command(MI_DeleteZone, Any(NodeType::PZone));
      case 15:
        return Command(MI_ChangeTableGrids, Any(NodeType::PZone)).Int(0);
      case 16:
        return Command(Below(2) == 0 ? MI_CreateTableArea : MI_CreateTextArea).Ids(SomeTLOs());
      case 17:
        return Command(MI_AddRect).Rect(SomeRect()).Int(L_ZONE_GRAPHIC);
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

  // Somewhere on the page, of a size between a word and a column.
  tagRECT SomeRect() {
    const int32_t left = 1440 + Below(7000);
    const int32_t top = 1440 + Below(11000);
    return {left, top, left + 500 + Below(2800), top + 300 + Below(2700)};
  }

  QMVMessage ReshapeZone() {
    const LS_OBJID id = Any(NodeType::PZone);
    const NupaNodePtr zone = FindNodeById(id, *m_session.Editor().m_physPage);
    if (!zone) return Command(MI_ChangeZoneShape, id).Shape({SomeRect()});
    const int32_t shrink = Below(400);
    return Command(MI_ChangeZoneShape, id).Shape({Inflated(zone->Box(), -shrink, -shrink / 2)});
  }

  QMVMessage Reading() {
    switch (Below(5)) {
      case 0:
        return Command(MI_CreateNewTextZones).Shape({SomeRect()});
      case 1:
        return Command(MI_CreateNewKind6Zone).Shape({SomeRect()});
      case 2:
        return Command(MI_ChangeZoneContent, Any(NodeType::PZone)).Int(1 + Below(30));
      case 3:
        return Command(MI_AddRect).Rect(SomeRect()).Int(L_ZONE_TEXT);
      default:
        return Command(Below(2) == 0 ? MI_CreatePictureArea : MI_CreateTextArea).Ids(SomeTLOs());
    }
  }

  // A user drags the outline that an object shows. A rule line, or a multi-column left with only one, has none: a
  // shape grown from its empty box would lie around the page's corner, off the page.
  QMVMessage Resize() {
    const NupaNodePtr object = AnyTLONode();
    if (!object->m_shape.IsSet()) return Command(MI_ResizingPTLO, object->m_ownID).Shape({SomeRect()});
    const int32_t growth = Below(600);
    return Command(MI_ResizingPTLO, object->m_ownID).Shape({Inflated(object->Box(), growth / 2, growth)});
  }

  EditSession& m_session;
  std::mt19937 m_random;
  bool m_reads;
};

// What the message asks for, to find a failing sequence again.
std::string Describe(const QMVMessage& command) {
  std::string text = StrFormat("command %d on %d", command.GetId(), command.GetObjId().localId);
  for (unsigned id = 0; id < 2; ++id) {
    if (const int32_t* value = command.m_attrs.Find<QMVIntMsgAttr>(id)) text += StrFormat(" %d", *value);
    const QMVShape* shape = command.m_attrs.Find<QMVShapeMsgAttr>(id);
    const tagRECT* rect = shape ? &shape->boundingRect : command.m_attrs.Find<QMVRectMsgAttr>(id);
    if (rect) text += StrFormat(" (%d,%d,%d,%d)", rect->left, rect->top, rect->right, rect->bottom);
  }
  return text;
}

// Reads every zone as a line of two words that fill its image.
RECERR ReadTwoWords(const CImage& image, ocr::Scope, ocr::PageContent& content) {
  const int32_t width = image.width;
  const int32_t height = image.height;
  if (width < 10 || height < 4) return RECERR::Ok;
  ocr::Word first{.text = u"Read", .box = {0, 0, width * 2 / 5, height}};
  ocr::Word second{.text = u"again", .box = {width / 2, 0, width, height}};
  content.zones.push_back({.lines = {{.words = {first, second}}}});
  return RECERR::Ok;
}

// A command that fails before it has changed anything may leave no undo level behind; it must leave the page too.
void CheckRandomEdits(EditSession& session, unsigned seed, bool reads) {
  const auto undoCount = [&session] {
    session.Do(Command(MI_QueryUndoState));
    for (const QMVMessage& message : session.received) {
      if (message.GetId() == MI_UndoCount) return *message.m_attrs.Find<QMVIntMsgAttr>(0);
    }
    return -1;
  };
  // Columns that had only a rule line left are empty. A region cut out of the side of a text area leaves it with a
  // step, and the paragraphs that are formatted anew in it are rectangles. A zone given another shape cuts nothing
  // out of the zones that only its new shape reaches: it may overlap them. And a table zone that a new zone would
  // cut into anything but rectangles is left whole, under the new one, while its area makes room: the area then holds
  // neither the zone nor all of its table. Nothing is lost in either.
  session.tolerated = {"Empty m_list",
                       "Empty shape",
                       "Dosn't contains - LPara",
                       "Overlapped Picture Zones",
                       "Overlapped Text or Table Zones",
                       "Area doesn't contains zone",
                       "Dosn't contains - LTable"};
  if (reads) {
    // The zones that are read come back in whole pixels of the image, a few twips larger or smaller than drawn: they
    // may overlap their neighbours, and what the drawn shape cuts (tables, pictures) may stand out of what the zones
    // read cut.
    session.tolerated.insert({"Dosn't contains - PTable", "Dosn't contains - LPicture"});
  }
  RandomCommands commands(session, seed, reads);
  std::vector<std::string> states{session.State()};
  std::string done;
  for (int step = 0; step < kCommandsPerSequence; ++step) {
    const QMVMessage command = commands.Next();
    done += StrFormat("\n%d: ", step) + Describe(command);
    // A grid whose cells hold no letter is refused once the table area has lost its table, until that is undone.
    const std::set<std::string> tolerated = session.tolerated;
    if (command.GetId() == MI_ChangeTableGrids)
      session.tolerated.insert(std::begin(kEmptiedTable), std::end(kEmptiedTable));
    if (std::ranges::count(session.Do(command), RECERR::NotSupported) == 0) session.tolerated = tolerated;
    ASSERT_FALSE(testing::Test::HasFailure()) << done;
    if (undoCount() == static_cast<int32_t>(states.size())) {
      states.push_back(session.State());
    } else {
      ASSERT_EQ(session.State(), states.back()) << done << "\nleft no level, but changed the page";
    }
  }
  for (size_t level = states.size() - 1; level > 0; --level) {
    session.Undo();
    ASSERT_EQ(session.State(), states[level - 1]) << done << "\nundoing level " << level;
  }
  for (size_t level = 1; level < states.size(); ++level) {
    session.Redo();
    ASSERT_EQ(session.State(), states[level]) << done << "\nredoing level " << level;
  }
}

class RandomEdits : public testing::TestWithParam<unsigned> {};

TEST_P(RandomEdits, AreUndoneAndRedoneStepByStep) {
  EditSession session(MixedPage());
  CheckRandomEdits(session, GetParam(), /*reads=*/false);
}

TEST_P(RandomEdits, WithARecogniserAreUndoneAndRedoneStepByStep) {
  ocr::SetRecogniser(ReadTwoWords);
  EditSession session(MixedPage().Scan(100));
  CheckRandomEdits(session, GetParam(), /*reads=*/true);
  ocr::SetRecogniser(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0u, 40u));
// Sequences that once resized a rule line, or a multi-column left with only one, around the page's corner.
INSTANTIATE_TEST_SUITE_P(OutlineLess, RandomEdits, testing::Values(84u, 696u, 2290u));

}  // namespace
