// The base of every stored object. A kind derives a record from it with its type code `kType`, its fields, and a
// function `Fields` that names those which files keep.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "dorvu/core/IdList.h"
#include "dorvu/core/Values.h"

namespace dorvu {

// Which of an object's lists is meant. Files keep these values.
enum class Slot : uint8_t {
  Children,
  Links,   // the objects that this one stands for
  Target,  // of a cross-reference
  Document,
  VirtualPage,
  Pages,
  PhysicalLayer,
  LogicalLayer,
  Zones,
  Images,
  Words,
  RuleLines,
  Frames,
  ExtraFrames,
  Articles,
  Fonts,
  CharStyles,
  ParaStyles,
  ParaAttrs,
  HeaderFooters,
  FieldCodes,
  CrossRefs,
};

// One list of one object.
struct Place {
  LS_OBJID owner;
  Slot slot = Slot::Children;

  bool operator==(const Place&) const = default;
};

struct Object {
  virtual ~Object() = default;

  // The parts that several kinds have; null in the others.
  virtual _LS_COUNTRANGE* LetterRange() { return nullptr; }
  virtual Chain* TabOrder() { return nullptr; }
  virtual Grid* TableGrid() { return nullptr; }
  virtual CellSpan* Span() { return nullptr; }

  LS_OBJID id;
  L_OBJTYPE objectType = L_OT_NONE;
  int32_t openCount = 0;
  Place home;                    // the list that owns it
  std::vector<Place> referrers;  // the lists that only refer to it
  std::map<Slot, IdList> lists;
};

}  // namespace dorvu
