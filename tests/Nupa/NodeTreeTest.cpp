/*
 * Checks how nodes are moved between parents, searched, sorted, made and freed, and how they work
 * with the storage that registers them. The cases on insertion start from two small families, p
 * with a, b, c and q with x, y, and compare the one-letter names of the children in order. Parents
 * and children hold references to each other, so a tree is a cycle that has to be released
 * explicitly or by a ScopedNodeOwner; LiveNodeCount shows whether that worked. The last case
 * leaves the tree and checks the wrappers around store calls, which log failures and close what
 * they opened.
 */
#include <set>
#include <string>

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreCall.h"
#include "PlainNode.h"
#include "dorvu/Store.h"
#include "support/LogCapture.h"

namespace {

class NodeTree : public PlainNodeTest {
 protected:
  // Builds new families and drops the handles to the old ones, so that no case sees the moves of
  // the one before it.
  void Reset() {
    p = Node('p');
    a = Child(*p, 'a');
    b = Child(*p, 'b');
    c = Child(*p, 'c');
    q = Node('q');
    x = Child(*q, 'x');
    y = Child(*q, 'y');
  }

  NupaNodePtr p, a, b, c, q, x, y;
};

TEST_F(NodeTree, InsertionsMoveNodesAndNeverListThemTwice) {
  // Called inside a case, after Reset, so the position belongs to the current list. One taken
  // while the table is built would point into a list of another node.
  const auto at = [](const NupaNodePtr& node) { return FindNodeInParent(*node); };
  // The expected text gives the children of p, a blank, then those of q. Several cases pass
  // q->m_list itself, which empties while its nodes move. Prepending a list reverses it, because
  // every node goes to the front in turn. A sibling that is not a child of p puts the node at the
  // end, while a null sibling or the end position puts it first.
  const std::pair<std::function<void()>, const char*> kCases[] = {
      {[&] { AppendChildNode(*p, q->m_list.front()); }, "abcx y"},
      {[&] { AppendChildNode(*p, a); }, "abc xy"},
      {[&] { AppendChildNodes(*p, q->m_list); }, "abcxy "},
      {[&] { PrependChildNodes(*p, q->m_list); }, "yxabc "},
      {[&] { PrependChildNode(*p, c); }, "cab xy"},
      {[&] { PrependChildNode(*p, a); }, "abc xy"},
      {[&] { InsertChildNodeBefore(*p, at(b), x); }, "axbc y"},
      {[&] { InsertChildNodeBefore(*p, at(b), a); }, "bac xy"},
      {[&] { InsertChildNodeBefore(*p, at(b), b); }, "abc xy"},
      {[&] { InsertChildNodeAfter(*p, p->m_list.end(), x); }, "xabc y"},
      {[&] { InsertChildNodeAfter(*p, at(a), c); }, "acb xy"},
      {[&] { InsertChildNodeAfter(*p, at(a), a); }, "abc xy"},
      {[&] { InsertChildNodesAfter(*p, at(a), q->m_list); }, "axybc "},
      {[&] { InsertChildNodeBeforeSibling(*p, a, c); }, "cab xy"},
      {[&] { InsertChildNodeBeforeSibling(*p, y, x); }, "abcx y"},
      {[&] { InsertChildNodeAfterSibling(*p, b, a); }, "bac xy"},
      {[&] { InsertChildNodeAfterSibling(*p, c, a); }, "bca xy"},
      {[&] { InsertChildNodeAfterSibling(*p, c, c); }, "abc xy"},
      {[&] { InsertChildAfterSiblingPtr(*p, c.get(), b.get()); }, "acb xy"},
      {[&] { InsertNodesOfTypeSorted(*p, q->m_list, NodeType::Group); }, "yxabc "},
      {[&] { InsertNodesOfTypeSorted(*p, q->m_list, NodeType::Area); }, "abc xy"},
      {[&] { MoveNodesOfTypeToParent(q->m_list, NodeType::Group, *p); }, "abcxy "},
      {[&] { InsertChildNodeAfterSibling(*p, nullptr, x); }, "xabc y"},
      {[&] { InsertChildNodeAfterSibling(*p, y, x); }, "abcx y"},
      {[&] { InsertChildBeforeSiblingPtr(*p, c.get(), x.get()); }, "abxc y"},
      {[&] { InsertChildAfterSiblingPtr(*p, a.get(), c.get()); }, "acb xy"},
      {[&] { MoveNodeToParent(a, *p); }, "bca xy"},
      {[&] { p->RemoveChild(p->m_list.front()); }, "bc xy"},
  };
  for (const auto& test : kCases) {
    // The distance from the start of the table is the number of the failing case.
    SCOPED_TRACE(&test - kCases);
    Reset();
    test.first();
    EXPECT_EQ(Names(p->m_list) + " " + Names(q->m_list), test.second);
    for (const NupaNodePtr& child : p->m_list) {
      EXPECT_EQ(child->m_Parent, p);
      // One reference is the fixture's handle and the other the parent's list. A third would mean
      // that the node is still listed somewhere else.
      EXPECT_EQ(child->RefCount(), 2);
    }
  }
}

TEST_F(NodeTree, SortedInsertionGoesBeforeAnEqualBox) {
  const NupaNodePtr source = Node('s');
  Child(*source, 'o', {500, 0, 900, 10});
  Child(*source, 'n', {0, 20, 10, 30});
  const NupaNodePtr target = Node('t');
  Child(*target, 'a', {0, 0, 10, 10});
  Child(*target, 'b', {0, 20, 10, 30});

  // Node o lies right of the shape and stays. Node n has the same box as b and goes before it.
  MoveChildInsideShapeSorted(*source, *target, Stack({{0, 0, 100, 100}}));

  EXPECT_EQ(Names(target->m_list), "anb");
  // With nothing left inside the shape, the end of the source's list is returned.
  EXPECT_EQ(MoveChildInsideShapeSorted(*source, *target, Stack({{0, 0, 100, 100}})), source->m_list.end());
}

TEST_F(NodeTree, SearchesStopAtAMatch) {
  const auto add = [](const NupaNodePtr& parent, char name, NodeType type) { return Child(*parent, name, {}, type); };
  const NupaNodePtr root = Node('r');
  const NupaNodePtr nested = add(add(root, 'a', NodeType::Area), 'n', NodeType::Area);
  add(add(root, 'f', NodeType::Frame), 'b', NodeType::Area);
  add(add(add(root, 'c', NodeType::Column), 'g', NodeType::Frame), 'd', NodeType::Area);

  // The search does not look below a match, so n, an area inside area a, is missing. With frames
  // among the types it stops at f and g as well, and b and d are not reached.
  EXPECT_EQ(Names(CollectNodesOfType(*root, NodeType::Area)), "abd");
  EXPECT_EQ(Names(CollectNodesOfTypes(*root, {NodeType::Area, NodeType::Frame})), "afg");
  // An ancestor search begins with the node itself, which is why the third result is n and not its
  // parent a.
  EXPECT_EQ(Names({FindFirstNodeOfType(*root, NodeType::Area), FindLastNodeOfType(*root, NodeType::Area),
                   nested->FindAncestorOfType(NodeType::Area), nested->FindAncestorOfType(NodeType::Group)}),
            "adnr");
  NodeSet distinct;
  CollectNodesOfTypeToSet(*root, NodeType::Area, distinct);
  CollectNodesOfTypesToSet(*root, {NodeType::Area, NodeType::Frame}, distinct);
  // The set is ordered by when the nodes were made, not by when they were found, and a, found by
  // both calls, is in it once.
  EXPECT_EQ(Names({distinct.begin(), distinct.end()}), "afbgd");
  NodeList outside;
  // Frame f is a direct child of the root and hides b. Frame g sits deeper, inside a column, and
  // does not hide d.
  CollectNodesOfTypeOutside(*root, NodeType::Area, NodeType::Frame, outside);
  EXPECT_EQ(Names(outside), "ad");
}

TEST_F(NodeTree, DescendingIsTheExactReverseOfAscending) {
  const NodeList nodes{Node('a', {30, 0, 40, 1}), Node('b', {10, 0, 40, 1}), Node('c', {20, 0, 40, 1}),
                       Node('d', {10, 0, 40, 1})};
  EXPECT_EQ(Names(SortedByKey(nodes, NodeKey::Left)), "bdca");
  // Nodes b and d share the left edge 10. Ascending order keeps them as given, so descending order
  // has to put d before b; a stable sort with the comparison turned round would leave b first.
  EXPECT_EQ(Names(SortedByKey(nodes, NodeKey::Left, SortOrder::Descending)), "acdb");
  EXPECT_EQ(Names(SortedByKey(nodes, NodeKey::Surface)), "acbd");
}

TEST_F(NodeTree, TheFactoryMakesEveryTypeAndNoOther) {
  for (int code = 1; code < kNodeTypeCount; ++code) {
    const NodeType type = static_cast<NodeType>(code);
    const NupaNodePtr node = CreateNupaNode(type);
    EXPECT_EQ(node->GetType(), type);
    EXPECT_EQ(node->RefCount(), 1);
    // These two do not come back from the store's object types as themselves, so the way there and
    // back is checked for the others.
    if (type != NodeType::Word && type != NodeType::TextRun) {
      EXPECT_EQ(ObjTypeToNodeType(NodeTypeToObjType(type)), type);
    }
  }
  // The factory refuses unknown types with a RECERR, the conversion from the store's types with a
  // tagLN; callers have to catch the right one.
  EXPECT_THROW(CreateNupaNode(NodeType::None), RECERR);
  EXPECT_THROW(CreateNupaNode(static_cast<NodeType>(kNodeTypeCount)), RECERR);
  EXPECT_THROW(ObjTypeToNodeType(L_OT_STORAGE), tagLN);
}

TEST_F(NodeTree, SetsOfNodesAreInTheOrderTheNodesWereMade) {
  std::vector<Ref<PlainNode>> made;
  for (char name = 'a'; name < 'a' + 16; ++name) made.push_back(Node(name));
  // Later nodes may take the memory of the freed ones, below the addresses of those that stay.
  for (size_t index = 0; index < made.size(); index += 2) made[index] = nullptr;
  for (char name = 'A'; name < 'A' + 8; ++name) made.push_back(Node(name));

  std::set<Ref<PlainNode>> nodes;
  // Inserted from the last to the first, so the order of insertion cannot produce the expected
  // result by chance.
  for (auto position = made.rbegin(); position != made.rend(); ++position) {
    if (*position) nodes.insert(*position);
  }
  std::string names;
  for (const Ref<PlainNode>& node : nodes) names += node->name;
  EXPECT_EQ(names, "bdfhjlnpABCDEFGH");
}

TEST_F(NodeTree, ReleasingATreeFreesItEvenWithoutAnOutsideReference) {
  const int64_t before = LiveNodeCount();
  // The temporary handles are gone after this statement, but parent and child still hold each
  // other. The plain pointer adds no reference.
  NupaNode* root = Child(*Node('r'), 'c')->m_Parent.get();
  EXPECT_EQ(LiveNodeCount(), before + 2);
  // This breaks the cycle and frees the root too, so the pointer must not be used afterwards.
  root->ReleaseReferences();
  EXPECT_EQ(LiveNodeCount(), before);
}

TEST_F(NodeTree, AnOwnerFreesCyclesAndLongChainsOfItsOwnNodesOnly) {
  // Made before the owner below, so its link to the parent has to outlast that owner.
  const NupaNodePtr outer = Child(*Node('o'), 'i');
  const int64_t before = LiveNodeCount();
  NupaNodePtr survivor;
  {
    const ScopedNodeOwner run;
    survivor = Node('s');
    NupaNodePtr last = survivor;
    // The assignment on the right hangs the new node on the old last one, then last moves on.
    // Freeing a chain of 200000 by recursion could exhaust the stack.
    for (int count = 0; count < 200000; ++count) last = last->m_anchor = Node('n');
    // Closes the chain to a ring, which reference counts alone would not free.
    last->m_anchor = survivor;
    Child(*survivor, 'c');
  }
  EXPECT_EQ(LiveNodeCount(), before + 1);
  // The outside handle keeps this node alive, but the owner has cleared its links, so its child is
  // gone.
  EXPECT_TRUE(survivor->m_list.empty());
  EXPECT_TRUE(outer->m_Parent);
}

TEST_F(NodeTree, TheStorageFollowsTheParentAndNeverDangles) {
  Reset();
  {
    NupaStorage storage;
    p->SetStorage(&storage);
    MoveNodeToParent(x, *p);
    // MoveNodeToParent leaves the storage unset, whereas AppendChildNode hands it down to the
    // whole subtree, here through q to y.
    EXPECT_EQ(x->m_storage.get(), nullptr);
    AppendChildNode(*a, q);
    EXPECT_EQ(y->m_storage.get(), &storage);
  }
  // The storage has been destroyed, and the nodes that pointed to it now hold null.
  EXPECT_EQ(y->m_storage.get(), nullptr);
}

TEST_F(NodeTree, TheRegistryReplacesAndReleasesNodes) {
  constexpr LS_OBJID kPage{1, 1, 1};
  constexpr LS_OBJID kOther{1, 1, 2};
  NupaStorage storage;
  const NupaNodePtr page = Node('p', {}, NodeType::PageHeader);
  storage.RegisterNode(kPage, page);
  storage.RegisterNode(kOther, page);
  // A second node under the same id takes the place of the first, which stays registered under
  // kPage.
  storage.RegisterNode(kOther, Node('n'));
  EXPECT_EQ(Names({storage.FindNode(kOther)}), "n");

  // The registry holds the last reference to n and drops it; page stays because of the local
  // handle.
  storage.ReleaseUnreferencedNodes();
  EXPECT_EQ(storage.FindNode(kPage), page);
  EXPECT_FALSE(storage.FindNode(kOther));
  std::set<LS_OBJID> ids{kOther};
  // The count covers the page found, not the id that was in the set before.
  EXPECT_EQ(storage.CollectPageIds(ids), 1);
}

TEST_F(NodeTree, AnAnchorFollowsItsNodeIntoANewPage) {
  Reset();
  a->m_anchor = b;
  a->m_anchorId = b->m_ownID = {1, 1, 7};
  // The ids are cleared but the pointer to b stays. AnchorId gives the null id until b has a new
  // one, and then follows it.
  p->ClearStoreIds();
  EXPECT_EQ(a->AnchorId(), L_NULL_ID);
  b->m_ownID = {1, 2, 9};
  EXPECT_EQ(a->AnchorId(), b->m_ownID);
}

TEST(StoreCalls, FailuresAreLoggedAndOpenedObjectsClosed) {
  const LS_OBJID page = L_NewDorvuPage();
  // Declared right after the page is made, so the page is closed whichever way the test ends.
  const OpenedObject file(page, L_CloseDorvuPage);
  const LS_OBJID layer = L_PGAddLogicalPage(page);
  const TypedObjId area{L_OT_LAREA, L_LPGAddLArea(layer)};
  const TypedObjId frame{L_OT_LFRAMED, L_LPGAddLFramed(layer)};
  LogCapture log;
  {
    const auto opened = NUPA_OPEN(L_LAOpenLArea, L_LACloseLArea, area.id);
    // Adding the area left it open once. NUPA_OPEN adds a second opening and takes back just that
    // one at the end of the block.
    EXPECT_EQ(L_GetOpenCount(area.id), 2);
  }
  EXPECT_EQ(L_GetOpenCount(area.id), 1);
  EXPECT_THAT(NUPA_STORE_CHILDREN(L_LPGInitArealikeIterator, L_LPGNextArealikeId, layer),
              testing::ElementsAre(area, frame));
  EXPECT_THAT(log.errors, testing::IsEmpty());

  // The id is a frame's, so the area call fails. The log holds the text of the call as written
  // here, with the names of its arguments.
  EXPECT_TRUE(Failed(NUPA_STORE_CALL(L_LASetFlags(frame.id, 1))));
  EXPECT_THAT(log.texts, testing::ElementsAre("L_LASetFlags(frame.id, 1)"));
}

}  // namespace
