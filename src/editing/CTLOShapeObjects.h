// A spatial list of a page's top-level objects, areas or zones, in which an edit marks those that it has taken.
#pragma once

#include <span>

#include "Nupa/geometry/NupaNodeShapeObject.h"

class CTLOShapeObjects : public NupaNodeShapeObject {
 public:
  static constexpr Tag kSelected = Tag::First;
  static constexpr Tag kOther = Tag::Second;

  struct Column {
    int32_t left = 0;
    int32_t right = 0;
    NodeList areas;  // from the top down
  };

  // Rebuilds. False for a shape outside the reference box, and for one whose box an entry has already.
  bool AddNodeShape(const NupaShape& shape, const NupaNodePtr& node, Tag tag);

  Positions GetSelectedEntries();
  NodeList CollectSelectedTextAreas();
  // Around the selected entries; all 0 without any.
  tagRECT SelectionBox();
  // The nodes of the entries whose rectangles overlap the shape's.
  NodeList FindOverlappingNodes(const NupaShape& shape, Tag tag = Tag::Any);
  Positions FindInBand(int32_t top, int32_t bottom, Tag tag);

  // From left to right. None at all when two areas of one column overlap vertically.
  static std::vector<Column> SplitIntoColumns(NodeList areas);
};

// Each is built, with the nodes' layout shapes. Only the named top-level objects are selected.
CTLOShapeObjects BuildTLOShapes(const NupaLogPage& page, std::span<const LS_OBJID> ids);
CTLOShapeObjects CollectPageAreaShapes(const NupaLogPage& page);
CTLOShapeObjects CollectPageZoneShapes(const NupaPhysPage& page);
