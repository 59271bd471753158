// The order in which a form's objects are read: row by row, each object followed by what it contains.
#include <algorithm>
#include <deque>
#include <list>

#include "Nupa/geometry/Rect.h"
#include "input/forms/CWZFormPage.h"

namespace {

struct FormOrderNode {
  const CWZFormObject* object = nullptr;
  std::list<FormOrderNode*> children;

  const tagRECT& Rect() const { return object->m_rect; }
};

using OrderList = std::list<FormOrderNode*>;

// Holds the nodes side by side, because boxes that lie in one another can nest deeper than the call stack.
class OrderTree {
 public:
  FormOrderNode* NewNode(const CWZFormObject* object) { return &m_nodes.emplace_back(FormOrderNode{object, {}}); }
  OrderList& Roots() { return m_nodes.front().children; }
  std::deque<FormOrderNode>& Nodes() { return m_nodes; }

 private:
  std::deque<FormOrderNode> m_nodes{1};  // the first stands for the page
};

void AddChildNodes(OrderTree& tree, FormOrderNode& node) {
  for (const CWZFormObject* child : node.object->Children()) {
    if (!child->m_parent) continue;  // is a root already
    AddChildNodes(tree, *node.children.emplace_back(tree.NewNode(child)));
  }
}

// Puts the box into the innermost node around it, and the nodes within it into the box.
void InsertBoxByContainment(OrderList* list, FormOrderNode* box) {
  for (auto node = list->begin(); node != list->end();) {
    if (Contains((*node)->Rect(), box->Rect())) {
      list = &(*node)->children;
      node = list->begin();
    } else if (Contains(box->Rect(), (*node)->Rect())) {
      box->children.splice(box->children.end(), *list, node++);
    } else {
      ++node;
    }
  }
  list->push_back(box);
}

void BuildOrderTree(OrderTree& tree, const CWZFormPage& page) {
  for (const CWZFormObject* object : page.ObjectsOf()) {
    if (object->m_parent || object->m_type == OT_BOX) continue;
    AddChildNodes(tree, *tree.Roots().emplace_back(tree.NewNode(object)));
  }
  for (const CWZBoxObject* box : page.ObjectsOf<CWZBoxObject>()) {
    if (!box->m_parent) InsertBoxByContainment(&tree.Roots(), tree.NewNode(box));
  }
}

bool StartsNewRow(const tagRECT& rect, int32_t rowBottom, int32_t previousTop) {
  return rect.bottom > rowBottom && (rect.top >= rowBottom || rowBottom - rect.top <= rect.top - previousTop);
}

// Cuts a list that is sorted from top to bottom into rows, and orders each from left to right.
void ArrangeRows(OrderList& list) {
  OrderList arranged;
  while (!list.empty()) {
    int32_t rowBottom = list.front()->Rect().bottom;
    int32_t previousTop = list.front()->Rect().top;
    OrderList row;
    do {
      rowBottom = std::min(rowBottom, list.front()->Rect().bottom);
      previousTop = list.front()->Rect().top;
      row.splice(row.end(), list, list.begin());
    } while (!list.empty() && !StartsNewRow(list.front()->Rect(), rowBottom, previousTop));
    row.sort([](const FormOrderNode* a, const FormOrderNode* b) { return a->Rect().left < b->Rect().left; });
    arranged.splice(arranged.end(), row);
  }
  list = std::move(arranged);
}

void SortOrderTree(OrderTree& tree) {
  for (FormOrderNode& node : tree.Nodes()) {
    node.children.sort([](FormOrderNode* a, FormOrderNode* b) { return CompareTopLeft(a->object, b->object); });
    ArrangeRows(node.children);
  }
}

std::vector<const CWZFormObject*> FlattenOrderTree(OrderList pending) {
  std::vector<const CWZFormObject*> order;
  while (!pending.empty()) {
    FormOrderNode* node = pending.front();
    pending.pop_front();
    order.push_back(node->object);
    pending.splice(pending.begin(), node->children);
  }
  return order;
}

}  // namespace

std::vector<const CWZFormObject*> CWZFormPage::GetReadingOrder() const {
  OrderTree tree;
  BuildOrderTree(tree, *this);
  SortOrderTree(tree);
  return FlattenOrderTree(std::move(tree.Roots()));
}
