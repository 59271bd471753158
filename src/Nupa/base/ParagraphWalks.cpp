#include "Nupa/base/ParagraphWalks.h"

#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"

void RecalcParagraphShapes(const NupaNode& node) {
  try {
    for (const Ref<NupaLPara>& paragraph : NodesOf<NupaLPara>(node.m_list)) paragraph->RecalcShape();
  } catch (...) {
    // The remaining paragraphs keep the shapes they have.
  }
}

void ReplaceTabLettersInAreas(const NodeList& nodes) {
  for (const NupaNodePtr& area : nodes) {
    if (!area.Is(NodeType::Area)) continue;
    for (const Ref<NupaLPara>& paragraph : NodesOf<NupaLPara>(area->m_list)) {
      for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(paragraph->m_list)) line->ReplaceTabLetters();
    }
  }
}
