// The steps that the element classes share when they load and write themselves. A node without a storage finds no other
// node and queues nothing.
#pragma once

#include <span>
#include <string>

#include "Nupa/base/NupaNode.h"
#include "Nupa/base/StoreCall.h"

// Leaves the text as it is when the call fails; gives the call's result.
#define NUPA_LOAD_TEXT(get, id, text) LoadStoreText(get, id, text, NUPA_CALL_SITE(#get "(" #id ", &" #text ")"))

// For a call that gives a new object's id: a null id is logged, and given, as `RECERR::InvalidObject`.
#define NUPA_CREATE_CALL(...) \
  LogStoreResult((__VA_ARGS__) ? RECERR::Ok : RECERR::InvalidObject, NUPA_CALL_SITE(#__VA_ARGS__))

// For the logged calls without which the work cannot go on.
inline void ThrowUnlessOk(RECERR code) {
  if (code != RECERR::Ok) throw code;
}

RECERR LoadStoreText(RECERR (*get)(LS_OBJID, const char16_t**), LS_OBJID id, std::u16string& text,
                     const StoreCallSite& site);

inline LS_OBJID IdOrNull(const NupaNodePtr& node) { return node ? node->m_ownID : L_NULL_ID; }

// For the children that the store only appends to a paragraph: undo puts them back one by one from the last, so once
// `put` is stored again, each stored one of its kind that the model holds behind it is appended again
// (`Node::AppendAgain`), or the store would hold them reversed and differ from the model.
template <class Node>
void AppendAgainThoseBehind(const NupaNodePtr& parent, const Node& put) {
  bool behind = false;
  for (const Ref<Node>& sibling : NodesOf<Node>(parent->m_list)) {
    if (behind && sibling->IsInStore()) sibling->AppendAgain(parent);
    behind = behind || sibling.get() == &put;
  }
}

// The node that is registered under the id in the storage of `asking`.
NupaNodePtr FindNodeInStorage(const NupaNode& asking, LS_OBJID id);
// Have `LoadLinks` or `SaveLinks` called once the whole tree is loaded or written.
void LoadLinksLater(const NupaNode& node);
void SaveLinksLater(const NupaNode& node);

// Gives the node the object that an add or insert call made, and registers it. False for the null id of a failed call.
bool AdoptStoreObject(NupaNode& node, LS_OBJID id);

// Throws `RECERR::InvalidObject` unless the parent is of the one type that can hold the node being stored.
inline LS_OBJID RequiredParentId(const NupaNodePtr& parent, NodeType type) {
  if (!parent.Is(type)) throw RECERR::InvalidObject;
  return parent->m_ownID;
}

// Makes the parent's new last child and loads it.
NupaNodePtr LoadChild(NupaNode& parent, const TypedObjId& child, const NupaLoadFilter& filter);
// The filter is asked for each child.
void LoadAcceptedChildren(NupaNode& parent, std::span<const TypedObjId> children, const NupaLoadFilter& filter);
