/*
 * Creates form objects from their type bytes and turns the indices they hold into pointers.
 * Loading first makes and fills each object, then calls ResolveLinks once the list is complete,
 * since an index may refer to a later object. Each class resolves its base's links along with its
 * own, and one bad link makes the whole result false. The setters for names and rich text keep the
 * stored lengths in step with the data, which the file format relies on.
 */
#include "input/forms/FormObjects.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "input/forms/FormRichText.h"

namespace {

// A link to an object of another class is refused as well: the walks along it read fields that such an object lacks
// (the next member of a group, the next object in tab order).
template <class Target>
bool Resolve(Target*& link, int16_t index, const FormObjectList& objects) {
  link = nullptr;
  // The index is signed and the size is not; the std::cmp function compares them by value, without
  // conversion surprises.
  if (index < 0 || std::cmp_greater_equal(index, objects.size())) return false;
  link = dynamic_cast<Target*>(objects[index].get());
  // Index 0 names the empty first slot, so the link is null and the result true: no link is a
  // valid link. In a list of 4, index 4 is refused above. An object of the wrong class leaves the
  // link null while the slot is not, which gives false.
  return link == objects[index].get();
}

// Takes the results by value, so that every link is resolved whatever becomes of the others.
template <class... Results>
bool AllResolved(Results... results) {
  return (results && ...);
}

}  // namespace

void CWZFormObject::SetName(std::string name) {
  // The length is stored in one byte, so a name of 300 characters is cut to 255. It is taken
  // before the move, which leaves the argument unspecified.
  m_nameLength = static_cast<uint8_t>(std::min<size_t>(name.size(), std::numeric_limits<uint8_t>::max()));
  m_name = std::move(name);
  m_name.resize(m_nameLength);
}

std::vector<CWZFormObject*> CWZFormObject::Children() const {
  std::vector<CWZFormObject*> children;
  // The sibling chain must end in null, or this would not return.
  for (CWZFormObject* child = m_firstChild; child; child = child->m_nextSibling) children.push_back(child);
  return children;
}

// Looks at direct children only; lines deeper down are not found.
std::vector<CWZTextLineObject*> CWZFormObject::TextLines() const {
  std::vector<CWZTextLineObject*> lines;
  for (CWZFormObject* child : Children()) {
    if (auto* line = dynamic_cast<CWZTextLineObject*>(child)) lines.push_back(line);
  }
  return lines;
}

void CWZTextObject::SetRichText(std::vector<uint8_t> text) {
  // The length field has 16 bits, so text beyond 65535 bytes is dropped. The plain text is then
  // derived from what remains, so both agree.
  text.resize(std::min<size_t>(text.size(), std::numeric_limits<uint16_t>::max()));
  m_richText = std::move(text);
  m_textRecord.richTextLength = static_cast<uint16_t>(m_richText.size());
  m_plainText = StripRichText(m_richText);
}

bool CWZFormObject::ResolveLinks(const FormObjectList& objects) {
  return AllResolved(Resolve(m_parent, m_parentIdx, objects), Resolve(m_firstChild, m_firstChildIdx, objects),
                     Resolve(m_nextSibling, m_nextSiblingIdx, objects), Resolve(m_link, m_linkIdx, objects));
}

bool CWZTextLineObject::ResolveLinks(const FormObjectList& objects) {
  return AllResolved(CWZFormObject::ResolveLinks(objects), Resolve(m_container, m_containerId, objects));
}

bool CWZTabObject::ResolveLinks(const FormObjectList& objects) {
  return AllResolved(CWZFormObject::ResolveLinks(objects), Resolve(m_nextTab, m_nextTabIdx, objects),
                     Resolve(m_prevTab, m_prevTabIdx, objects));
}

bool CWZGroupObject::ResolveLinks(const FormObjectList& objects) {
  return AllResolved(CWZTabObject::ResolveLinks(objects), Resolve(m_firstMember, m_firstMemberIdx, objects));
}

bool CWZBooleanObject::ResolveLinks(const FormObjectList& objects) {
  return AllResolved(CWZFormObject::ResolveLinks(objects), Resolve(m_owner, m_ownerIdx, objects),
                     Resolve(m_nextInGroup, m_nextInGroupIdx, objects));
}

std::unique_ptr<CWZFormObject> CreateFormObject(uint8_t type) {
  switch (type) {
    case OT_BOX:
      return std::make_unique<CWZBoxObject>();
    case OT_CELL:
      return std::make_unique<CWZCellObject>();
    case OT_CHECKBOX:
      return std::make_unique<CWZCheckboxObject>();
    case OT_CIRTEXT:
      return std::make_unique<CWZCircleTextObject>();
    case OT_COMB:
      return std::make_unique<CWZCombObject>();
    case OT_FILLGRAPHIC:
      return std::make_unique<CWZFillGraphicObject>();
    case OT_FILLTEXT:
      return std::make_unique<CWZFillTextObject>();
    case OT_GROUP:
      return std::make_unique<CWZGroupObject>();
    case OT_LINE:
      return std::make_unique<CWZLineObject>();
    case OT_REGGRAPHIC:
      return std::make_unique<CWZRegGraphicObject>();
    case OT_REGTEXT:
      return std::make_unique<CWZRegTextObject>();
    case OT_SINGLEFILL:
      return std::make_unique<CWZSingleFillObject>();
    case OT_TABLE:
      return std::make_unique<CWZTableObject>();
    case OT_TEXTLINE:
      return std::make_unique<CWZTextLineObject>();
    default:
      // OT_NONE and unknown types yield null, for which ReadObjects reads no body.
      return nullptr;
  }
}
