// Nodes refer to each other in cycles (parent and child, zone and area, chains of areas), so counting alone never frees
// them. Every node therefore enrols with the owner that is active on the thread that makes it: a page run, a document
// formatter or an editor. When the owner ends it cuts the links of all its nodes, and they go.
#pragma once

#include <cstdint>

class NupaNode;

class NodeOwner {
 public:
  // While it lives, the nodes that this thread makes belong to `owner`. Scopes nest.
  class Scope {
   public:
    explicit Scope(NodeOwner& owner);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

   private:
    NodeOwner* m_previous;
  };

  NodeOwner() = default;
  NodeOwner(const NodeOwner&) = delete;
  NodeOwner& operator=(const NodeOwner&) = delete;
  ~NodeOwner() { ReleaseNodes(); }

  // Calls `ClearLinks` on every enrolled node. One that is still held from outside survives, alone and without owner.
  void ReleaseNodes();

 private:
  friend class NupaNode;

  static void Enrol(NupaNode& node);
  static void Withdraw(NupaNode& node);

  NupaNode* m_newest = nullptr;
};

// An owner that is active for as long as it lives: for a run that keeps no node, and for tests.
class ScopedNodeOwner : public NodeOwner {
 private:
  Scope m_scope{*this};
};

// The nodes alive in the whole process.
int64_t LiveNodeCount();
