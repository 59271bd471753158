#include "DFormat/structure/ReplaceToAreaGroups.h"

#include <algorithm>
#include <map>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/core/ObjIdLog.h"
#include "DFormat/reader/CDFReader.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/MemberGroups.h"
#include "DFormat/structure/MoveObject.h"
#include "DFormat/structure/RefitArea.h"
#include "DFormat/structure/SplitOffArea.h"
#include "dorvu/Area.h"
#include "morvat/QMVMessage.h"

namespace {

constexpr int kLogLevel = 3;

QMVMessage Created(LS_OBJID id, L_OBJTYPE type) { return QMVMessage(MT_Modification, MI_NewObject, id, type); }
QMVMessage Modified(LS_OBJID id, L_OBJTYPE type) { return QMVMessage(MT_Modification, MI_ModifyObject, id, type); }

// An area that holds members of a run once the run stands alone, with its area group and that group's parent.
struct RunPiece {
  LS_OBJID area;
  ObjIdPair areaGroup;
  size_t rank = 0;  // the place of its first member in the run
};

class AreaGroupReplacement {
 public:
  AreaGroupReplacement(CDocFormatter& formatter, CPageInfo& page, std::set<LS_OBJID>& modifiedTLObjects,
                       LS_OBJID newParent, LS_OBJID areaInsertAfter)
      : m_formatter(formatter),
        m_page(page),
        m_modifiedTLObjects(modifiedTLObjects),
        m_newParent(newParent),
        m_areaInsertAfter(areaInsertAfter) {}

  void Run(IndexedObjIdPairList& parpicParents);

 private:
  std::vector<RunPiece> IsolateRun(const IndexedObjIdList& members, const AreaGroup& areaGroup);
  std::vector<RunPiece> SplitAround(const AreaRun& run, const IndexedObjIdList& members);
  std::vector<RunPiece> SplitApart(const AreaRun& run, const IndexedObjIdList& members,
                                   std::span<const TypedObjId> before, std::span<const TypedObjId> fromRun);
  void SplitOff(const AreaRun& run, RunSide side, std::span<const TypedObjId> objects);
  SplitOffObjects SplitOffPiece(const AreaRun& run, RunSide side, std::span<const TypedObjId> objects,
                                PiecePlace place);
  void ReportRefit(const AreaRun& run);
  void MoveToNewParent(const AreaRun& run, std::span<const RunPiece> pieces);

