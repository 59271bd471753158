/*
 * Goes down the node tree, rebuilds the candidates of each text line and gathers them in one
 * classifier per list container. A container inside another sorts its own lines first and is then
 * merged into the outer classifier; only an outermost one settles its lists. Settling classifies,
 * breaks the lists that other markers interrupt, classifies what is left and then invalidates
 * short runs. Lines with no container around them get candidates but no list.
 */
#include "ParaDetect/lists/OrderNumbering.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/lists/FindBullets.h"
#include "ParaDetect/lists/PDSemanticNumberClassifier.h"

namespace {

// Reads the lines in order and breaks off the lists that a bullet or another list interrupts.
class InterruptionWalk {
 public:
  explicit InterruptionWalk(PDSemanticNumberClassifier& classifier) : m_classifier(classifier) {
    classifier.MarkSetEntries(m_buckets);
  }

  void OrderNumberingInTree(const NupaNode& container) {
    for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(container)) {
      if (line->m_bullets.empty() || line->m_bullets.front().type == L_BULT_NONE) continue;
      const PDBullets& entry = line->m_bullets.front();
      if (!m_previous) {
        m_previous = &entry;
      } else if (entry.type == L_BULT_BULLET) {
        // The bullet itself is not remembered, so the next marked line, whatever its type, starts
        // the walk afresh.
        m_classifier.SplitListAfter(*std::exchange(m_previous, nullptr), m_buckets);
      } else {
        MeetNumber(entry);
      }
    }
  }

 private:
  PDBulletsBucket* BucketOf(const PDBullets* entry) const {
    const auto found = m_buckets.find(entry);
    return found == m_buckets.end() ? nullptr : found->second;
  }

  void MeetNumber(const PDBullets& entry) {
    const PDBulletsBucket* list = BucketOf(&entry);
    const PDBulletsBucket* previousList = BucketOf(m_previous);
    // A list is interrupted only if it goes on behind the last marked line. In 1, 2, a, 3 the
    // numbers still have 3 to come when "a" turns up; in 1, 2, a their last entry is 2, and
    // nothing is broken.
    const bool interrupts = list && previousList && list != previousList && &previousList->Back() != m_previous;
    // An invalid number only splits the previous list and is not remembered. A valid one
    // invalidates that whole list, the entries already passed included.
    if (entry.isInvalid) {
      if (interrupts) m_classifier.SplitListAfter(*m_previous, m_buckets);
      return;
    }
    if (interrupts) {
      for (PDBullets* broken : *previousList) broken->isInvalid = true;
    }
    m_previous = &entry;
  }

  PDSemanticNumberClassifier& m_classifier;
  BucketsByEntry m_buckets;
  const PDBullets* m_previous = nullptr;  // of the last marked line
};

void SettleLists(const NupaNode& container, PDSemanticNumberClassifier& classifier) {
  classifier.Classify(PendingEntries::Drop);
  classifier.RemoveInvalidBuckets();
  classifier.RevisitEntries();
  InterruptionWalk(classifier).OrderNumberingInTree(container);
  classifier.Classify(PendingEntries::Keep);
  classifier.InvalidateShortRuns();
  classifier.RemoveInvalidBuckets();
}

bool IsFormFrame(const NupaNode& node) {
  const NupaLFramed* frame = node.As<NupaLFramed>();
  return frame && frame->HasFlag(LFT_FormZone);
}

void OrderNumbering(const NodeList& nodes, PDSemanticNumberClassifier* outer) {
  for (const NupaNodePtr& node : nodes) {
    if (const Ref<NupaLTextLine> line = node.As<NupaLTextLine>()) {
      // Must come before the line is handed over: buckets hold pointers to its candidates, and
      // rebuilding these later would leave the pointers dangling.
      FindBullets(*line);
      if (outer) outer->AddLineBullets(line);
    } else if (!IsListContainer(*node) || IsFormFrame(*node)) {
      // No classifier of its own: the lines below go to the one around the node, if there is one.
      OrderNumbering(node->m_list, outer);
    } else {
      PDSemanticNumberClassifier own{PDInvaliderBucket(MarkerPositionBase::Line)};
      OrderNumbering(node->m_list, &own);
      if (outer) {
        own.Classify(PendingEntries::Keep);
        own.RemoveInvalidBuckets();
        outer->Merge(own);
      } else {
        SettleLists(*node, own);
      }
    }
  }
}

}  // namespace

bool IsListContainer(const NupaNode& node) {
  constexpr NodeTypeMask kContainers{NodeType::Area, NodeType::MultiColumn, NodeType::Frame};
  return kContainers.Contains(node.GetType()) && !HasChildOfType(node, NodeType::MultiColumn) &&
         !HasChildOfType(node, NodeType::Frame);
}

void OrderNumbering(const NodeList& nodes) { OrderNumbering(nodes, nullptr); }
