// Text dumps of form objects.
#include <ostream>

#include "dibrel/Format.h"
#include "input/forms/CWZFormPage.h"
#include "input/forms/FormEnumTable.h"

namespace {

std::string Indentation(size_t depth) { return std::string(2 * depth, ' '); }

// Returns the depth of the object itself.
size_t DumpAncestors(std::ostream& stream, const CWZFormObject& object) {
  if (!object.m_parent) return 0;
  const size_t parentDepth = DumpAncestors(stream, *object.m_parent);
  DumpFormObject(stream << Indentation(parentDepth), *object.m_parent);
  return parentDepth + 1;
}

void DumpDescendants(std::ostream& stream, const CWZFormObject& object, size_t depth) {
  for (const CWZFormObject* child : object.Children()) {
    DumpFormObject(stream << Indentation(depth + 1), *child);
    DumpDescendants(stream, *child, depth + 1);
  }
}

}  // namespace

void DumpFormObject(std::ostream& stream, const CWZFormObject& object) {
  const tagRECT& rect = object.m_rect;
  stream << (object.m_id != 0 ? StrFormat("ID_%d", object.m_id) : "(nil)")
         << StrFormat(" %s '%s' (%d,%d,%d,%d)", FormEnumName(kFormObjectTypeNames, object.m_type), object.m_name,
                      rect.left, rect.top, rect.right, rect.bottom);
  if (const auto* text = dynamic_cast<const CWZRegTextObject*>(&object)) stream << " ('" << text->m_plainText << "')";
  stream << "\n" << std::flush;
}

void CWZFormPage::DumpTree(std::ostream& stream, const CWZFormObject& object) {
  const size_t depth = DumpAncestors(stream, object);
  DumpFormObject(stream << Indentation(depth) << "#", object);
  DumpDescendants(stream, object, depth);
}
