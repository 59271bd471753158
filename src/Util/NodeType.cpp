#include "Util/NodeType.h"

#include <iterator>

const char* NodeTypeName(NodeType type) {
  static constexpr const char* kNames[] = {
      "NupaNode",     "PageHeader", "PhysPage",   "PFrame",     "PFont",       "PWordInfo",  "NupaWord",
      "PImage",       "PRuleLine",  "PZone",      "PTable",     "PCell",       "LogPage",    "LPara",
      "LTable",       "LPicture",   "LCell",      "LParaStyle", "LCharStyle",  "LArea",      "LColumn",
      "LMultiColumn", "LFramed",    "LRuleLine",  "LArticle",   "LGroup",      "LFont",      "LTextLine",
      "LFieldCode",   "LCrossRef",  "LFormGroup", "LCheckBox",  "LCircleText", "LInputLine", "LFillGraphics",
      "DFont",        "DCharStyle", "DParaStyle", "DParaAttr",  "DHdrFooter",  "LogDoc",     "TextRun"};
  static_assert(std::size(kNames) == kNodeTypeCount);
  const int code = static_cast<int>(type);
  return kNames[code >= 0 && code < kNodeTypeCount ? code : 0];
}
