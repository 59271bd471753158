// Every zone's and cell's letter range lies inside the page's letters and names only its own text; a zone with no
// shape names no letters, and one with a shape holds some of the letters that it names.

#include "DocumentSweep.h"
#include "Nupa/geometry/Rect.h"

namespace sweep {

namespace {

// (-1, -1) names none, and so does any empty range.
bool NamesLetters(_LS_COUNTRANGE range) { return range.high > range.low && range.high > 0; }

// Which paragraph owns each letter of a page.
class LetterOwners {
 public:
  // Takes a snapshot of the page: letters copied from the store, and for each the paragraph whose
  // text region covers it. Later changes to the store don't show here, so a new object is needed
  // after an edit.
  explicit LetterOwners(LS_OBJID page) {
    const LS_OBJID physical = PhysicalPageOf(page);
    const _LS_LETTER* letters = nullptr;
    // The count must drop to zero before the copy below, so that a null pointer with no letters
    // yields empty vectors and every later loop runs zero times.
    if (!physical || Failed(L_PPGGetLetters(physical, &letters, &m_count)) || !letters) m_count = 0;
    m_letters.assign(letters, letters + m_count);
    m_owners.assign(m_count, L_NULL_ID);
    // Without a logical page all owners stay null, and ForeignText then finds nothing to report.
    if (const LS_OBJID logical = from_store::LogicalPageOf(page)) {
      for (const LS_OBJID paragraph : from_store::Descendants(logical, L_OT_LPARA)) {
        _LS_COUNTRANGE region;
        if (Failed(L_LPGetTextRegion(paragraph, &region))) continue;
        // Clamped to the page, because a region reaching past the letters would index beyond
        // m_owners. Where two regions overlap, the paragraph visited last owns the letter.
        for (int32_t index = std::max(0, region.low); index < std::min(region.high, m_count); ++index) {
          m_owners[index] = paragraph;
        }
      }
    }
  }

  int32_t Count() const { return m_count; }

  // The letters in the range, blanks aside, that a paragraph outside `own` holds.
  std::string ForeignText(_LS_COUNTRANGE range, const std::set<LS_OBJID>& own) const {
    std::u16string text;
    for (int32_t index = std::max(0, range.low); index < std::min(range.high, m_count); ++index) {
      // A letter that no paragraph claims is passed over too: only text with a known other owner
      // counts as foreign.
      if (IsBlank(m_letters[index].charCode) || !m_owners[index] || own.contains(m_owners[index])) continue;
      text += m_letters[index].charCode;
    }
    return Utf8Str(text);
  }

  // Whether the range names letters with a box, none of which meets the shape.
  bool MissedBy(_LS_COUNTRANGE range, std::span<const tagRECT> shape) const {
    // Stays false for an empty range or one of blanks and boxless letters, so such a range is
    // never reported as missed.
    bool boxed = false;
    for (int32_t index = std::max(0, range.low); index < std::min(range.high, m_count); ++index) {
      const tagRECT box = m_letters[index].Rect();
      if (IsBlank(m_letters[index].charCode) || !HasSurface(box)) continue;
      boxed = true;
      // One letter meeting one rectangle is enough; the shape need not cover the whole range.
      if (std::ranges::any_of(shape, [&](const tagRECT& rect) { return Overlaps(rect, box); })) return false;
    }
    return boxed;
  }

  // Clamps like the others, since it also quotes ranges that nobody has checked against the page
  // yet.
  std::string Text(_LS_COUNTRANGE range) const {
    std::u16string text;
    for (int32_t index = std::max(0, range.low); index < std::min(range.high, m_count); ++index) {
      text += m_letters[index].charCode;
    }
    return Utf8Str(text);
  }

