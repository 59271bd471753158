// A node with nothing but the base's behaviour, and a fixture that builds trees of them.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"

// The type is given on construction, so one class can take the place of any node type in a tree,
// and the one-letter name identifies it in results.
class PlainNode : public NupaNode {
 public:
  PlainNode(char name, NodeType type) : name(name), m_type(type) {}

  NodeType GetType() const override { return m_type; }
  uint32_t GetBackgroundColor() const override { return background; }
  void SetBackgroundColor(uint32_t color) override { background = color; }

  char name;
  uint32_t background = L_C_DefBackground;

 private:
  NodeType m_type;
};

// Frees the nodes that a test makes.
class PlainNodeTest : public testing::Test {
 protected:
  using Rects = std::vector<tagRECT>;

  // The box becomes the first rectangle of the shape. The node has no parent until it is appended.
  static Ref<PlainNode> Node(char name, const tagRECT& box = kUnsetRect, NodeType type = NodeType::Group) {
    const auto node = MakeNode<PlainNode>(name, type);
    node->m_shape.AddRect(box);
    return node;
  }

  static Ref<PlainNode> Child(NupaNode& parent, char name, const tagRECT& box = kUnsetRect,
                              NodeType type = NodeType::Group) {
    const Ref<PlainNode> node = Node(name, box, type);
    AppendChildNode(parent, node);
    return node;
  }

  // Adds the rectangles in the given order, which matters when shapes are compared.
  static NupaShape Stack(const Rects& rects) {
    NupaShape shape;
    for (const tagRECT& rect : rects) shape.AddRect(rect);
    return shape;
  }

  // Turns a list into a short string, so that one comparison covers both members and order. Every
  // node in it must be a PlainNode.
  static std::string Names(const NodeList& nodes) {
    std::string names;
    for (const NupaNodePtr& node : nodes) names += node.As<PlainNode>()->name;
    return names;
  }

  ScopedNodeOwner m_owner;
};
