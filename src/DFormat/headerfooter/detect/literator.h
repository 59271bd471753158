// Walks over the text elements of a stored paragraph or form group, each walk with a store cursor of its own.
#pragma once

#include <cstdint>
#include <iterator>

#include "Nupa/base/StoreCall.h"

// Keeps a store object open while it lives. Closing never throws: a failed close leaves `opened` set.
class LObjectOpener {
 public:
  using Call = RECERR (*)(LS_OBJID);

  // Opens a non-null id, and throws the result when it fails.
  LObjectOpener(LS_OBJID id, Call open, Call close);
  LObjectOpener(const LObjectOpener&) = delete;
  LObjectOpener& operator=(const LObjectOpener&) = delete;
  ~LObjectOpener();

  LS_OBJID id;
  RECERR lastResult = RECERR::Ok;  // of the last open or close
  bool opened = false;

 private:
  Call m_close;
};

// An input iterator over the ids of an owner's text elements. The walking code reads `current` and `currentType` and
// advances until `current` is null. A bare literator has no elements.
class literator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = LS_OBJID;
  using difference_type = int64_t;
  using pointer = const LS_OBJID*;
  using reference = const LS_OBJID&;

  explicit literator(LS_OBJID owner) : owner(owner) {}
  literator(const literator&) = delete;
  literator& operator=(const literator&) = delete;
  virtual ~literator() = default;

  reference operator*() const { return current; }
  literator& operator++() {
    Advance();
    return *this;
  }

  LS_OBJID owner;           // whose elements are walked; null gives an empty walk
  L_ITERATOR handle{};      // the store cursor, null while there is none
  LS_OBJID current{};       // the element stood on, null once the walk has ended
  L_OBJTYPE currentType{};  // the store type of `current`
  bool atEnd = false;       // no store cursor is created again once set

 protected:
  // Creates the store cursor on the first call, and moves to the next element; deletes the cursor at the end.
  void Advance();
  // Deletes the store cursor of a walk that has not ended. For the destructors of the subclasses.
  void EndWalk();

  virtual RECERR CreateIterator() { return RECERR::Ok; }
  virtual RECERR DeleteIterator() { return RECERR::Ok; }
  virtual RECERR NextElement() { return RECERR::Ok; }
};

// The text lines, form groups, check boxes, circle texts, input lines and fill graphics of a paragraph.
class LParaTextElementIterator : public literator {
 public:
  explicit LParaTextElementIterator(LS_OBJID paragraph);
  ~LParaTextElementIterator() override;

 protected:
  RECERR CreateIterator() override;
  RECERR DeleteIterator() override;
  RECERR NextElement() override;

 private:
  LObjectOpener m_opener;
};

// The elements of a form group, which may hold form groups in turn.
class LFormGroupTextElementIterator : public literator {
 public:
  explicit LFormGroupTextElementIterator(LS_OBJID formGroup);
  ~LFormGroupTextElementIterator() override;

 protected:
  RECERR CreateIterator() override;
  RECERR DeleteIterator() override;
  RECERR NextElement() override;

 private:
  LObjectOpener m_opener;
};
