#include "Nupa/base/NodeOwner.h"

#include <atomic>
#include <utility>
#include <vector>

#include "Nupa/base/NupaNode.h"

namespace {

thread_local NodeOwner* g_activeOwner = nullptr;
std::atomic<uint64_t> g_lastSerial = 0;
std::atomic<int64_t> g_liveNodes = 0;

}  // namespace

CountedNode::CountedNode() : m_serial(++g_lastSerial) { ++g_liveNodes; }

CountedNode::~CountedNode() { --g_liveNodes; }

void CountedNode::Destroy() { delete this; }

int64_t LiveNodeCount() { return g_liveNodes; }

NodeOwner::Scope::Scope(NodeOwner& owner) : m_previous(std::exchange(g_activeOwner, &owner)) {}

NodeOwner::Scope::~Scope() { g_activeOwner = m_previous; }

void NodeOwner::Enrol(NupaNode& node) {
  node.m_owner = g_activeOwner;
  if (!node.m_owner) return;
  node.m_older = std::exchange(node.m_owner->m_newest, &node);
  if (node.m_older) node.m_older->m_newer = &node;
}

void NodeOwner::Withdraw(NupaNode& node) {
  if (!node.m_owner) return;
  (node.m_newer ? node.m_newer->m_older : node.m_owner->m_newest) = node.m_older;
  if (node.m_older) node.m_older->m_newer = node.m_newer;
  node.m_owner = nullptr;
}

// All nodes are held until the last link is cut, so that freeing one never runs down a long chain of others.
void NodeOwner::ReleaseNodes() {
  std::vector<NupaNodePtr> nodes;
  while (m_newest) {
    // A node that was never counted is not ours to free.
    if (m_newest->RefCount() > 0) nodes.push_back(m_newest);
    Withdraw(*m_newest);
  }
  for (const NupaNodePtr& node : nodes) node->ClearLinks();
}
