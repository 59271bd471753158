// Reads formatted pages back from the store, as plain values. Texts are UTF-8, lengths twips.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "dorvu/Types.h"

namespace from_store {

using Ids = std::vector<LS_OBJID>;

// Formats include what they inherit from their styles.
struct Run {
  std::string text;
  std::string font;
  _LS_CHARACTERFORMAT format;

  bool IsBold() const { return (format.fontStyle & L_FS_BOLD) != 0; }
  bool IsItalic() const { return (format.fontStyle & L_FS_ITALIC) != 0; }
};

struct Paragraph {
  LS_OBJID id;
  std::string text;    // on one line, with the words that line ends have split joined again
  std::string marker;  // of a list item: "3."
  std::string style;
  tagRECT box;
  _LS_PARAGRAPHFORMAT format;  // its tab stops are in `tabs`
  std::vector<_LS_TAB> tabs;

  std::string TextWithMarker() const { return marker.empty() ? text : marker + ' ' + text; }
};

// The pages of a storage's document.
Ids Pages(LS_OBJID storage);
// Null for a page that is not formatted.
LS_OBJID LogicalPageOf(LS_OBJID page);

// What stands directly in a logical page (its layout, extra frames last), frame, multi-column, column, area, table,
// cell, article or group.
Ids Children(LS_OBJID id);
// The objects of one type at every depth below the object, parents first.
Ids Descendants(LS_OBJID id, L_OBJTYPE type);
Ids Articles(LS_OBJID page);
// All zero for an object that has no shape.
tagRECT BoxOf(LS_OBJID id);

// In reading order, those of table cells included.
std::vector<Paragraph> ReadParagraphs(LS_OBJID page);
std::vector<_LS_LETTER> ReadLetters(LS_OBJID paragraph);
// A paragraph's letters as its `text` reads them.
std::string OneLineText(std::span<const _LS_LETTER> letters);
std::vector<Run> ReadRuns(LS_OBJID paragraph);

}  // namespace from_store
