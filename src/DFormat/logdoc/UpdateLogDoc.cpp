// Brings a loaded logical document back in step with the store after the store changed underneath it. Every stored
// object keeps its node: it leaves the key maps under the key it had and comes back under the key that the store holds
// now, or is folded into the object that the maps already hold for that key. The maps are corrected object by object,
// never rebuilt, so the object that a key found first stays the one it finds.
#include <algorithm>

#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dorvu/Document.h"
#include "dorvu/Log.h"
#include "dorvu/Object.h"

using namespace doc_object;

namespace {

// Under the logical document's own source, where the element model's calls log under theirs.
RECERR Logged(RECERR code, const char* callText, int line = __builtin_LINE()) {
  if (code == RECERR::Ok) return code;
  KeepStoreResult(code);
  return L_NewError("NUPA", kDFLogDocSource, line, callText, code);
}

RECERR CloseLogged(LS_OBJID document) {
  return Logged(L_DDCloseDLogicalDocument(document), "L_DDCloseDLogicalDocument(m_ownID)");
}

// The pages that wait for their deletion stay out: the formatter no longer has them.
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
std::vector<TypedObjId> ObjectsInStore(const CLogDoc& document, Init init, const char* initText, Next next,
                                       const char* nextText) {
  return StoreChildren(document.m_ownID, init, next,
                       [&](RECERR code, bool started) { Logged(code, started ? nextText : initText); });
}

// The objects of one kind that were folded in this update, each with the one it went into.
template <class T>
class Folds {
 public:
  // The first survivor recorded for an object holds. A survivor that has not been walked yet can fold in its turn:
  // what folded into it then goes on into its own survivor, or a reference to it would be moved to an object that
  // this update takes out of the document and the next save deletes.
  void Record(const Ref<T>& folded, const Ref<T>& survivor) {
    m_survivors.insert(survivor);
    const auto [entry, recorded] = m_survivorOf.try_emplace(folded, Follow(survivor));
    if (!recorded) return;
    const Ref<T> last = entry->second;
    for (auto& [object, into] : m_survivorOf) {
      if (into == folded) into = last;
    }
  }

  // The survivor of a folded object; any other object, null included, as it is.
  Ref<T> Follow(const Ref<T>& object) const {
    const auto entry = m_survivorOf.find(object);
    return entry == m_survivorOf.end() ? object : entry->second;
  }

  const std::map<Ref<T>, Ref<T>>& Folded() const { return m_survivorOf; }
  bool IsSurvivor(const Ref<T>& object) const { return m_survivors.contains(object); }

