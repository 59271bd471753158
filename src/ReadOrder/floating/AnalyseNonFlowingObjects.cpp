/*
 * Weighs each object that stands beside the columns of a multi-column, and hands it to
 * MoveObjectIntoColumn where the support is far enough ahead of the penalty. The review picks a
 * column, surveys the areas level with the object, gathers the text lines of both and tests
 * whether they form rows. These steps fill one shared placement that the later steps and the move
 * read, so their order matters. Rule lines released by a merged frame join the end of the queue.
 */
#include "ReadOrder/floating/AnalyseNonFlowingObjects.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/floating/MakeFillInArea.h"
#include "ReadOrder/floating/MoveObjectIntoColumn.h"
#include "ReadOrder/shared/CoversShape.h"
#include "ReadOrder/shared/DirectionConflict.h"
#include "ReadOrder/shared/EdgeAlignment.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

// What speaks against the move. From `kVeto` on the object stays, whatever speaks for it.
constexpr int32_t kVeto = 100;
constexpr int32_t kPictureOrTablePenalty = 60;
constexpr int32_t kFramePenalty = 30;
constexpr int32_t kOverhangPenalty = 5;  // for each step
constexpr int32_t kPictureOrTableNeighbourPenalty = 30;
constexpr int32_t kOtherColourPenalty = 20;

// What speaks for it.
constexpr int32_t kTightGapSupport = 30;
constexpr int32_t kSingleLineSupport = 30;
constexpr int32_t kShortLineSupport = 5;
constexpr int32_t kSingleNeighbourSupport = 30;
constexpr int32_t kContainmentSupport = 20;
constexpr int32_t kRowSupport = 20;
constexpr int32_t kCoverageSupport = 30;
constexpr int32_t kAlignmentSupport = 30;
// A frame starts with a penalty of 30, so it needs a support of at least 50.
constexpr int32_t kRequiredLead = 20;

// In twips.
constexpr int32_t kGapPerPenaltyPoint = 5;
constexpr int32_t kOverhangStep = 100;
constexpr int32_t kTightGapLimit = 300;
constexpr int32_t kEdgeLimit = 100;
constexpr int32_t kFrameRowTolerance = 5;
constexpr int32_t kMinRoomAboveFillIn = 101;
constexpr int32_t kMaxFillInPenWidth = 19;

constexpr int kShortLineLimit = 4;  // letters

bool IsPictureOrTable(const NupaNodePtr& node) { return IsPictureArea(node) || IsTableArea(node); }

int32_t KindPenalty(const NupaNodePtr& object) {
  if (IsUprightRuleLine(object)) return kVeto;
  if (object.Is<NupaLArea>() && !IsTextArea(object)) return kPictureOrTablePenalty;
  return object.Is<NupaLFramed>() ? kFramePenalty : 0;
}

// Sideways, the part that sticks out counts; up and down, only a distance that parts the object
// wholly from the column. Each side is rounded down alone: 250 twips out on the right make 2 steps
// and 10 points, while 99 on both sides cost nothing.
int32_t OverhangPenalty(const tagRECT& object, const tagRECT& column) {
  int32_t steps = 0;
  for (const int32_t overhang : {column.top - object.bottom, object.top - column.bottom, column.left - object.left,
                                 object.right - column.right}) {
    steps += std::max(overhang, 0) / kOverhangStep;
  }
  return steps * kOverhangPenalty;
}

// Negative when the two overlap horizontally.
int32_t SidewaysGap(const tagRECT& object, const tagRECT& column) {
  return object.left > column.right ? object.left - column.right : column.left - object.right;
}

// Weighs one object as a part of the column that it stands in, or next to.
class ObjectReview {
 public:
  ObjectReview(const NupaPhysPage& page, const NupaNodePtr& object) : m_page(page), m_object(object) {
    m_placement.object = object;
  }