  CDocFormatter& m_formatter;
  CPageInfo& m_page;
  std::set<LS_OBJID>& m_modifiedTLObjects;
  const LS_OBJID m_newParent;
  LS_OBJID m_areaInsertAfter;
  QMVMessageList m_messages;
};

void AreaGroupReplacement::Run(IndexedObjIdPairList& parpicParents) {
  const IndexedObjIdPairList input = std::exchange(parpicParents, {});
  IndexedObjIdList members;
  AreaGroup current;
  const auto finishRun = [&] {
    if (members.empty()) return;
    for (const RunPiece& piece : IsolateRun(std::exchange(members, {}), current))
      parpicParents.InsertUnique(piece.areaGroup);
  };

  for (const ObjIdPair& pair : input) {
    // A paragraph of a cell stands for its table, which is what the area holds: the walk would otherwise find no
    // member and move everything out of the area, the paragraph with it.
    const LS_OBJID member = FindAreaMember(pair.first);
    const LS_OBJID group = FindListingGroup(m_page, member);
    if (!group) continue;
    if (const AreaGroup areaGroup = FindAreaGroup(group); areaGroup.id != current.id) {
      finishRun();
      current = areaGroup;
    }
    members.InsertUnique(member);
  }
  finishRun();

  m_messages.push_back(Modified(m_page.m_physicalPage, L_OT_PHYSICALPAGE));
  m_formatter.PostModifications(m_messages);
}

// Gives the areas that hold the run's members, with their area groups, in the order of the run: the area and group of
// the run alone, unless the run came apart.
std::vector<RunPiece> AreaGroupReplacement::IsolateRun(const IndexedObjIdList& members, const AreaGroup& areaGroup) {
  const LS_OBJID area = FindAncestorOfType(members.front(), L_OT_LAREA);
  CheckedOpen opened(kReplaceReporter, area, L_LAOpenLArea, L_LACloseLArea, "L_LAOpenLArea(areaId)",
                     CheckedOpen::kLeaveOpen);
  const AreaRun run(m_page, members, area, areaGroup.id);
  std::vector<RunPiece> pieces = SplitAround(run, members);
  opened.Close("L_LACloseLArea(areaId)");
  if (pieces.empty()) pieces.push_back({area, {areaGroup.id, L_NULL_ID}});
  // The run's own group is still where it was.
  for (RunPiece& piece : pieces) {
    if (piece.area == area) piece.areaGroup.second = areaGroup.parent;
  }
  if (m_newParent) MoveToNewParent(run, pieces);
  return pieces;
}

// Only the first unbroken stretch of members is set free, where it is the run's only one in the area and its letters
// follow on from one another. Otherwise see `SplitApart`, whose pieces it gives; none when the run keeps to its area.
std::vector<RunPiece> AreaGroupReplacement::SplitAround(const AreaRun& run, const IndexedObjIdList& members) {
  const std::vector<TypedObjId> content = CheckedChildren(
      kReplaceReporter, run.area, L_LAInitLParlikeIterator, "L_LAInitLParlikeIterator( areaId , NULL , L_FALSE )",
      L_LANextLParlikeId, "L_LANextLParlikeId( areaId , &paraLike , &objType , NULL )");
  const auto isMember = [&](const TypedObjId& object) { return members.Contains(object.id); };
  const auto stretchBegin = std::ranges::find_if(content, isMember);
  const auto stretchEnd = std::find_if_not(stretchBegin, content.end(), isMember);
  const std::span before(content.begin(), stretchBegin);
  const std::span fromRun(stretchBegin, content.end());
  if (std::any_of(stretchEnd, content.end(), isMember) ||
      PiecesOfOwnLetters(m_page, std::span(stretchBegin, stretchEnd)).size() > 1) {
    return SplitApart(run, members, before, fromRun);
  }
  const std::span after(stretchEnd, content.end());
  if (before.empty() && after.empty()) return {};

  if (!before.empty()) SplitOff(run, RunSide::Before, before);
  if (!after.empty()) SplitOff(run, RunSide::After, after);
  RefitArea(m_page, run, {stretchBegin, stretchEnd}, PiecePlace::BeyondTheRun);
  ReportRefit(run);
  return {};
}

// The run's members stand in the area in more than one stretch, R1 X R2 Y, or the letters of one stretch are not
// theirs alone. Cut only at the first stretch's end, the paragraphs between would move out below the whole run while
// they stand inside its band, and read after all that stays; those behind the second stretch would stay with the run
// in its group and outside its refitted area; and one zone for the stretch would name letters that another zone holds.
// So everything from the run's first stretch on comes apart: its first piece of letters that follow on from one another
// keeps the area, and each piece after it, of members or of others, gets an area, group and zone of its own, in their
// order behind the area, in the box around its objects. The pieces of members go to the caller in the order of the
// run, as the runs of a later pass over them do, each piece then in an area group of its own.
std::vector<RunPiece> AreaGroupReplacement::SplitApart(const AreaRun& run, const IndexedObjIdList& members,
                                                       std::span<const TypedObjId> before,
                                                       std::span<const TypedObjId> fromRun) {
  if (!before.empty()) SplitOff(run, RunSide::Before, before);
  const auto isMember = [&](const TypedObjId& object) { return members.Contains(object.id); };
  struct Piece {
    std::span<const TypedObjId> objects;
    bool ofMembers;
  };
  std::vector<Piece> pieces;
  for (auto stretch = fromRun.begin(); stretch != fromRun.end();) {
    const bool ofMembers = isMember(*stretch);
    const auto stretchEnd =
        std::find_if(stretch, fromRun.end(), [&](const TypedObjId& object) { return isMember(object) != ofMembers; });
    for (const std::span<const TypedObjId> piece : PiecesOfOwnLetters(m_page, std::span(stretch, stretchEnd))) {
      pieces.push_back({piece, ofMembers});
    }
    stretch = stretchEnd;
  }
  std::map<LS_OBJID, size_t> places;
  for (const LS_OBJID member : members) places.emplace(member, places.size());
  const auto rankOf = [&](std::span<const TypedObjId> objects) {
    size_t rank = places.size();
    for (const TypedObjId& object : objects) {
      if (const auto place = places.find(object.id); place != places.end()) rank = std::min(rank, place->second);
    }
    return rank;
  };
  // Each goes right behind the area: the last first.
  std::vector<RunPiece> memberPieces;
  for (auto piece = pieces.rbegin(); piece + 1 != pieces.rend(); ++piece) {
    const SplitOffObjects made = SplitOffPiece(run, RunSide::After, piece->objects, PiecePlace::AroundItsObjects);
    if (piece->ofMembers)
      memberPieces.push_back({made.area, {made.group, made.groupContainer.id}, rankOf(piece->objects)});
  }
  RefitArea(m_page, run, pieces.front().objects, PiecePlace::AroundItsObjects);
  ReportRefit(run);
  memberPieces.push_back({run.area, {run.areaGroup, L_NULL_ID}, rankOf(pieces.front().objects)});
  std::ranges::sort(memberPieces, {}, &RunPiece::rank);
  return memberPieces;
}

// One area for each piece of the objects whose letters follow on from one another. Each is placed right beside the
// run's area: after it, the last piece goes first, so that the pieces keep their order.
void AreaGroupReplacement::SplitOff(const AreaRun& run, RunSide side, std::span<const TypedObjId> objects) {
  std::vector<std::span<const TypedObjId>> pieces = PiecesOfOwnLetters(m_page, objects);
  if (pieces.size() == 1) {
    SplitOffPiece(run, side, objects, PiecePlace::BeyondTheRun);
    return;
  }
  if (side == RunSide::After) std::ranges::reverse(pieces);
  for (const std::span<const TypedObjId> piece : pieces) SplitOffPiece(run, side, piece, PiecePlace::AroundItsObjects);
}

SplitOffObjects AreaGroupReplacement::SplitOffPiece(const AreaRun& run, RunSide side,
                                                    std::span<const TypedObjId> objects, PiecePlace place) {
  const SplitOffObjects made = SplitOffArea(m_page, run, side, objects, place);
  m_messages.AddMessages({
      Created(made.area, L_OT_LAREA),
      Modified(run.container.id, run.container.type),
      Created(made.group, L_OT_LGROUP),
      Modified(made.groupContainer.id, made.groupContainer.type),
      Created(made.zone, L_OT_PZONE),
  });
  m_modifiedTLObjects.insert(FindTopLevelObject(made.area));
  AddInterestGroup(m_formatter, m_page.m_pageheaderId, made.zone);
  return made;
}

void AreaGroupReplacement::ReportRefit(const AreaRun& run) {
  m_modifiedTLObjects.insert(FindTopLevelObject(run.area));
  m_messages.push_front(Modified(run.zone, L_OT_PZONE));
  m_messages.push_front(Modified(run.area, L_OT_LAREA));
}

// Each behind the one before, from `m_areaInsertAfter` on; an area that is `m_areaInsertAfter` itself stays where it
// is.
void AreaGroupReplacement::MoveToNewParent(const AreaRun& run, std::span<const RunPiece> pieces) {
  bool first = true;
  for (const RunPiece& piece : pieces) {
    if (piece.area == m_areaInsertAfter) continue;
    // Before the first move, which may delete the container.
    if (std::exchange(first, false)) m_modifiedTLObjects.insert(FindTopLevelObject(run.container.id));
    MoveObject(run.container.id, m_newParent, m_areaInsertAfter, piece.area);
    m_areaInsertAfter = piece.area;
  }
}

}  // namespace

void ReplaceToAreaGroups(CDocFormatter& formatter, CPageInfo& page, IndexedObjIdPairList& parpicParents,
                         std::set<LS_OBJID>& modifiedTLObjects, LS_OBJID newParent, LS_OBJID areaInsertAfter) {
  const DFTrace trace(kDFFormatterSource, kReplaceOperation);
  if (kDFFormatterLog.IsOn(kLogLevel)) {
    kDFFormatterLog.Piece(kLogLevel, "[%.3d]ReplaceToAreaGroups: newParent: %s, parpic_parents: ", page.m_pageNumber,
                          newParent);
    LogObjIdPairList(parpicParents);
    kDFFormatterLog.Line(kLogLevel, "");
  }

  AreaGroupReplacement(formatter, page, modifiedTLObjects, newParent, areaInsertAfter).Run(parpicParents);

  if (kDFFormatterLog.IsOn(kLogLevel)) {
    kDFFormatterLog.Piece(kLogLevel, "[%.3d]modifiedTLObjects: ", page.m_pageNumber);
    LogObjIdSet(modifiedTLObjects);
    kDFFormatterLog.Line(kLogLevel, "");
  }
}
