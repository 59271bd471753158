#include "DFormat/core/DFParaInfo.h"

#include "dibrel/Format.h"
#include "dorvu/Names.h"

namespace {

std::string IdLine(const char* label, LS_OBJID id) {
  return StrFormat("%s : (%d, %d, %d)\n", label, id.sectionId, id.pageId, id.localId);
}

std::string RectLine(const char* label, const tagRECT& rect) {
  return StrFormat("  %s : (%d,%d,%d,%d)\n", label, rect.left, rect.top, rect.right, rect.bottom);
}

std::string FlagLine(const char* label, bool value) {
  return StrFormat("  %s : %s\n", label, value ? "true" : "false");
}

}  // namespace

void DFParaInfo::Dump(std::string& out) const {
  out += IdLine("Id", id);
  out += StrFormat("  original : %s\n", L_GetGroupTypeName(original));
  out += RectLine("physicalRect", physicalRect);
  out += RectLine("logicalRect", logicalRect);
  out += StrFormat("  text : (%S)\n", text);
  out += StrFormat("  range : (%d,%d) \n", range.low, range.high);
  out += StrFormat("  rowNumber : %d\n", rowNumber);
  out += StrFormat("  lineHeight : %d\n", lineHeight);
  out += StrFormat("  tabs : %s\n", tabs.empty() ? "nontabbed" : "tabbed");
  out += IdLine("  lParaStyleId", lParaStyleId);
  out += IdLine("  dParaAttrId", dParaAttrId);
  out += FlagLine("isNumericData", isNumericData);
  out += FlagLine("nonHeaderFooter", nonHeaderFooter);
  out += FlagLine("userDrawn", userDrawn);
}

DFParaInfo* FindWholePara(DFParaInfoMap& paras, LS_OBJID paraId) {
  return const_cast<DFParaInfo*>(FindWholePara(std::as_const(paras), paraId));
}

const DFParaInfo* FindWholePara(const DFParaInfoMap& paras, LS_OBJID paraId) {
  const auto position = paras.Find({paraId, L_NULL_ID});
  return position == paras.end() ? nullptr : &*position;
}