  bool BelongsToColumnOf(const NupaLMultiColumn& multiColumn) {
    // ChooseColumn sets the column that the later lines dereference. Where there are no columns it
    // returns kVeto, so the exit below is taken before a null column is used.
    m_penalty = KindPenalty(m_object) + ChooseColumn(multiColumn);
    if (m_penalty >= kVeto) return false;
    const NupaLColumn& column = *m_placement.column;
    if (m_object.Is<NupaLArea>() && !IsPictureArea(m_object) && !RunsLikeColumn(*m_object)) return false;
    m_penalty += OverhangPenalty(m_object->Box(), column.Box());
    if (m_penalty >= kVeto) return false;

    SurveyColumn();
    const NodeList objectLines = CollectNodesOfType(*m_object, NodeType::TextLine);
    CollectContent(objectLines);
    m_placement.rowsAgree = TestRows(objectLines);
    const int32_t support = SurroundingsSupport() + LineSupport(objectLines) + PositionSupport();
    // SurveyColumn may have raised the penalty since the last test, and a high support could
    // outweigh even a veto, so the limit is tested again.
    return m_penalty < kVeto && !DirectionsConflict(column, *m_object) && support >= m_penalty + kRequiredLead;
  }

  const ObjectPlacement& Placement() const { return m_placement; }

 private:
  // Returns the penalty for the distance to it.
  int32_t ChooseColumn(const NupaLMultiColumn& multiColumn) {
    NodeList overlapping;
    multiColumn.CollectColumnsOverlappingX(m_object->m_shape, overlapping);
    if (overlapping.size() == 1) {
      m_placement.column = overlapping.front().As<NupaLColumn>();
      return 0;
    }
    if (multiColumn.m_columns.empty()) return kVeto;
    const auto gapTo = [this](const Ref<NupaLColumn>& column) { return SidewaysGap(m_object->Box(), column->Box()); };
    // Reached when no column or several share the object's width. Over several, the smallest gap
    // is not positive, which is a veto. Beside the columns, a gap of 250 twips costs 50 points,
    // and one of 500 reaches the veto by itself.
    m_placement.column = *std::ranges::min_element(multiColumn.m_columns, {}, gapTo);
    const int32_t gap = gapTo(m_placement.column);
    return gap > 0 ? gap / kGapPerPenaltyPoint : kVeto;
  }

  bool RunsLikeColumn(const NupaNode& node) const {
    return EffectiveDirection(node) == EffectiveDirection(*m_placement.column);
  }

  // Finds the nearest areas above and below and those level with the object. Penalties add up per
  // neighbour: a picture on another background colour costs 30 + 20 = 50, so two of them reach the
  // veto.
  void SurveyColumn() {
    const tagRECT& box = m_object->Box();
    for (const NupaNodePtr& node : m_placement.column->m_areas) {
      const tagRECT& other = node->Box();
      if (other.top >= box.bottom) m_gapBelow = std::min(m_gapBelow, other.top - box.bottom);
      if (other.bottom <= box.top) m_gapAbove = std::min(m_gapAbove, box.top - other.bottom);
      if (!OverlapsVertically(box, other)) continue;
      m_placement.levelNeighbours.push_back(node);
      if (IsPictureOrTable(node)) m_penalty += kPictureOrTableNeighbourPenalty;
      if (EffectiveBackground(*node) != EffectiveBackground(*m_object)) m_penalty += kOtherColourPenalty;
    }
  }

  void CollectContent(const NodeList& objectLines) {
    NodeList& lines = m_placement.lines;
    for (const NupaNodePtr& node : m_placement.levelNeighbours) CollectNodesOfType(*node, NodeType::TextLine, lines);
    // Not the copies that a merged area keeps of its parts.
    lines.remove_if([](const NupaNodePtr& line) { return line->m_Parent && line->m_Parent->m_Parent.Is<NupaLArea>(); });
    lines.insert(lines.end(), objectLines.begin(), objectLines.end());
    // For a frame that stands out the list stays empty. TestRows then fails, and the frame can
    // only move whole, with nothing level with it.
    if (m_object.Is<NupaLFramed>() && !StandsOut(*m_object)) m_placement.frameContent = m_object->m_list;
  }

