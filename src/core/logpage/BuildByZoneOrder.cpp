/*
 * Converts the physical page's children one by one into a flat sequence of logical objects in
 * their stored order, and only then fits the visible frames into it. Frames are taken from the
 * smallest up, so that an inner frame already stands in the sequence as one object when a larger
 * one looks for its content. The finished sequence becomes the children of the logical page, and
 * frames left with a single area are then replaced by it.
 */
#include "core/logpage/BuildByZoneOrder.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/logpage/ShapeRelation.h"
#include "core/logpage/ZoneAreas.h"

namespace {

constexpr NodeTypeMask kPhysicalOnly{NodeType::PFont, NodeType::PWordInfo, NodeType::PImage};

// The frame of a form is in both lists from the start. A visible frame is in `frames` alone until
// PlaceFrame finds its position in the sequence.
struct LogicalObjects {
  NodeList sequence;  // becomes the children of the logical page
  std::vector<Ref<NupaLFramed>> frames;
};

void ConvertZone(const Ref<NupaPZone>& zone, LogicalObjects& objects, PageLists& lists) {
  if (zone->m_zoneType == L_ZONE_FORM) {
    objects.frames.push_back(TakeFormContent(*zone, lists));
    objects.sequence.push_back(objects.frames.back());
  } else if (zone->m_zoneType == L_ZONE_IGNORE) {
    lists.setAside.push_back(zone);
    UnlinkNode(zone);
    zone->ReleaseReferences();
  } else {
    DropZoneNumbering(*zone);
    objects.sequence.push_back(MakeZoneArea(*zone, lists));
  }
}

LogicalObjects ConvertChildren(NupaPhysPage& physPage, const Ref<NupaPImage>& pageImage, PageLists& lists) {
  LogicalObjects objects;
  for (const NupaNodePtr& child : NodesOf(physPage.m_list)) {
    if (const Ref<NupaPZone> zone = child.As<NupaPZone>()) {
      PrepareZone(*zone, pageImage);
      ConvertZone(zone, objects, lists);
    } else if (const Ref<NupaPFrame> frame = child.As<NupaPFrame>()) {
      objects.frames.push_back(MakeNode<NupaLFramed>());
      objects.frames.back()->SetFromPFrame(*frame);
    } else if (const Ref<NupaPRuleLine> source = child.As<NupaPRuleLine>()) {
      if (!HasLength(*source)) continue;
      const auto line = MakeNode<NupaLRuleLine>();
      line->SetFromPRuleLine(*source);
      // Listed twice on purpose: the set-aside list hands the line on to later steps, while the
      // sequence gives it its place on the page.
      lists.setAside.push_back(line);
      objects.sequence.push_back(line);
    } else if (!kPhysicalOnly.Contains(child->GetType())) {
      objects.sequence.push_back(child);
    }
  }
  return objects;
}

// Decides whether a run may be given up for a later one. Pictures, rule lines and empty frames do
// not count as content, so a run of these alone can be dropped.
bool HoldsContent(const NupaNodePtr& node) {
  return node.Is<NupaLFramed>() ? !node->m_list.empty() : node.Is<NupaLArea>() && !IsPictureArea(node);
}

// The last unbroken run of objects inside the frame. None when an earlier run has content, or when something other than
// a rule line or a picture crosses the frame's edge.
std::vector<NodePosition> FindFrameContent(const NupaLFramed& frame, NodeList& sequence) {
  // For text A inside, text X outside and text B inside, X breaks the run and B finds that it had
  // content, so the frame gets nothing. Were A a picture, the run would restart and hold B alone.
  // A rule line inside the frame joins the run even after a break and does not restart it.
  std::vector<NodePosition> run;
  bool broken = false;
  bool hasContent = false;
  for (auto entry = sequence.begin(); entry != sequence.end(); ++entry) {
    const NupaNodePtr& node = *entry;
    const ShapeRelation relation = GetShapeRelation(frame.m_shape, node->m_shape);
    if (!relation.meets) {
      broken = !run.empty();
    } else if (relation.inside) {
      if (broken && !node.Is<NupaLRuleLine>()) {
        if (hasContent) return {};
        run.clear();
        broken = false;
      }
      run.push_back(entry);
      hasContent |= HoldsContent(node);
    } else if (IsPictureArea(node)) {
      // A picture across the edge neither joins nor breaks the run. Its mark stays even if the
      // frame ends up without content.
      node->As<NupaLArea>()->m_areaType |= LAT_ImageUnderText;
    } else if (!node.Is<NupaLRuleLine>()) {
      return {};
    }
  }
  return run;
}

void PlaceFrame(const Ref<NupaLFramed>& frame, NodeList& sequence) {
  const std::vector<NodePosition> content = FindFrameContent(*frame, sequence);
  frame->m_extraFrame = content.empty();
  // The frame goes in before its first object while that object still marks the spot. The
  // positions are list iterators, so inserting the frame and erasing one entry leave the others
  // valid, and each node is handed over before its entry goes.
  sequence.insert(content.empty() ? sequence.end() : content.front(), frame);
  for (const NodePosition& entry : content) {
    frame->AddFrame(*entry);
    sequence.erase(entry);
  }
}

// The area is put next to the frame while the frame still has its place, and the frame is removed
// afterwards. The area thus takes over the frame's position among its siblings.
void ReplaceByArea(const Ref<NupaLFramed>& frame, const Ref<NupaLArea>& area, NupaLogPage& logPage) {
  const NupaNodePtr parent = frame->m_Parent;
  frame->RemoveChild(area);
  if (const Ref<NupaLFramed> outer = parent.As<NupaLFramed>()) {
    outer->InsertFrameAfter(area, frame);
  } else {
    InsertChildNodeBeforeSibling(logPage, frame, area);
  }
  TakeOverFrameLooks(*area, *frame);
  parent->RemoveChild(frame);
  frame->ReleaseReferences();
}

}  // namespace

void BuildLogPageKeepZoneOrder(NupaPhysPage& physPage, NupaLogPage& logPage, PageLists& lists) {
  lists.runs.clear();
  LogicalObjects objects = ConvertChildren(physPage, PrepareLogPage(physPage, logPage), lists);

  SortNodesByKey(objects.frames, NodeKey::Surface);
  for (const Ref<NupaLFramed>& frame : objects.frames) {
    // Frames of forms are skipped because they already stand in the sequence with their own
    // content.
    if (!frame->HasFlag(LFT_FormZone)) PlaceFrame(frame, objects.sequence);
  }
  AppendChildNodes(logPage, objects.sequence);

  // Needs the parents set by the steps above. Going from the smallest up lets replacements
  // cascade: an outer frame whose only child was a frame holds a single area once that inner frame
  // is replaced, and is then replaced as well.
  for (const Ref<NupaLFramed>& frame : objects.frames) {
    if (const Ref<NupaLArea> area = SoleAreaOf(*frame)) ReplaceByArea(frame, area, logPage);
  }
}
