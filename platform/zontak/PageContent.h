// What a source knows of a page, and the one builder that turns it into a recognised page. The sources (hOCR files, a
// recogniser, tests) give words with boxes; the builder makes the letters, spaces and marks that the formatter relies
// on. Coordinates are pixels of the page image.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dibrel/Api.h"
#include "zontak/CPage.h"
#include "zontak/Languages.h"

namespace ocr {

struct Word {
  std::u16string text;  // white space inside it becomes single spaces
  tagRECT box;
  std::vector<tagRECT> letterBoxes;  // one for each code unit; without plausible ones, glyph metrics stand in
  bool joined = false;               // no space before it

  std::string fontName;
  float pointSize = 0;                // 0: estimated from the boxes
  uint16_t fontFlags = 0;             // LETTER::FontFlag
  std::vector<uint16_t> letterFlags;  // further font flags by code unit; may be shorter than the text
  uint32_t color = kNoKernelColor;
  uint32_t backgroundColor = kNoKernelColor;
  int16_t language = kernel_language::kNone;  // none: the zone's
  std::string link;                           // "kind:target"
  int confidence = 100;                       // percent

  uint16_t FlagsAt(size_t index) const { return fontFlags | (index < letterFlags.size() ? letterFlags[index] : 0); }
};

// A straight line through a point; for vertical text only `through.x` counts.
struct Baseline {
  tagPOINT through;
  double slope = 0;
};

struct Line {
  std::vector<Word> words;           // in reading order
  std::optional<Baseline> baseline;  // else estimated from the boxes
  double height = 0;                 // from descenders to ascenders; 0 when unknown
};

struct Cell {
  int row = 0;
  int column = 0;  // from the left, also in right-to-left tables
  int rowSpan = 1;
  int columnSpan = 1;
  CELL_INFO info;  // its rectangle is set by the builder
  std::vector<Line> lines;
};

struct Table {
  std::vector<int> rowEdges;  // rising, the outer ones included
  std::vector<int> columnEdges;
  std::vector<Cell> cells;  // in any order and not overlapping; the slots left over become empty cells
};

struct Zone {
  // The rectangle grows to hold the words. Without a language the zone takes that of most of its words, or of their
  // script.
  CZone properties = [] {
    CZone zone;
    zone.language = kernel_language::kNone;
    return zone;
  }();
  std::vector<Line> lines;
  std::optional<Table> table;  // makes it a table zone, in place of `lines`
  bool rightToLeft = false;    // the language to be chosen must be a right-to-left one
};

struct PageContent {
  std::vector<Zone> zones;
  std::vector<CRuleLine> rules;  // need not be quite straight
  std::vector<CPageFrame> frames;
  bool exactSizes = false;  // else nearly equal point sizes are taken for one
  bool exactZones = false;  // else text zones draw back from slight overlaps
};

// Zones and cells are numbered with 16 bits.
inline constexpr size_t kMaxZonesOrCells = 65535;

// The rule line that fills a thin box.
ZONTAK_API CRuleLine RuleInBox(const tagRECT& box);

// Replaces what was recognised on a page, which must have an image. Throws RECERR::InvalidParameter for a table
// without a proper grid and for more zones or cells than can be numbered.
ZONTAK_API void BuildPage(PageContent content, CPage& page);

}  // namespace ocr
