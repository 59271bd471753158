#include "DFormat/structure/ReplaceToAreaGroups.h"

#include <algorithm>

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
  std::vector<SplitOffObjects> IsolateRun(const IndexedObjIdList& members, LS_OBJID areaGroup);
  std::vector<SplitOffObjects> SplitAround(const AreaRun& run, const IndexedObjIdList& members);
  std::vector<SplitOffObjects> SplitApart(const AreaRun& run, const IndexedObjIdList& members,
                                          std::span<const TypedObjId> before, std::span<const TypedObjId> fromRun);
  void SplitOff(const AreaRun& run, RunSide side, std::span<const TypedObjId> objects);
  SplitOffObjects SplitOffPiece(const AreaRun& run, RunSide side, std::span<const TypedObjId> objects,
                                PiecePlace place);
  void ReportRefit(const AreaRun& run);
  void MoveToNewParent(const AreaRun& run, std::span<const SplitOffObjects> memberPieces);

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
    const std::vector<SplitOffObjects> memberPieces = IsolateRun(std::exchange(members, {}), current.id);
    parpicParents.InsertUnique({current.id, current.parent});
    for (const SplitOffObjects& piece : memberPieces)
      parpicParents.InsertUnique({piece.group, piece.groupContainer.id});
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

std::vector<SplitOffObjects> AreaGroupReplacement::IsolateRun(const IndexedObjIdList& members, LS_OBJID areaGroup) {
  const LS_OBJID area = FindAncestorOfType(members.front(), L_OT_LAREA);
  CheckedOpen opened(kReplaceReporter, area, L_LAOpenLArea, L_LACloseLArea, "L_LAOpenLArea(areaId)",
                     CheckedOpen::kLeaveOpen);
  const AreaRun run(m_page, members, area, areaGroup);
  const std::vector<SplitOffObjects> memberPieces = SplitAround(run, members);
  opened.Close("L_LACloseLArea(areaId)");
  if (m_newParent && area != m_areaInsertAfter) MoveToNewParent(run, memberPieces);
  return memberPieces;
}

// Only the first unbroken stretch of members is set free, where it is the run's only one in the area and its letters
// follow on from one another. Otherwise see `SplitApart`. Gives the areas made for members of the run.
std::vector<SplitOffObjects> AreaGroupReplacement::SplitAround(const AreaRun& run, const IndexedObjIdList& members) {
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
// order behind the area, in the box around its objects. The pieces of members go to the caller with the run's group.
std::vector<SplitOffObjects> AreaGroupReplacement::SplitApart(const AreaRun& run, const IndexedObjIdList& members,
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
  // Each goes right behind the area: the last first.
  std::vector<SplitOffObjects> memberPieces;
  for (auto piece = pieces.rbegin(); piece + 1 != pieces.rend(); ++piece) {
    const SplitOffObjects made = SplitOffPiece(run, RunSide::After, piece->objects, PiecePlace::AroundItsObjects);
    if (piece->ofMembers) memberPieces.push_back(made);
  }
  std::ranges::reverse(memberPieces);
  RefitArea(m_page, run, pieces.front().objects, PiecePlace::AroundItsObjects);
  ReportRefit(run);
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

// The areas of the run's other pieces of members follow the area, in their order.
void AreaGroupReplacement::MoveToNewParent(const AreaRun& run, std::span<const SplitOffObjects> memberPieces) {
  // Before the move, which may delete the container.
  m_modifiedTLObjects.insert(FindTopLevelObject(run.container.id));
  MoveObject(run.container.id, m_newParent, m_areaInsertAfter, run.area);
  m_areaInsertAfter = run.area;
  for (const SplitOffObjects& piece : memberPieces) {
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
