/*
 * Decides whether a form page can be walked and converted, and answers yes or no without repairing
 * anything. Link chains are followed with marks that reveal rings, nesting is walked upwards
 * against a depth limit, and font numbers and table sizes are compared with fixed limits. The
 * checks run in order and stop at the first failure. The helpers use m_id as an index into vectors
 * as long as m_objects, so ids must already be in that range.
 */
#include "input/forms/FormValidation.h"

#include <algorithm>

#include "input/forms/CWZFormPage.h"
#include "input/forms/FormRichText.h"

namespace {

// The walks over a form and over the elements made from it recurse.
constexpr int kMaxNestingDepth = 100;
constexpr int64_t kMaxCellsPerPage = std::numeric_limits<int16_t>::max();

// True when following `link` from any object of the class comes to an end.
template <class Object>
bool ChainsEnd(const CWZFormPage& page, Object* Object::*link) {
  constexpr int16_t kUnvisited = 0;
  std::vector<int16_t> firstReachedFrom(page.m_objects.size(), kUnvisited);
  for (const Object* start : page.ObjectsOf<Object>()) {
    const Object* object = start;
    // A walk stops at an object that is already marked. Its own mark means a ring: with 1 -> 2 ->
    // 3 -> 2, start 1 marks all three and then meets its mark at 2. Another start's mark means the
    // rest was already followed to its end, so no object is marked twice. The id 0 would look
    // unvisited and must not occur.
    for (; object && firstReachedFrom[object->m_id] == kUnvisited; object = object->*link) {
      firstReachedFrom[object->m_id] = start->m_id;
    }
    if (object && firstReachedFrom[object->m_id] == start->m_id) return false;
  }
  return true;
}

template <class ParentOf>
bool NestsShallowly(const CWZFormPage& page, ParentOf parentOf) {
  for (const CWZFormObject* object : page.ObjectsOf()) {
    // The object itself counts as depth 1, so a path of 100 objects passes and one of 101 fails.
    // The limit also ends the walk when the links form a ring.
    for (int depth = 0; object; object = parentOf(*object)) {
      if (++depth > kMaxNestingDepth) return false;
    }
  }
  return true;
}

// The parent links and the child chains need not agree, so each is checked on its own.
bool NestsAsTree(const CWZFormPage& page) {
  if (!ChainsEnd(page, &CWZFormObject::m_nextSibling)) return false;
  std::vector<const CWZFormObject*> listedBy(page.m_objects.size());
  for (const CWZFormObject* object : page.ObjectsOf()) {
    for (const CWZFormObject* child : object->Children()) {
      // A second listing would give the child two parents. Two objects that list each other pass
      // this test, and are caught by the depth limit below.
      if (listedBy[child->m_id]) return false;
      listedBy[child->m_id] = object;
    }
  }
  return NestsShallowly(page, [](const CWZFormObject& object) { return object.m_parent; }) &&
         NestsShallowly(page, [&listedBy](const CWZFormObject& object) { return listedBy[object.m_id]; });
}

bool FontsExist(const CWZFormPage& page) {
  for (const CWZTextObject* text : page.ObjectsOf<CWZTextObject>()) {
    if (text->m_textRecord.fontIndex >= kFormFontCount) return false;
    // A text can change fonts within its rich text, so checking the record's font alone would not
    // be enough.
    for (const RichTextItem& item : ParseRichText(text->m_richText)) {
      if (item.code == RichTextCode::Font && item.value >= kFormFontCount) return false;
    }
  }
  return true;
}

bool GridsFit(const CWZFormPage& page) {
  int64_t cells = 0;
  for (const CWZTableObject* table : page.ObjectsOf<CWZTableObject>()) {
    if (table->m_gridRows < 0 || table->m_gridColumns < 0) return false;
    // A table without rows or columns still counts as if it had one: 0 by 5 adds 5 cells. The
    // limit is for the sum, so tables of 200 by 150 and 50 by 60 fail together with 33000 cells,
    // though each would pass alone.
    cells += std::max<int64_t>(table->m_gridRows, 1) * std::max<int64_t>(table->m_gridColumns, 1);
  }
  return cells <= kMaxCellsPerPage;
}

}  // namespace

// The next and previous tab links are checked separately, because the end of one chain proves
// nothing about the other.
bool IsSoundFormPage(const CWZFormPage& page) {
  return page.m_coords.HasResolution() && NestsAsTree(page) && ChainsEnd(page, &CWZTabObject::m_nextTab) &&
         ChainsEnd(page, &CWZTabObject::m_prevTab) && ChainsEnd(page, &CWZBooleanObject::m_nextInGroup) &&
         FontsExist(page) && GridsFit(page);
}
