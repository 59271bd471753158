// Marks the entries of a spatial list that one attempt at a frame has taken. The marks end with the attempt.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

class TakenEntries {
 public:
  using Position = NupaNodeShapeObject::Position;

  // As a search filter: the entries that are not taken.
  static constexpr NupaNodeShapeObject::Tag kFree = NupaNodeShapeObject::Tag::Second;

  explicit TakenEntries(NupaNodeShapeObject& shapes) : m_shapes(shapes) {}
  TakenEntries(const TakenEntries&) = delete;
  TakenEntries& operator=(const TakenEntries&) = delete;
  ~TakenEntries() {
    for (NupaNodeShapeObject::Entry& entry : m_shapes) entry.tag = kFree;
  }

  // The list's end is ignored.
  void Take(Position entry) {
    if (entry != m_shapes.end()) entry->tag = kTaken;
  }
  bool Holds(Position entry) const { return entry->tag == kTaken; }
  void RemoveFromList() { m_shapes.RemoveEntriesWithTag(kTaken); }

 private:
  static constexpr NupaNodeShapeObject::Tag kTaken = NupaNodeShapeObject::Tag::First;

  NupaNodeShapeObject& m_shapes;
};
