// How `OCRGTPageXMLWriter` reads a stored page. What the store cannot give is taken as its default.
#pragma once

#include <span>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "Nupa/diag/OCRGTPageXMLWriter.h"

namespace ground_truth {

using Writer = OCRGTPageXMLWriter;

// What pictures and tables have of a paragraph format.
inline constexpr uint32_t kPlacementFields =
    L_PF_ALIGNMENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER;

template <class T, class... Params, class... Args>
T Read(RECERR (*get)(LS_OBJID, T*, Params...), LS_OBJID id, Args... args) {
  T value{};
  get(id, &value, args...);
  return value;
}

template <class T>
std::vector<T> ReadArray(RECERR (*get)(LS_OBJID, const T**, int32_t*), LS_OBJID id) {
  const T* values = nullptr;
  int32_t count = 0;
  get(id, &values, &count);
  return {values, values + count};
}

inline Writer::TextStyle WithoutLanguage(Writer::TextStyle style) {
  style.format.set &= ~L_CF_LANGUAGE;
  return style;
}

// What an object of the logical layer holds, in order: layout for a logical page or container, cells for a table,
// members for an article or group.
std::vector<TypedObjId> ContentOf(TypedObjId object);

Writer::Category CategoryOf(LS_OBJID page);
Writer::Source SourceOf(LS_OBJID page, const char* imagePath);

void WriteLogicalLayer(Writer& writer, LS_OBJID logicalPage, LS_OBJID physicalPage);
void WritePhysicalLayer(Writer& writer, LS_OBJID physicalPage);

void WriteParagraph(Writer& writer, LS_OBJID paragraph);
void WriteZoneText(Writer& writer, std::span<const _LS_LETTER> letters, const tagRECT& box);

}  // namespace ground_truth
