// The description of one form: read from a form file, or carried by a recognised form zone.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "input/forms/FormObjects.h"
#include "input/forms/FormUnits.h"
#include "zontak/CZone.h"

class CLetterCont;
class CPage;

class CWZFormPage : public CZoneFormData {
 public:
  static constexpr uint32_t kNoZone = 0xFFFFFFFF;

  CWZFormPage(CLetterCont* letters, uint32_t zoneIndex) : m_letters(letters), m_zoneIndex(zoneIndex) {}
  // Stays empty when the file cannot be read.
  CWZFormPage(const char* utf8Path, CLetterCont* letters, uint32_t zoneIndex);
  CWZFormPage(const CWZFormPage& source) : CZoneFormData() { CloneObjects(source); }
  CWZFormPage& operator=(const CWZFormPage&) = delete;

  // Keeps the letter container and the zone index.
  void Clear();
  // Makes this page a copy of another.
  void CloneObjects(const CWZFormPage& source);
  // Appends an entry, which may be null, and numbers it. The header's object count is left to the caller.
  void Append(std::unique_ptr<CWZFormObject> object);
  // False when an object holds a bad index.
  bool ResolveLinks();

  // The objects of a class, in the order of their indexes.
  template <class Object = CWZFormObject>
  std::vector<Object*> ObjectsOf() const {
    std::vector<Object*> found;
    for (const auto& entry : m_objects) {
      if (auto* object = dynamic_cast<Object*>(entry.get())) found.push_back(object);
    }
    return found;
  }

  // False, leaving the page empty, when the file is missing, cut short or unsound.
  bool Load(const char* utf8Path);
  // The outcome is the archive's error flag.
  void Serialize(CWZArchive& archive);

  // Makes `target` the page's coordinate system. An unlimited target extent becomes the converted page size.
  // False, changing nothing, when either system lacks a resolution.
  bool ConvertUnits(const FormCoordSystem& target);
  // Fits every object into its container or the page, and then assigns the text lines' containers.
  void ComputeExtents();
  void AssignTextLineContainers();
  // The objects that paint their background.
  std::vector<CWZFormObject*> CollectContainerCandidates() const;
  static CWZFormObject* FindInnermostContainer(std::span<CWZFormObject* const> candidates, const tagRECT& probe);
  // Reorders the first tab chain from top to bottom.
  void SortTabOrder();
  // Row by row, each object followed by its contents. The children of a top-level box are left out.
  std::vector<const CWZFormObject*> GetReadingOrder() const;

  // Gives the text lines their letters: generated ones for a file, the zone's recognised ones for a zone.
  void AssignLetters(FormSource source);
  // Makes the dashes between the boxes of a comb that were not recognised. True when there were any.
  bool FillMissingLetters();
  void ResetTextLineStarts();
  // Sets the letter ranges of the text lines of all the form zones of a recognised page.
  static bool ComputeTextLineLetterRanges(CPage& page);

  // One line each for the object's ancestors, the object (marked '#') and its descendants.
  static void DumpTree(std::ostream& stream, const CWZFormObject& object);

  FormPageHeader m_header;
  FormObjectList m_objects;
  FormCoordSystem m_coords;
  CLetterCont* m_letters = nullptr;  // not owned; the operations on letters need it
  uint32_t m_zoneIndex = kNoZone;
};

// Writes "ID_3 BOX 'Total' (10,20,300,40)" and a line end.
void DumpFormObject(std::ostream& stream, const CWZFormObject& object);
