// What the nodes of one element tree share: the way from a store id back to its node, and the links that have to wait
// until the whole tree is loaded or written.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "Nupa/base/Ref.h"
#include "Nupa/base/StorageLink.h"
#include "dorvu/Types.h"

class FontInfoCache;
class INupaAssert;

class NupaStorage {
 public:
  NupaStorage() = default;
  NupaStorage(const NupaStorage&) = delete;
  NupaStorage& operator=(const NupaStorage&) = delete;
  ~NupaStorage() { *m_self = nullptr; }

  // Replaces a node already registered under the id.
  void RegisterNode(LS_OBJID id, NupaNodePtr node);
  NupaNodePtr FindNode(LS_OBJID id) const;
  // Adds the ids of the registered page headers and returns how many were new.
  int CollectPageIds(std::set<LS_OBJID>& ids) const;
  // Frees the nodes that only the registry still holds.
  void ReleaseUnreferencedNodes();

  // `SaveLinks` of the queued nodes.
  void QueueLinkWrite(NupaNodePtr node) { m_linksToWrite.push_back(std::move(node)); }
  void WritePendingLinks();
  // `LoadLinks` of the queued nodes.
  void QueueLinkResolve(NupaNodePtr node) { m_linksToResolve.push_back(std::move(node)); }
  void ResolvePendingLinks();

  FontInfoCache* m_fontCache = nullptr;  // without it, text runs measure 0
  INupaAssert* m_assert = nullptr;
  RotationMode m_rotationMode = RotationMode::MirrorAll;
  std::set<_LS_COUNTRANGE> m_paraRanges;  // of the paragraphs loaded so far

 private:
  friend class StorageLink;

  std::map<LS_OBJID, NupaNodePtr> m_registry;
  std::set<LS_OBJID> m_pageIds;
  NodeList m_linksToWrite;
  NodeList m_linksToResolve;
  std::shared_ptr<NupaStorage*> m_self = std::make_shared<NupaStorage*>(this);
};

// Thrown for a store type that has no element class.
enum tagLN { LN_UnknownObjectType = 0 };

NodeType ObjTypeToNodeType(L_OBJTYPE type);
// No type for the nodes that are never stored on their own: words and text runs.
L_OBJTYPE NodeTypeToObjType(NodeType type);
