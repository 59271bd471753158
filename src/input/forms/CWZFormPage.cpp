#include "input/forms/CWZFormPage.h"

CWZFormPage::CWZFormPage(const char* utf8Path, CLetterCont* letters, uint32_t zoneIndex)
    : CWZFormPage(letters, zoneIndex) {
  Load(utf8Path);
}

void CWZFormPage::Clear() {
  m_objects.clear();
  m_header = {};
  m_coords = {};
}

void CWZFormPage::CloneObjects(const CWZFormPage& source) {
  if (&source == this) return;
  m_header = source.m_header;
  m_coords = source.m_coords;
  m_objects = FormObjectList(1);
  for (size_t index = 1; index < source.m_objects.size(); ++index) {
    Append(source.m_objects[index] ? source.m_objects[index]->Clone() : nullptr);
  }
  ResolveLinks();
  m_letters = source.m_letters;
  m_zoneIndex = source.m_zoneIndex;
}

void CWZFormPage::Append(std::unique_ptr<CWZFormObject> object) {
  if (m_objects.empty()) m_objects.emplace_back();
  if (object) object->m_id = static_cast<int16_t>(m_objects.size());
  m_objects.push_back(std::move(object));
}

bool CWZFormPage::ResolveLinks() {
  bool resolved = true;
  for (CWZFormObject* object : ObjectsOf()) resolved &= object->ResolveLinks(m_objects);
  return resolved;
}