 private:
  std::map<Ref<T>, Ref<T>> m_survivorOf;
  std::set<Ref<T>> m_survivors;
};

struct UpdateFolds {
  Folds<NupaDFont> fonts;
  Folds<NupaDCharStyle> charStyles;
  Folds<NupaDParaStyle> paraStyles;
};

// The store cannot know of a link to an object that has never been saved.
template <class T, class Target>
void ReadKeepingUnsavedLink(T& object, Ref<Target>& link) {
  const Ref<Target> target = link;
  object.ReadFromStore();
  if (target && !target->IsInStore()) link = target;
}

void ReadFields(NupaDFont& font) { font.ReadFromStore(); }
void ReadFields(NupaDCharStyle& style) { ReadKeepingUnsavedLink(style, style.m_Font); }
void ReadFields(NupaDParaStyle& style) { ReadKeepingUnsavedLink(style, style.m_charStyle); }

// The text length is the formatter's own: the store has none to read.
void Reread(NupaDParaAttr& attribute) { ReadKeepingUnsavedLink(attribute, attribute.m_paraStyle); }

// What was tied and untied since the last save is laid over the stored ties, or the next save would lose it.
template <class T>
void Reread(T& object) {
  const TiedIds wanted = TiesOf(object);
  TiedIds savedBefore = SavedTiesOf(object);
  ReadFields(object);
  const auto tie = [&](LS_OBJID id) {
    if (L_IsValidObj(id)) TiesOf(object).insert(id);
  };
  SyncTiedIds(wanted, savedBefore, tie, [&](LS_OBJID id) { TiesOf(object).erase(id); });
}

// The folded object's ties go to the survivor; an id that is mapped already keeps its entry. A survivor found under a
// key that it held before it folded itself earlier in the walk passes them on to where it went, as its own went there.
template <class T>
void FoldInto(std::map<LS_OBJID, Ref<T>>& byId, const Ref<T>& folded, const Ref<T>& survivor, Folds<T>& folds) {
  const Ref<T> last = folds.Follow(survivor);
  for (const LS_OBJID id : TiesOf(*folded)) Tie(byId, id, last);
  folds.Record(folded, survivor);
}

// An object that folded into this one earlier in the walk can still stand in the map under a key it had before: that
// key leads back here, and the two would each go into the other and both leave the document. Such an entry goes, or a
// later search by the key would find the folded object that the next save deletes.
template <class KeyMap, class T>
Ref<T> FoldTarget(KeyMap& byKey, const typename KeyMap::key_type& key, const Folds<T>& folds, const Ref<T>& object) {
  Ref<T> found = FirstWithKey(byKey, key);
  while (found && folds.Follow(found) == object) {
    EraseEntry(byKey, key, found);
    found = FirstWithKey(byKey, key);
  }
  return found;
}

template <class T>
void EnterOwn(CLogDoc& document, std::map<LS_OBJID, Ref<T>>& byId, const Ref<T>& object) {
  AppendChildNode(document, object);
  for (const LS_OBJID id : TiesOf(*object)) byId.try_emplace(id, object);
}

template <class T>
void EraseIds(std::map<LS_OBJID, Ref<T>>& byId, T& object) {
  for (const LS_OBJID id : TiesOf(object)) byId.erase(id);
}

// --- Each kind leaves the maps under the key it had, and enters them under the key it has now. ---

void Withdraw(CLogDoc& document, const Ref<NupaDFont>& font) {
  document.m_fontattr.erase(font->m_fontAttr);
  EraseIds(document.m_fontid, *font);
}

void Enter(CLogDoc& document, const Ref<NupaDFont>& font, UpdateFolds& folds) {
  const Ref<NupaDFont> survivor = FoldTarget(document.m_fontattr, font->m_fontAttr, folds.fonts, font);
  if (survivor) return FoldInto(document.m_fontid, font, survivor, folds.fonts);
  document.m_fontattr.emplace(font->m_fontAttr, font);
  EnterOwn(document, document.m_fontid, font);
}

void Withdraw(CLogDoc& document, const Ref<NupaDCharStyle>& style) {
  EraseEntry(document.m_charstyle, KeyOf(*style), style);
  EraseIds(document.m_charid, *style);
}

void Enter(CLogDoc& document, const Ref<NupaDCharStyle>& style, UpdateFolds& folds) {
  style->m_Font = folds.fonts.Follow(style->m_Font);
  const Ref<NupaDCharStyle> survivor = FoldTarget(document.m_charstyle, KeyOf(*style), folds.charStyles, style);
  if (survivor) return FoldInto(document.m_charid, style, survivor, folds.charStyles);
  document.m_charstyle.emplace(KeyOf(*style), style);
  EnterOwn(document, document.m_charid, style);
}

// A style whose format or character style changed in memory has no entry under its key: it goes from every one.
void Withdraw(CLogDoc& document, const Ref<NupaDParaStyle>& style) {
  const ParagraphStyle key = KeyOf(*style);
  if (document.m_parastyle.contains(key)) {
    EraseEntry(document.m_parastyle, key, style);
  } else {
    std::erase_if(document.m_parastyle, [&](const auto& entry) { return entry.second == style; });
  }
  EraseIds(document.m_paraid, *style);
}

// Only a style that was made automatically folds: the others stay, also beside an equal one.
void Enter(CLogDoc& document, const Ref<NupaDParaStyle>& style, UpdateFolds& folds) {
  style->m_charStyle = folds.charStyles.Follow(style->m_charStyle);
  const Ref<NupaDParaStyle> survivor = FoldTarget(document.m_parastyle, KeyOf(*style), folds.paraStyles, style);
  if (survivor && style->m_state == DSS_Automatic) {
    return FoldInto(document.m_paraid, style, survivor, folds.paraStyles);
  }
  document.m_parastyle.emplace(KeyOf(*style), style);
  EnterOwn(document, document.m_paraid, style);
}

void Withdraw(CLogDoc& document, const Ref<NupaDParaAttr>& attribute) {
  if (!attribute->m_paraStyle) return;
  EraseEntry(document.m_paraattrsbystyles, attribute->m_paraStyle, attribute);
  attribute->m_paraStyle->m_totalTextLength -= attribute->m_textLength;
}

// Paragraph attributes never fold.
void Enter(CLogDoc& document, const Ref<NupaDParaAttr>& attribute, const UpdateFolds& folds) {
  attribute->m_paraStyle = folds.paraStyles.Follow(attribute->m_paraStyle);
  if (attribute->m_paraStyle) attribute->m_paraStyle->m_totalTextLength += attribute->m_textLength;
  document.m_paraattrsbystyles.emplace(attribute->m_paraStyle, attribute);
}

// --- An unsaved object is in no walk. It follows the folds of the objects it refers to, or the next save would write
// a link to an object that the same save deletes. ---

void FollowFolds(CLogDoc& document, const Ref<NupaDCharStyle>& style, const UpdateFolds& folds) {
  const Ref<NupaDFont> font = folds.fonts.Follow(style->m_Font);
  if (font == style->m_Font) return;
  const bool keyed = EraseEntry(document.m_charstyle, KeyOf(*style), style);
  style->m_Font = font;
  if (keyed) document.m_charstyle.emplace(KeyOf(*style), style);
}

void FollowFolds(CLogDoc& document, const Ref<NupaDParaStyle>& style, const UpdateFolds& folds) {
  const Ref<NupaDCharStyle> charStyle = folds.charStyles.Follow(style->m_charStyle);
  if (charStyle == style->m_charStyle) return;
  const bool keyed = EraseEntry(document.m_parastyle, KeyOf(*style), style);
  style->m_charStyle = charStyle;
  if (keyed) document.m_parastyle.emplace(KeyOf(*style), style);
}

void FollowFolds(CLogDoc& document, const Ref<NupaDParaAttr>& attribute, const UpdateFolds& folds) {
  if (folds.paraStyles.Follow(attribute->m_paraStyle) == attribute->m_paraStyle) return;
  Withdraw(document, attribute);
  Enter(document, attribute, folds);
}

void FollowFolds(CLogDoc&, const Ref<NupaDFont>&, const UpdateFolds&) {}

// --- The walk of one kind. ---

template <class T>
struct KindSets {
  std::set<Ref<T>>& live;
  std::set<Ref<T>>& saved;
};

// An object made since the last save stays: no walk finds it, and the next save is to write it.
template <class T>
void KeepOnlyUnsaved(KindSets<T> sets) {
  std::erase_if(sets.live, [](const Ref<T>& object) { return object->IsInStore(); });
  sets.saved.clear();
}

// Whatever the step did before a failure stays done.
template <class T>
void UpdateObject(CLogDoc& document, LS_OBJID id, KindSets<T> sets, UpdateFolds& folds) {
  Ref<T> object = FindNodeInStorage(document, id).As<T>();
  const RECERR result = kLogDocReporter.Guard(DFFailureTexts("Error - Updating logdoc"), [&] {
    if (object) {
      Withdraw(document, object);
    } else {
      object = CreateChildNode<T>(document, id);
    }
    Reread(*object);
    object->RegisterInStorage();
    sets.live.insert(object);
    sets.saved.insert(object);
    Enter(document, object, folds);
  });
  if (result != RECERR::Ok && object) document.RemoveChild(object);
}

template <class T>
void UpdateKind(CLogDoc& document, const std::vector<TypedObjId>& ids, KindSets<T> sets, UpdateFolds& folds) {
  for (const Ref<T>& object : std::vector<Ref<T>>(sets.live.begin(), sets.live.end())) {
    FollowFolds(document, object, folds);
  }
  for (const TypedObjId& entry : ids) UpdateObject<T>(document, entry.id, sets, folds);
}

// A font or style that has left the store is no longer handed out, by its key or by its pages' ids, and nothing
// folds into it: the next save would not write it, and what took it up would link to nothing. Unsaved ones stay.
template <class KeyMap, class T>
void DropDeparted(KeyMap& byKey, std::map<LS_OBJID, Ref<T>>& byId, const std::vector<TypedObjId>& saved) {
  std::set<LS_OBJID> idsInStore;
  for (const TypedObjId& entry : saved) idsInStore.insert(entry.id);
  const auto departed = [&](const auto& entry) {
    return entry.second && entry.second->IsInStore() && !idsInStore.contains(entry.second->m_ownID);
  };
  std::erase_if(byKey, departed);
  std::erase_if(byId, departed);
}

// --- After the walks. ---

void DropDepartedAttributes(CLogDoc& document) {
  std::erase_if(document.m_paraattrsbystyles, [&](const auto& entry) {
    const auto& [style, attribute] = entry;
    if (document.m_paraAttrs.contains(attribute)) return false;
    if (style) style->m_totalTextLength -= attribute->m_textLength;
    return true;
  });
}

// A survivor that is gone itself keeps no entry.
template <class KeyMap, class T>
void DropLostSurvivors(KeyMap& byKey, const std::set<Ref<T>>& live, const Folds<T>& folds) {
  std::erase_if(byKey,
                [&](const auto& entry) { return !live.contains(entry.second) && folds.IsSurvivor(entry.second); });
}

void DropLostSurvivingFonts(CLogDoc& document, const Folds<NupaDFont>& folds) {
  std::erase_if(document.m_fontattr, [&](const auto& entry) {
    const Ref<NupaDFont>& font = entry.second;
    if (document.m_fonts.contains(font) || !folds.IsSurvivor(font)) return false;
    for (const LS_OBJID id : font->m_lFonts) {
      if (FirstWithKey(document.m_fontid, id) == font) document.m_fontid.erase(id);
    }
    return true;
  });
}

// The folded objects leave the document here; the stored sets keep them, so the next save deletes them.
template <class T>
void RemoveFolded(CLogDoc& document, const Folds<T>& folds, std::set<Ref<T>>& live) {
  for (const auto& [folded, survivor] : folds.Folded()) {
    live.erase(folded);
    document.RemoveChild(folded);
  }
}

void UpdateObjects(CLogDoc& document) {
  UpdateFolds folds;
  const auto fonts = ObjectsInStore(document, L_DDInitDFontIterator, "L_DDInitDFontIterator( m_ownID,NULL,L_FALSE)",
                                    L_DDNextDFontId, "L_DDNextDFontId( m_ownID,&l_dfontId,NULL)");
  DropDeparted(document.m_fontattr, document.m_fontid, fonts);
  UpdateKind<NupaDFont>(document, fonts, {document.m_fonts, document.m_savedFonts}, folds);

  const auto charStyles =
      ObjectsInStore(document, L_DDInitDCharStyleIterator, "L_DDInitDCharStyleIterator( m_ownID,NULL,L_FALSE)",
                     L_DDNextDCharStyleId, "L_DDNextDCharStyleId( m_ownID,&l_dcharStyleId,NULL)");
  DropDeparted(document.m_charstyle, document.m_charid, charStyles);
  UpdateKind<NupaDCharStyle>(document, charStyles, {document.m_charStyles, document.m_savedCharStyles}, folds);

  const auto paraStyles =
      ObjectsInStore(document, L_DDInitDParaStyleIterator, "L_DDInitDParaStyleIterator( m_ownID,NULL,L_FALSE)",
                     L_DDNextDParaStyleId, "L_DDNextDParaStyleId( m_ownID,&l_dparaStyleId,NULL)");
  DropDeparted(document.m_parastyle, document.m_paraid, paraStyles);
  UpdateKind<NupaDParaStyle>(document, paraStyles, {document.m_paraStyles, document.m_savedParaStyles}, folds);

  UpdateKind<NupaDParaAttr>(
      document,
      ObjectsInStore(document, L_DDInitDParaAttrIterator, "L_DDInitDParaAttrIterator( m_ownID,NULL,L_FALSE)",
                     L_DDNextDParaAttrId, "L_DDNextDParaAttrId( m_ownID,&l_dparaAttrId,NULL)"),
      {document.m_paraAttrs, document.m_savedParaAttrs}, folds);

  DropDepartedAttributes(document);
  DropLostSurvivors(document.m_parastyle, document.m_paraStyles, folds.paraStyles);
  DropLostSurvivors(document.m_charstyle, document.m_charStyles, folds.charStyles);
  DropLostSurvivingFonts(document, folds.fonts);

  RemoveFolded(document, folds.paraStyles, document.m_paraStyles);
  RemoveFolded(document, folds.charStyles, document.m_charStyles);
  RemoveFolded(document, folds.fonts, document.m_fonts);
}

}  // namespace

void CLogDoc::Update() {
  KeepOnlyUnsaved<NupaDFont>({m_fonts, m_savedFonts});
  KeepOnlyUnsaved<NupaDCharStyle>({m_charStyles, m_savedCharStyles});
  KeepOnlyUnsaved<NupaDParaStyle>({m_paraStyles, m_savedParaStyles});
  KeepOnlyUnsaved<NupaDParaAttr>({m_paraAttrs, m_savedParaAttrs});
  {
    Logged(L_DDOpenDLogicalDocument(m_ownID), "L_DDOpenDLogicalDocument(m_ownID)");
    const OpenedObject opened(m_ownID, CloseLogged);
    m_pages = ReadPageList(*this);
    UpdateObjects(*this);
  }
  for (const auto& style : m_charStyles) m_charstylenames.insert(style->m_styleName);
  for (const auto& style : m_paraStyles) m_parastylenames.insert(style->m_styleName);
}
