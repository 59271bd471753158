// The undo history of the loaded page. Each changing message is one level, a run of elements between two markers; the
// levels between a group's markers count as one.
//
//   start .. end   start group-begin end   start .. end   start group-end end   start .. end
//                                                                             ^ position: all before it is applied
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"

class CRTPageFormatter;
class NupaPhysPage;
class CDeleteUndoElement;
class CNewUndoElement;
class CModifyUndoElement;
class CModifySubTreeUndoElement;
class CNewModifyUndoElement;
class CModifyTreeUndoElement;
class CModifyLetterArrayUndoElement;
class CRangeShiftUndoElement;
class CPictureReplaceModifyUndoElement;
struct NodePlace;

enum class UndoKind {
  Start,
  End,
  GroupBegin,
  GroupEnd,
  Delete,
  New,
  Modify,
  ModifySubTree,
  ModifyTree,
  RangeShift,
  ModifyLetterArray,
  PictureReplace,
};

enum class UndoStep { Undo, Redo };

// Whether undoing and redoing an element tells the clients of the node that it changes.
enum class UndoReport { Quiet, Notify };

// One elementary change to the model and the store. On its own it is a marker.
class CUndoElement {
 public:
  explicit CUndoElement(UndoKind kind) : m_kind(kind) {}
  CUndoElement(const CUndoElement&) = delete;
  CUndoElement& operator=(const CUndoElement&) = delete;
  virtual ~CUndoElement() = default;

  UndoKind Kind() const { return m_kind; }

  virtual void Undo(CRTPageFormatter&) {}
  virtual void Redo(CRTPageFormatter&) {}
  // Why the step cannot be taken exactly with the store as others have left it: empty when it can. The elements of
  // the loaded page's own nodes can always be undone and redone, as the editor is told of every change to them.
  // `taken` names the values of the store that the elements taken before this one in the step change, and gets those
  // that this one changes.
  virtual std::string WhyNot(UndoStep, std::set<std::string>& /*taken*/) const { return {}; }
  virtual bool RefersTo(const NupaNodePtr&) const { return false; }

 private:
  UndoKind m_kind;
};

class CUndoList {
 public:
  explicit CUndoList(CRTPageFormatter* owner) : m_undoOwner(owner) {}

  // Drops what could be redone, and starts a level.
  void OpenLevel();
  // Nothing when the level was rolled back.
  void CloseLevel();
  // Takes back all that the running message has recorded, and forgets its level.
  void RollBackLevel();

  // The markers. The position moves to a new end marker.
  void AddStartMarker();
  void AddEndMarker();
  void AddGroupBegin();
  void AddGroupEnd();

  // The elements, each made from the node as it stands before the change. They live at least to the end of the
  // message.
  CDeleteUndoElement& NewDeleteElement(const NupaNodePtr& node);
  CNewUndoElement& NewNewElement(const NupaNodePtr& node);
  CModifyUndoElement& NewModifyElement(const NupaNodePtr& node, UndoReport report = UndoReport::Notify);
  CModifySubTreeUndoElement& NewModifySubTreeElement(const NupaNodePtr& node, UndoReport report = UndoReport::Notify);
  CNewModifyUndoElement& NewNewModifyElement(const NupaNodePtr& node);
  CModifyTreeUndoElement& NewModifyTreeElement(const NupaNodePtr& node, const NodePlace& target);
  CModifyLetterArrayUndoElement& NewModifyLetterArrayElement(Ref<NupaPhysPage> page, _LS_COUNTRANGE span,
                                                             UndoReport report = UndoReport::Notify);
  CRangeShiftUndoElement& NewRangeShiftElement();
  CPictureReplaceModifyUndoElement& NewPictureReplaceModifyElement(Ref<NupaPhysPage> page);
  // For an element made elsewhere.
  CUndoElement& PushFront(std::unique_ptr<CUndoElement> element);

  // One level or group, after which the clients are told how many are left. A list that is out of order is emptied.
  // Where one of the level's elements cannot be undone, or redone, they throw before any is, and log why: taken half,
  // the step would leave the page as it was and a header or footer that others changed since as it is, reading
  // otherwise than the pages that it lists, or a redacted word readable again.
  void Undo();
  void Redo();
  int32_t UndoCount() const;
  int32_t RedoCount() const;
  // The oldest first.
  const std::vector<std::unique_ptr<CUndoElement>>& Elements() const { return m_elements; }

  void RemoveElementsReferring(const NupaNodePtr& node);
  void DropRedo();
  void Clear();

 private:
  // The elements of the level or group that the step takes next, oldest first.
  std::span<const std::unique_ptr<CUndoElement>> NextLevel(UndoStep step) const;
  void ThrowIfHindered(UndoStep step) const;

  template <class Element, class... Args>
  Element& Push(Args&&... args) {
    return static_cast<Element&>(PushFront(std::make_unique<Element>(std::forward<Args>(args)...)));
  }

  std::vector<std::unique_ptr<CUndoElement>> m_elements;  // the oldest first
  size_t m_undoPos = 0;                                   // all before it is applied
  CRTPageFormatter* m_undoOwner;
};