 private:
  int32_t m_count = 0;
  std::vector<_LS_LETTER> m_letters;
  // Runs parallel to m_letters, with L_NULL_ID where no paragraph holds the letter.
  Ids m_owners;
};

// A null object gives an empty set, against which every owned letter that isn't blank counts as
// foreign.
std::set<LS_OBJID> ParagraphsOf(LS_OBJID object) {
  if (!object) return {};
  const Ids paragraphs = from_store::Descendants(object, L_OT_LPARA);
  std::set<LS_OBJID> own(paragraphs.begin(), paragraphs.end());
  if (L_GetObjType(object) == L_OT_LPARA) own.insert(object);
  return own;
}

void CheckRange(const LetterOwners& letters, _LS_COUNTRANGE range, const std::set<LS_OBJID>& own, const char* what,
                const std::string& where, LS_OBJID object, std::vector<Finding>& findings) {
  const std::string key = StrFormat("%u/%u/%u %s", object.sectionId, object.pageId, object.localId, RangeText(range));
  // Must come before the bounds test, which would otherwise report (-1, -1) for its negative low
  // end.
  if (range.low == range.high) return;  // no letters; (-1, -1) stands for that too
  // The high end is exclusive, so on a page of 10 letters [7, 10) passes and [7, 11) is a finding.
  if (range.low > range.high || range.low < 0 || range.high > letters.Count()) {
    findings.push_back({StrFormat("%s range outside the page", what),
                        StrFormat("%s: %s of %d letters", where, RangeText(range), letters.Count()), key});
    return;
  }
  const std::string foreign = letters.ForeignText(range, own);
  if (!foreign.empty()) {
    findings.push_back({StrFormat("%s range names other text", what),
                        StrFormat("%s: %s \"%s\", of other paragraphs \"%s\"", where, RangeText(range),
                                  Shorten(letters.Text(range)), Shorten(foreign)),
                        key});
  }
}

// The cells of a zone's table, each with its own paragraphs where the logical table has the same grid.
void CheckCells(const LetterOwners& letters, LS_OBJID zone, LS_OBJID object, const std::set<LS_OBJID>& zoneOwn,
                const std::string& where, std::vector<Finding>& findings) {
  LS_OBJID table;
  if (Failed(L_PZGetPTableId(zone, &table)) || !table) return;
  int32_t rows = 0, columns = 0;
  L_PTGetRowColNumber(table, &rows, &columns);
  LS_OBJID logicalTable;
  if (object && L_GetObjType(object) == L_OT_LTABLE) {
    logicalTable = object;
  } else if (const Ids tables = object ? from_store::Descendants(object, L_OT_LTABLE) : Ids{}; !tables.empty()) {
    logicalTable = tables.front();
  }
  // Starting at -1 keeps sameGrid false when there is no logical table, even if the physical one
  // has no rows.
  int32_t logicalRows = -1, logicalColumns = -1;
  if (logicalTable) L_LTGetRowColNumber(logicalTable, &logicalRows, &logicalColumns);
  const bool sameGrid = logicalRows == rows && logicalColumns == columns;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      LS_OBJID cell;
      if (Failed(L_PTGetPCellInGrid(table, row, column, &cell)) || !cell) continue;
      _LS_COUNTRANGE range;
      if (Failed(L_PCGetRange(cell, &range))) continue;
      // With differing grids, say 3 by 2 against 2 by 3, a cell can't be matched to its logical
      // one, so the paragraphs of the whole zone are allowed in it.
      std::set<LS_OBJID> own = zoneOwn;
      if (sameGrid) {
        LS_OBJID logicalCell;
        // A null logical cell leaves the set empty, so any paragraph's text in that cell is then
        // foreign.
        if (Succeeded(L_LTGetLCell(logicalTable, row, column, &logicalCell))) own = ParagraphsOf(logicalCell);
      }
      CheckRange(letters, range, own, "cell", StrFormat("%s cell (%d, %d)", where, row, column), cell, findings);
    }
  }
}

}  // namespace

std::string RangeText(_LS_COUNTRANGE range) { return StrFormat("[%d, %d)", range.low, range.high); }

std::string Shorten(const std::string& text) {
  return text.size() <= kLettersShown ? text : text.substr(0, kLettersShown) + "...";
}

void CheckZones(LS_OBJID page, const std::string& name, std::vector<Finding>& findings) {
  const LetterOwners letters(page);
  const LS_OBJID physical = PhysicalPageOf(page);
  if (!physical) return;
  for (const LS_OBJID zone : Members(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    _LS_COUNTRANGE range;
    if (Failed(L_PZGetRange(zone, &range))) continue;
    // Holds values only once L_PZGetShape has succeeded; the && below keeps a failed call's shape
    // from being read.
    _LS_SHAPE shape;
    // A rectangle whose top lies below its bottom, or whose left lies right of its right, holds no place.
    const bool hasShape = Succeeded(L_PZGetShape(zone, &shape)) &&
                          std::ranges::any_of(std::span(shape.rects, std::max(shape.numberOfRects, 0)), HasSurface);
    const std::string where = StrFormat("%s zone %d", name, zone.localId);
    if (!hasShape) {
      if (NamesLetters(range)) {
        findings.push_back({"zone without shape names letters",
                            StrFormat("%s: %s \"%s\"", where, RangeText(range), Shorten(letters.Text(range))),
                            StrFormat("%u/%u %s", zone.pageId, zone.localId, RangeText(range))});
      }
      // Without a shape, the tests of placement, range and cells are all skipped.
      continue;
    }
    // The count is positive here, since hasShape needed at least one rectangle. A finding doesn't
    // end the zone's checks, so one zone can yield several.
    if (letters.MissedBy(range, std::span(shape.rects, shape.numberOfRects))) {
      findings.push_back({"zone shape misses its letters",
                          StrFormat("%s: %s \"%s\" outside (%d, %d, %d, %d)", where, RangeText(range),
                                    Shorten(letters.Text(range)), shape.boundingRect.left, shape.boundingRect.top,
                                    shape.boundingRect.right, shape.boundingRect.bottom),
                          StrFormat("%u/%u %s", zone.pageId, zone.localId, RangeText(range))});
    }
    LS_OBJID object;
    // A zone without a logical object is still checked: its own set is empty, and its cells fall
    // back on that empty set.
    if (Failed(L_PZGetLObjId(zone, &object))) object = L_NULL_ID;
    const std::set<LS_OBJID> own = ParagraphsOf(object);
    CheckRange(letters, range, own, "zone", where, zone, findings);
    CheckCells(letters, zone, object, own, where, findings);
  }
}

}  // namespace sweep
