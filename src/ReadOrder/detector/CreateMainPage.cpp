/*
 * Settles which frame is the main one and sets the detector's page rectangle. A page whose content
 * already sits in a single frame keeps that frame. Otherwise a new frame of the page's size takes
 * in the areas, frames and rule lines that lie directly under the page, and their surfaces are
 * added to the detector's sums on the way.
 */
#include "ReadOrder/detector/CreateMainPage.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "Util/GuardedStep.h"

namespace {

constexpr NodeTypeMask kLooseTypes{NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::RuleLine};
constexpr NodeTypeMask kMovedTypes{NodeType::Area, NodeType::Frame, NodeType::RuleLine};

// Two frames call for a new one, and so does a single loose node beside one frame. An empty page
// does not.
bool NeedsNewMainFrame(const NupaLogPage& page) {
  return CountChildrenOfType(page, NodeType::Frame) > 1 ||
         std::ranges::any_of(page.m_list,
                             [](const NupaNodePtr& node) { return kLooseTypes.Contains(node->GetType()); });
}

// The order of the tests matters: an area that is neither text nor picture counts as a table. Rule
// lines add nothing. The sums are only added to, not reset, here.
void AddToSums(CROD& rod, const NupaNodePtr& node) {
  const double surface = ShapeSurface(node->m_shape);
  if (node.Is(NodeType::Frame)) {
    rod.m_frameAreaSum += surface;
  } else if (IsTextArea(node)) {
    rod.m_textAreaSum += surface;
  } else if (IsPictureArea(node)) {
    rod.m_pictureAreaSum += surface;
  } else if (node.Is(NodeType::Area)) {
    rod.m_tableAreaSum += surface;
  }
}

void BuildMainFrame(CROD& rod, Ref<NupaLFramed>& mainFrame) {
  rod.m_pageRect = PageRect(rod.m_physPage->m_PageSize);
  mainFrame = MakeNode<NupaLFramed>();
  mainFrame->m_frameTypeFlags |= LFT_MainFrame | LFT_PageFrame;
  mainFrame->m_shape.boundingRect = rod.m_pageRect;
  mainFrame->m_extShape = NupaShape(rod.m_pageRect);

  NupaLogPage& page = *rod.m_logPage;
  // The sums stay as they are on this path. The frame made above gives way to the page's own, if
  // it has one.
  if (!NeedsNewMainFrame(page)) {
    if (const NupaNodePtr onlyFrame = FindChildOfType(page, NodeType::Frame)) {
      mainFrame = onlyFrame.As<NupaLFramed>();
      mainFrame->m_frameTypeFlags |= LFT_MainFrame;
    }
    return;
  }

  // A copy, because the loop moves children out of the page's list. It is taken before the main
  // frame is appended, so the frame is not put into itself.
  const NodeList children = page.m_list;
  AppendChildNode(page, mainFrame);
  for (const NupaNodePtr& child : children) {
    if (!kMovedTypes.Contains(child->GetType())) continue;
    AddToSums(rod, child);
    mainFrame->AddFrameGrowShape(child);
  }
}

}  // namespace

void CreateMainPage(CROD& rod, Ref<NupaLFramed>& mainFrame) {
  // The line is the one the log knows this step's failure by.
  constexpr int kFailureLine = 1098;
  GuardedStep(
      kRodLog, *rod.m_setting, "Error in CreateMainPage function!", [&] { BuildMainFrame(rod, mainFrame); },
      kFailureLine);
}