  // Tells whether the lines of the object and of its neighbours form common rows. Pictures, tables
  // and frames without listed content get false from the last return, because frameContent is
  // empty.
  bool TestRows(const NodeList& objectLines) {
    if (IsTextArea(m_object)) return !objectLines.empty() && ArrangeNodeRows(m_placement.lines, 0);
    if (const Ref<NupaLRuleLine> rule = m_object.As<NupaLRuleLine>()) {
      return AddFillInLine(*rule) && ArrangeNodeRows(m_placement.lines, 0);
    }
    const auto fitsColumn = [this](const NupaNodePtr& child) {
      return IsLevelRuleLine(child) || (IsTextArea(child) && RunsLikeColumn(*child));
    };
    return !m_placement.frameContent.empty() && std::ranges::all_of(m_placement.frameContent, fitsColumn) &&
           ArrangeNodeRows(m_placement.lines, kFrameRowTolerance);
  }

  bool AddFillInLine(const NupaLRuleLine& rule) {
    if (m_gapAbove < kMinRoomAboveFillIn || rule.m_lineAttr.width > kMaxFillInPenWidth) return false;
    m_placement.fillIn = MakeFillInArea(rule, m_placement.lines, m_page);
    if (!m_placement.fillIn) return false;
    // The leader line takes part in the row test like a line of text. The area stays in the
    // placement even if that test fails, so the caller discards it either way.
    m_placement.lines.push_back(m_placement.fillIn->m_list.front());
    return true;
  }

  int32_t SurroundingsSupport() const {
    int32_t support = m_placement.rowsAgree ? kRowSupport : 0;
    // A gap stays at kMaxCoordinate where no area was found, so the sum is widened to 64 bits to
    // keep it from overflowing.
    if (int64_t{m_gapAbove} + m_gapBelow < kTightGapLimit) support += kTightGapSupport;
    if (m_placement.levelNeighbours.size() == 1) support += kSingleNeighbourSupport;
    return support;
  }

  // A single line counts 30 whatever its length. Otherwise each line under 4 letters adds 5: lines
  // of 3, 2 and 10 letters give 10, and no lines give 0.
  static int32_t LineSupport(const NodeList& objectLines) {
    if (objectLines.size() == 1) return kSingleLineSupport;
    int32_t support = 0;
    for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(objectLines)) {
      if (line->m_letters.Count() < kShortLineLimit) support += kShortLineSupport;
    }
    return support;
  }

  int32_t PositionSupport() const {
    const NupaLColumn& column = *m_placement.column;
    int32_t support = 0;
    if (ContainsHorizontally(column.Box(), m_object->Box()) &&
        ContainsHorizontally(m_object->m_extShape.boundingRect, column.Box())) {
      support += kContainmentSupport;
    }
    if (CoversEveryRect(column.m_shape, m_object->m_shape)) support += kCoverageSupport;
    if (SidesLineUp(column.Box(), m_object->Box(), kEdgeLimit)) support += kAlignmentSupport;
    return support;
  }

  const NupaPhysPage& m_page;
  const NupaNodePtr m_object;
  ObjectPlacement m_placement;
  int32_t m_penalty = 0;
  int32_t m_gapAbove = kMaxCoordinate;
  int32_t m_gapBelow = kMaxCoordinate;
};

}  // namespace

void AnalyseNonFlowingObjects(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn) {
  // A copy, because moves take objects out of m_frames, and merged frames add rule lines to it,
  // while the loop runs.
  NodeList pending = multiColumn->m_frames;
  for (; !pending.empty(); pending.pop_front()) {
    ObjectReview review(*rod.m_physPage, pending.front());
    const ObjectPlacement& placement = review.Placement();
    if (review.BelongsToColumnOf(*multiColumn)) MoveObjectIntoColumn(rod, *multiColumn, placement);
    if (placement.fillIn) DiscardAreaAndZone(placement.fillIn);
    // The rule lines that a dissolved frame leaves behind are weighed too.
    for (const NupaNodePtr& child : placement.frameContent) {
      // Only a merge hands a child to the multi-column. After a refusal or a whole move its parent
      // is still the frame, and it is not queued.
      if (child->m_Parent == multiColumn) pending.push_back(child);
    }
  }
}
