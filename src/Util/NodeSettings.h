// The options of one dump, check or drawing of an element tree.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "Util/NodeType.h"
#include "Util/ShapeKind.h"

// Which nodes a walk reaches and which of them it handles.
struct NodeWalkSetting {
  bool enabled = true;
  int32_t depthLimit = std::numeric_limits<int32_t>::max();  // the root has depth 0
  NodeTypeMask includeTypes;                                 // empty: every type
  NodeTypeMask noDescendTypes;
  NodeTypeMask excludeTypes;  // their children are still visited

  bool Handles(NodeType type) const {
    return !excludeTypes.Contains(type) && (includeTypes.IsEmpty() || includeTypes.Contains(type));
  }
  bool DescendsInto(NodeType type) const { return !noDescendTypes.Contains(type); }
};

struct NodeDumpSetting : NodeWalkSetting {
  bool letterArrays = false;  // text lines write their letters, and their data even when it is all zero
  std::u16string imagePath;   // for a page whose image has no file name
  bool pagePart = false;      // frame the subtree by its page header
  bool referenceCounts = false;
  int32_t textLength = 0;  // how many letters of each node's text to write
  bool pointers = true;
  bool date = true;
};

// Also remembers what one checkpoint leaves for the next to compare with.
struct NodeCheckSetting : NodeWalkSetting {
  static constexpr int32_t kNoZoneCount = -1;

  // Every node.
  bool skipOrphanFinding = false;
  NodeTypeMask containmentExempt;  // children of these types may stick out of their parent
  bool compareCoverage = true;     // report "Lost TextArea"
  double previousCoverage = 0.0;

  // Layout containers.
  bool columnGeometryCheck = false;
  bool skipChildKindChecks = true;
  bool flowOrderCheck = false;
  bool anchorCheck = false;
  bool containmentCheck = true;
  bool sideListCheck = false;
  bool overlapChecks = true;
  bool pictureAreasChecked = true;
  bool exactGridCheck = true;  // a table's cells lie exactly on its grid

  // Pages and zones.
  bool zoneOrderCheck = false;  // zones and areas correspond
  int32_t zonesBefore = kNoZoneCount;
  bool layerCountCheck = true;
  bool strictTableZones = true;
  bool paraRangeCheck = true;
  bool zonesOverlap = false;  // found by the physical page's check; cleared after each checkpoint

  // Text.
  bool fontNameCheck = false;
  bool textRunCheck = false;  // a font also checks its runs
  bool lineRunCheck = true;   // the runs of a line cover it
  bool charSpacingCheck = false;
  bool pageLetterRanges = true;  // ranges index the page's letters, not the element's own
};

struct NodeDrawSetting : NodeWalkSetting {
  uint32_t shapeKinds = static_cast<uint32_t>(ShapeKind::Main);  // a sum of kinds
  bool wholePage = false;                                        // draw the page header first
  std::string text;

  bool letters = false;   // of the physical page
  bool textRuns = false;  // of zones
  bool pageMargins = false;
  bool gutterLabels = true;
  bool widthLabels = true;

  bool lineGeometry = false;
  bool lineDetails = false;

  bool paraDetails = false;
  bool paraPixelRange = false;
  bool paraIndents = false;
  bool paraStatistics = false;

  bool fontCompactView = false;
  bool fontFullView = false;
  bool fontRuns = false;
  bool fontChoices = false;
  int32_t firstFontChoice = 0;
  int32_t lastFontChoice = std::numeric_limits<int32_t>::max();
};
