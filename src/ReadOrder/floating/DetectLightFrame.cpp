/*
 * Gathers clusters of objects from a frame and its multi-columns and puts groups of two or more
 * into frames of their own. The objects and the column text are indexed once, then clusters are
 * drawn from the index until the search ends. Each cluster is walked from the top and split into
 * members in line with a column and members beside the columns. A wide gap or a new section closes
 * both groups, and closing them is what makes the frames and moves the members.
 */
#include "ReadOrder/floating/DetectLightFrame.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/shared/LightFrameSearch.h"
#include "ReadOrder/shared/RemoveEmptyNodeChain.h"

namespace {

using Tag = NupaNodeShapeObject::Tag;

// In twips.
constexpr int32_t kMaxGapInGroup = 500;
constexpr int32_t kMaxGapBetweenGroups = 199;

constexpr size_t kMinMembers = 2;

NupaNodeShapeObject IndexObjectsAndText(const NupaLFramed& frame) {
  NupaNodeShapeObject shapes(frame.m_shape);
  const auto addObjects = [&shapes](const NodeList& objects) {
    for (const NupaNodePtr& object : objects) {
      // Header and footer objects share the tag of the column text, which keeps them apart from
      // the other objects.
      shapes.AddNodes({object}, (object->m_sign & SGN_HeaderORFooter) != 0 ? Tag::Second : Tag::First);
    }
  };
  addObjects(frame.m_frames);
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    addObjects(multiColumn->m_frames);
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) shapes.AddNodes(column->m_areas, Tag::Second);
  }
  shapes.Build();
  return shapes;
}

// Null when there is none, or more than one.
Ref<NupaLMultiColumn> OnlyBandBeside(const NupaLFramed& frame, const tagRECT& box) {
  MultiColumnList bands = frame.m_multiColumns;
  bands.remove_if([&box](const Ref<NupaLMultiColumn>& band) { return !OverlapsVertically(band->Box(), box); });
  return bands.size() == 1 ? bands.front() : nullptr;
}

Ref<NupaLFramed> AddEmptyFrame(const tagRECT& box, NupaLFramed& frame, const Ref<NupaLMultiColumn>& band) {
  const Ref<NupaLFramed> light = MakeNode<NupaLFramed>();
  light->m_shape = NupaShape(box);
  band ? band->AddFrameGrowShape(light) : frame.AddFrameGrowShape(light);
  return light;
}

void MakeInColumnFrame(NupaLFramed& frame, const NodeList& members) {
  const tagRECT box = UnionOfLayoutBoxes(members);
  const Ref<NupaLFramed> light = AddEmptyFrame(box, frame, OnlyBandBeside(frame, box));
  for (const NupaNodePtr& member : members) {
    // Kept before the move changes m_Parent, so that a parent left empty can be cleared away
    // afterwards.
    const NupaNodePtr oldParent = member->m_Parent;
    light->m_shape.AddRect(member->Box());
    light->AddFrame(member);
    RemoveEmptyNodeChain(oldParent);
  }
  light->m_shape = NupaShape(light->Box());
}

// A frame that already has the box serves; one that covers it takes the new frame in.
Ref<NupaLFramed> OutsideFrameFor(NupaLFramed& frame, const tagRECT& box) {
  const Ref<NupaLMultiColumn> band = OnlyBandBeside(frame, box);
  for (const Ref<NupaLFramed>& host : band ? CollectNodes<NupaLFramed>(*band) : CollectNodes<NupaLFramed>(frame)) {
    // The first frame that covers the box decides, even if a later one has exactly that box.
    if (Covers(host->m_shape, box)) return host->Box() == box ? host : AddEmptyFrame(box, *host, nullptr);
  }
  return AddEmptyFrame(box, frame, band);
}

bool IsOrHolds(const NupaNodePtr& container, NupaNodePtr node) {
  while (node && node != container) node = node->m_Parent;
  return static_cast<bool>(node);
}

void MakeOutsideFrame(NupaLFramed& frame, const NodeList& members) {
  const Ref<NupaLFramed> light = OutsideFrameFor(frame, UnionOfLayoutBoxes(members));
  for (const NupaNodePtr& member : members) {
    // The frame found above may itself be a member of the cluster, or lie inside one. Moving that
    // member into it would make the frame its own ancestor.
    if (IsOrHolds(member, light)) continue;
    const NupaNodePtr oldParent = member->m_Parent;
    RemoveFromParent(member);
    light->AddFrameGrowShape(member);
    if (const Ref<NupaLFramed> oldFrame = oldParent.As<NupaLFramed>(); oldFrame && oldFrame->m_list.empty()) {
      oldFrame->DetachFromParent(true);
      oldFrame->ReleaseReferences();
    } else if (oldParent.Is<NupaLMultiColumn>()) {
      RemoveEmptyNodeChain(oldParent);
    }
  }
  light->m_shape = NupaShape(light->Box());
}

