#include <algorithm>

#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "DFormat/logdoc/IndexDocObjects.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoredNodes.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dorvu/Document.h"
#include "dorvu/Object.h"

using namespace doc_object;

namespace {

RECERR Logged(RECERR code, const char* callText, int line = __builtin_LINE()) {
  return LogStoreResult(code, {kDFLogDocSource, line, callText});
}

// The pages that wait for their deletion stay out.
std::vector<LS_OBJID> ReadPageList(const CLogDoc& document) {
  ThrowUnlessOk(Logged(L_DDInitPageIterator(document.m_ownID), "L_DDInitPageIterator( m_ownID )"));
  std::vector<LS_OBJID> pages;
  while (true) {
    LS_OBJID pageId;
    Logged(L_DDNextPage(document.m_ownID, &pageId), "L_DDNextPage( m_ownID,&l_pageId,&aPageName)");
    if (!pageId) return pages;
    if (std::ranges::count(document.m_removedPages, pageId) == 0) pages.push_back(pageId);
  }
}

template <class Init, class Next>
std::vector<TypedObjId> StoredObjects(const CLogDoc& document, Init init, const char* initText, Next next,
                                      const char* nextText) {
  return StoreChildren(document.m_ownID, init, next,
                       [&](RECERR code, bool started) { Logged(code, started ? nextText : initText); });
}

// The store cannot know of a link to an object that has never been saved.
template <class T, class Target>
void ReadKeepingUnsavedLink(T& object, Ref<Target>& link) {
  const Ref<Target> target = link;
  object.ReadFromStore();
  if (target && !target->IsStored()) link = target;
}

void ReadFields(NupaDFont& font) { font.ReadFromStore(); }
void ReadFields(NupaDCharStyle& style) { ReadKeepingUnsavedLink(style, style.m_Font); }
void ReadFields(NupaDParaStyle& style) { ReadKeepingUnsavedLink(style, style.m_charStyle); }

void Reread(NupaDParaAttr& attribute) { ReadKeepingUnsavedLink(attribute, attribute.m_paraStyle); }

// What was tied and untied since the last save is laid over the stored ties.
template <class T>
void Reread(T& object) {
  const TiedIds wanted = TiesOf(object);
  TiedIds storedBefore = StoredTiesOf(object);
  ReadFields(object);
  const auto tie = [&](LS_OBJID id) {
    if (L_IsValidObj(id)) TiesOf(object).insert(id);
  };
  SyncTiedIds(wanted, storedBefore, tie, [&](LS_OBJID id) { TiesOf(object).erase(id); });
}

// Null when it cannot be read.
template <class T>
Ref<T> Refresh(CLogDoc& document, LS_OBJID id) {
  Ref<T> object = FindStoredNode(document, id).As<T>();
  const RECERR result = kLogDocReporter.Guard(DFFailureTexts("Error - Updating logdoc"), [&] {
    if (!object) object = CreateChildNode<T>(document, id);
    Reread(*object);
    object->RegisterInStorage();
  });
  if (result == RECERR::Ok) return object;
  if (object) document.RemoveChild(object);
  return nullptr;
}

// Afterwards the document has the stored objects, and those that have never been saved.
template <class T>
void RefreshKind(CLogDoc& document, const std::vector<TypedObjId>& ids, std::set<Ref<T>>& current,
                 std::set<Ref<T>>& stored) {
  stored.clear();
  for (const TypedObjId& entry : ids) {
    if (const Ref<T> object = Refresh<T>(document, entry.id)) stored.insert(object);
  }
  std::erase_if(current, [&](const Ref<T>& object) {
    const bool isGone = object->IsStored() && !stored.contains(object);
    if (isGone) document.RemoveChild(object);
    return isGone;
  });
  current.insert(stored.begin(), stored.end());
  for (const Ref<T>& object : current) {
    if (!object->m_Parent) AppendChildNode(document, object);
  }
}

// Each kind refers to the one before it.
void RefreshObjects(CLogDoc& document) {
  RefreshKind(document,
              StoredObjects(document, L_DDInitDFontIterator, "L_DDInitDFontIterator( m_ownID,NULL,L_FALSE)",
                            L_DDNextDFontId, "L_DDNextDFontId( m_ownID,&l_dfontId,NULL)"),
              document.m_fonts, document.m_storedFonts);
  RefreshKind(document,
              StoredObjects(document, L_DDInitDCharStyleIterator, "L_DDInitDCharStyleIterator( m_ownID,NULL,L_FALSE)",
                            L_DDNextDCharStyleId, "L_DDNextDCharStyleId( m_ownID,&l_dcharStyleId,NULL)"),
              document.m_charStyles, document.m_storedCharStyles);
  RefreshKind(document,
              StoredObjects(document, L_DDInitDParaStyleIterator, "L_DDInitDParaStyleIterator( m_ownID,NULL,L_FALSE)",
                            L_DDNextDParaStyleId, "L_DDNextDParaStyleId( m_ownID,&l_dparaStyleId,NULL)"),
              document.m_paraStyles, document.m_storedParaStyles);
  RefreshKind(document,
              StoredObjects(document, L_DDInitDParaAttrIterator, "L_DDInitDParaAttrIterator( m_ownID,NULL,L_FALSE)",
                            L_DDNextDParaAttrId, "L_DDNextDParaAttrId( m_ownID,&l_dparaAttrId,NULL)"),
              document.m_paraAttrs, document.m_storedParaAttrs);
}

NodeSet IndexedStyles(const CLogDoc& document) {
  NodeSet styles;
  for (const auto& [key, style] : document.m_charstyle) styles.insert(style);
  for (const auto& [key, style] : document.m_parastyle) styles.insert(style);
  return styles;
}

}  // namespace

void CLogDoc::Update() {
  {
    Logged(L_DDOpenDLogicalDocument(m_ownID), "L_DDOpenDLogicalDocument(m_ownID)");
    const OpenedObject opened(m_ownID, L_DDCloseDLogicalDocument,
                              {kDFLogDocSource, __LINE__, "L_DDCloseDLogicalDocument(m_ownID)"});
    m_pages = ReadPageList(*this);
    RefreshObjects(*this);
  }
  IndexDocObjects(*this, IndexedStyles(*this));
}
