/*
 * Finds the letters that an owner's paragraph ranges count in, and gathers the paragraphs below a
 * list of areas.
 */
#include "ParaDetect/spacing/FinishedText.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/TextTree.h"

LetterArray* OwnerLetters(NupaNode& owner) {
  if (NupaPhysPage* page = owner.As<NupaPhysPage>()) return &page->m_letterArray;
  NupaLArea* area = owner.As<NupaLArea>();
  return area ? &area->m_letterArray : nullptr;
}

std::vector<Ref<NupaLPara>> AllParasIn(const NodeList& areas) {
  NodeList paras;
  // The areas share one list, so the paragraphs follow the order of the areas.
  for (const NupaNodePtr& area : areas) CollectNodesOfType(*area, NodeType::Para, paras);
  return NodesOf<NupaLPara>(paras);
}
