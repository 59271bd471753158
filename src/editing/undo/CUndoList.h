// The undo history of the loaded page. Each changing message is one level, a run of elements between two markers; the
// levels between a group's markers count as one.
//
//   start .. end   start group-begin end   start .. end   start group-end end   start .. end
//                                                                             ^ position: all before it is applied
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Nupa/base/Ref.h"

class CRTPageFormatter;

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
  virtual bool RefersTo(const NupaNodePtr&) const { return false; }

 private:
  UndoKind m_kind;
};

class CUndoList {
 public:
  explicit CUndoList(CRTPageFormatter* owner) : m_owner(owner) {}

  // `Add<CModifyUndoElement>(node)`. The element lives at least to the end of the message.
  template <class Element, class... Args>
  Element& Add(Args&&... args) {
    m_elements.push_back(std::make_unique<Element>(std::forward<Args>(args)...));
    return static_cast<Element&>(*m_elements.back());
  }

  // Drops what could be redone.
  void OpenLevel();
  // Nothing when the level was rolled back.
  void CloseLevel();
  // Takes back all that the running message has recorded, and forgets its level.
  void RollBackLevel();
  void AddGroupBegin() { Add<CUndoElement>(UndoKind::GroupBegin); }
  void AddGroupEnd() { Add<CUndoElement>(UndoKind::GroupEnd); }

  // One level or group, after which the clients are told how many are left. A list that is out of order is emptied.
  void Undo();
  void Redo();
  int32_t UndoCount() const;
  int32_t RedoCount() const;

  void RemoveElementsReferring(const NupaNodePtr& node);
  void Clear();

 private:
  void DropRedo();

  std::vector<std::unique_ptr<CUndoElement>> m_elements;  // the oldest first
  size_t m_position = 0;
  CRTPageFormatter* m_owner;
};
