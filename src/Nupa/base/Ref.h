// Counted references to element nodes. The counts are plain integers: a tree is used by one thread at a time.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <type_traits>
#include <utility>

#include "Util/NodeType.h"

// What a reference needs of a node. Keeping it apart lets a `Ref<T>` be held, copied and dropped where T is only
// declared.
class CountedNode {
 public:
  CountedNode(const CountedNode&) = delete;
  CountedNode& operator=(const CountedNode&) = delete;

  virtual NodeType GetType() const { return NodeType::None; }

  int32_t RefCount() const { return m_refCounter; }
  // Rises in creation order. Order by this, never by address, so that the same input gives the same output.
  uint64_t Serial() const { return m_serial; }

 protected:
  CountedNode();
  virtual ~CountedNode();

 private:
  template <class T>
  friend class Ref;

  void AddRef() { ++m_refCounter; }
  void Release() {
    if (--m_refCounter < 1) Destroy();
  }
  void Destroy();

  int32_t m_refCounter = 0;
  uint64_t m_serial;
};

// Converts implicitly from a plain pointer and towards a base class; `As` goes the other way, checked.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(U* node) : m_node(Counted(node)) {}
  Ref(const Ref& other) : m_node(Counted(other.m_node)) {}
  Ref(Ref&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
  template <class U>
  requires(std::is_same_v<T, NupaNode> || std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
      : m_node(Counted(other.m_node)) {}
  ~Ref() {
    if (m_node) m_node->Release();
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(m_node, other.m_node);
    return *this;
  }

  void reset() { *this = nullptr; }
  T* get() const { return static_cast<T*>(m_node); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return m_node != nullptr; }

  // Both are false for a null reference.
  bool Is(NodeType type) const { return m_node && m_node->GetType() == type; }
  template <class U>
  bool Is() const {
    return Is(U::kType);
  }

  // Null unless the node has exactly U's type code: a document font is no `NupaLFont` here. A class without a type code
  // (a shared base) matches all that derive from it.
  template <class U>
  Ref<U> As() const {
    if constexpr (requires { U::kType; }) {
      return Is(U::kType) ? static_cast<U*>(m_node) : nullptr;
    } else {
      return dynamic_cast<U*>(m_node);
    }
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return m_node == other.m_node;
  }
  bool operator==(const CountedNode* node) const { return m_node == node; }
  template <class U>
  std::strong_ordering operator<=>(const Ref<U>& other) const {
    return Order() <=> other.Order();
  }

 private:
  template <class U>
  friend class Ref;

  static CountedNode* Counted(CountedNode* node) {
    if (node) node->AddRef();
    return node;
  }
  uint64_t Order() const { return m_node ? m_node->Serial() : 0; }

  CountedNode* m_node = nullptr;
};

using NupaNodePtr = Ref<NupaNode>;
using NodeList = std::list<NupaNodePtr>;
using NodeSet = std::set<NupaNodePtr>;

// A new node without parent: `MakeNode<NupaLArea>()`.
template <class T, class... Args>
Ref<T> MakeNode(Args&&... args) {
  return new T(std::forward<Args>(args)...);
}
