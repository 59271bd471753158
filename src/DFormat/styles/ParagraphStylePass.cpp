/*
 * Collects the paragraphs of a page, numbers them and feeds them to the style finder, body text
 * before table cells. A failure on the way is swallowed, as styles are optional.
 */
#include "DFormat/styles/ParagraphStylePass.h"

#include "DFormat/styles/OriPageStyleFinder.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Util/FeatureSettings.h"

namespace {

// Ten paragraphs in cells weigh as much as one in the body, which keeps large tables from deciding
// the page's styles.
constexpr uint32_t kBodyParaWeight = 10;
constexpr uint32_t kCellParaWeight = 1;

using Paras = std::vector<Ref<NupaLPara>>;

void CollectStyleParagraphs(const NupaNode& node, Paras& paras, Paras& cellParas) {
  for (const NupaNodePtr& child : node.m_list) {
    switch (child->GetType()) {
      case NodeType::Para:
        paras.push_back(child.As<NupaLPara>());
        break;
      case NodeType::Table:
      case NodeType::Area:
      case NodeType::Column:
      case NodeType::MultiColumn:
      case NodeType::Frame:
        CollectStyleParagraphs(*child, paras, cellParas);
        break;
      case NodeType::Cell:
        // Both lists are the cell list from here down, so a paragraph in a frame inside a cell
        // still counts as a cell paragraph.
        CollectStyleParagraphs(*child, cellParas, cellParas);
        break;
      default:
        break;
    }
  }
}

void FindPageStyles(OriPageStyleFinder& finder, NupaLogPage& page, const PageStyleRequest& request) {
  Paras bodyParas, cellParas;
  CollectStyleParagraphs(page, bodyParas, cellParas);

  // One count runs through both lists, because the finder tells paragraphs apart by this number
  // alone. It must be set before FindCharStyles reads it.
  int32_t number = 0;
  const auto enter = [&](const Paras& paras, uint32_t weight) {
    for (const Ref<NupaLPara>& para : paras) {
      para->m_tempID = ++number;
      finder.FindCharStyles(*para, weight);
    }
  };
  enter(bodyParas, kBodyParaWeight);
  enter(cellParas, kCellParaWeight);
  RunOriStyleFinder(finder, page, request);
}

}  // namespace

void ParagraphStylePass(NupaPageHeader& page, bool characterStyles, bool paragraphStyles) {
  if ((!characterStyles && !paragraphStyles) || !sts_oriStyleFinderEnabled || !page.m_logPage) return;
  OriPageStyleFinder finder;  // a failure to make it is the workflow's
  try {
    PageStyleRequest request;
    request.characterStyles = characterStyles;
    request.paragraphStyles = paragraphStyles;
    FindPageStyles(finder, *page.m_logPage, request);
  } catch (...) {
    // The page is complete without styles.
  }
}