// Sorts the members of each cluster, from the top, into those in line with a column and those beside the columns.
class ClusterFramer {
 public:
  explicit ClusterFramer(NupaLFramed& frame) : m_frame(frame) {}

  void FrameCluster(const NodeList& cluster) {
    for (const NupaNodePtr& node : SortedByKey(cluster, NodeKey::Top)) {
      const tagRECT box = node->Box();
      // Tested before m_lowestBottom takes in this member's bottom, as the gap is measured from
      // what came earlier.
      if (StartsNewGroups(box)) CloseGroups();
      (IsInColumn(box) ? m_inColumn : m_outside).push_back(node);
      m_lowestBottom = std::max(m_lowestBottom, box.bottom);
    }
    CloseGroups();
  }

 private:
  bool IsEmpty() const { return m_inColumn.empty() && m_outside.empty(); }

  // For the later members of a group, only the multi-columns up to the first one below the box count.
  bool IsInColumn(const tagRECT& box) const {
    const auto isInLine = [&box](const Ref<NupaLColumn>& column) { return OverlapsHorizontally(column->Box(), box); };
    for (const Ref<NupaLMultiColumn>& band : m_frame.m_multiColumns) {
      if (OverlapsVertically(band->Box(), box) && std::ranges::any_of(band->m_columns, isInLine)) return true;
      if (!IsEmpty() && band->Box().top > box.bottom) break;
    }
    return false;
  }

  // The box stands beside a multi-column that starts below all that was gathered so far.
  bool EntersNewSection(const tagRECT& box) const {
    int32_t previousBottom = 0;
    for (const Ref<NupaLMultiColumn>& band : m_frame.m_multiColumns) {
      // The box must start below the previous multi-column too. With a lowest bottom of 2000, a
      // previous band ending at 2200 and this one starting at 2400, a box from 2300 to 2600 enters
      // the new section, while one from 2150 does not.
      const bool startsLower = m_lowestBottom <= band->Box().top && std::max(previousBottom, m_lowestBottom) < box.top;
      if (startsLower && OverlapsVertically(band->Box(), box)) return true;
      if (band->Box().top > box.bottom) break;
      previousBottom = band->Box().bottom;
    }
    return false;
  }

  bool StartsNewGroups(const tagRECT& box) const {
    // Only a box out of line with the columns can close the groups. A distance of 500 twips still
    // holds them together, unless a new section begins; 501 does not.
    return !IsEmpty() && !IsInColumn(box) && (box.top - m_lowestBottom > kMaxGapInGroup || EntersNewSection(box));
  }

  void CloseGroups() {
    const int32_t gap = -HorizontalOverlap(UnionOfLayoutBoxes(m_inColumn), UnionOfLayoutBoxes(m_outside));
    // Groups less than 200 twips apart become one outside group: a right edge at 4000 and a left
    // edge at 4150 give a gap of 150 and join, while 4200 keeps them apart. Overlapping groups
    // have a negative gap and join too.
    if (gap <= kMaxGapBetweenGroups) m_outside.splice(m_outside.end(), m_inColumn);
    // A lone member gets no frame and stays where it is.
    if (m_inColumn.size() >= kMinMembers) MakeInColumnFrame(m_frame, m_inColumn);
    if (m_outside.size() >= kMinMembers) MakeOutsideFrame(m_frame, m_outside);
    m_inColumn.clear();
    m_outside.clear();
  }

  NupaLFramed& m_frame;
  NodeList m_inColumn;
  NodeList m_outside;
  int32_t m_lowestBottom = 0;  // of all clusters so far
};

}  // namespace

void DetectLightFrame(const Ref<NupaLFramed>& frame) {
  if (frame->m_multiColumns.empty()) return;
  NupaNodeShapeObject shapes = IndexObjectsAndText(*frame);
  ClusterFramer framer(*frame);
  for (;;) {
    NodeList cluster;
    NupaShape region;
    if (!FindLightFrameCandidates(shapes, cluster, region)) return;
    // A cluster that takes in everything indexed sets nothing apart, so it is skipped and the
    // search goes on.
    if (cluster.size() < kMinMembers || cluster.size() >= shapes.size()) continue;
    // A cluster of nothing but rule lines ends the whole search, not just its own turn.
    if (std::ranges::all_of(cluster, [](const NupaNodePtr& node) { return node.Is(NodeType::RuleLine); })) return;
    framer.FrameCluster(cluster);
  }
}
