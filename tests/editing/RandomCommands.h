// Seeded random commands of the editing dispatcher, as a user at a client would give them, on the page that an edit
// session has loaded.
#pragma once

#include <random>
#include <set>
#include <string>

#include "EditSession.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Format.h"
#include "editing/NodeLookup.h"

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

  // Null on a page that has none left.
  NupaNodePtr AnyTLONode() {
    std::vector<NupaNodePtr> objects = NodesOf(m_session.Editor().m_logPage->m_list);
    std::erase_if(objects, [](const NupaNodePtr& object) { return object.Is(NodeType::Font); });
    return objects.empty() ? nullptr : objects[Below(objects.size())];
  }

  LS_OBJID AnyTLO() {
    const NupaNodePtr object = AnyTLONode();
    return object ? object->m_ownID : L_NULL_ID;
  }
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
    if (!object) return Command(MI_ResizingPTLO).Shape({SomeRect()});
    if (!object->m_shape.IsSet()) return Command(MI_ResizingPTLO, object->m_ownID).Shape({SomeRect()});
    const int32_t growth = Below(600);
    return Command(MI_ResizingPTLO, object->m_ownID).Shape({Inflated(object->Box(), growth / 2, growth)});
  }

  EditSession& m_session;
  std::mt19937 m_random;
  bool m_reads;
};

// What the message asks for, to find a failing sequence again.
inline std::string Describe(const QMVMessage& command) {
  std::string text = StrFormat("command %d on %d", command.GetId(), command.GetObjId().localId);
  for (unsigned id = 0; id < 2; ++id) {
    if (const int32_t* value = command.m_attrs.Find<QMVIntMsgAttr>(id)) text += StrFormat(" %d", *value);
    const QMVShape* shape = command.m_attrs.Find<QMVShapeMsgAttr>(id);
    const tagRECT* rect = shape ? &shape->boundingRect : command.m_attrs.Find<QMVRectMsgAttr>(id);
    if (rect) text += StrFormat(" (%d,%d,%d,%d)", rect->left, rect->top, rect->right, rect->bottom);
  }
  return text;
}

// Findings of the check on an edited page that do no harm. Columns that had only a rule line left are empty. A region
// cut out of the side of a text area leaves it with a step, and the paragraphs that are formatted anew in it are
// rectangles. A zone given another shape cuts nothing out of the zones that only its new shape reaches: it may overlap
// them. And a table zone that a new zone would cut into anything but rectangles is left whole, under the new one, while
// its area makes room: the area then holds neither the zone nor all of its table. Nothing is lost in either.
inline const std::set<std::string> kEditedPageFindings = {"Empty m_list",
                                                          "Empty shape",
                                                          "Dosn't contains - LPara",
                                                          "Overlapped Picture Zones",
                                                          "Overlapped Text or Table Zones",
                                                          "Area doesn't contains zone",
                                                          "Dosn't contains - LTable"};

// A grid whose cells hold no letter is refused once the table area has lost its table, until that is undone.
inline constexpr const char* kEmptiedTable[] = {"Number of PTable and number of LTable differs",
                                                "Number of PCell and number of LCell differs",
                                                "Dosn't contains - PTable", "Incorrect m_list in Table Area"};

// Does the command, and from then on tolerates what a refused grid leaves.
inline EditSession::Codes DoTolerantly(EditSession& session, const QMVMessage& command) {
  const std::set<std::string> tolerated = session.tolerated;
  if (command.GetId() == MI_ChangeTableGrids) {
    session.tolerated.insert(std::begin(kEmptiedTable), std::end(kEmptiedTable));
  }
  const EditSession::Codes codes = session.Do(command);
  if (std::ranges::count(codes, RECERR::NotSupported) == 0) session.tolerated = tolerated;
  return codes;
}
