/*
 * Keeps a page's line numbers apart from its content while the columns are sought.
 * `CreatePageFrame` moves everything else into a body frame beside the numbers.
 * `AnalysePageLayout` later finds that pair, hands the body's content back to the main frame and
 * removes the body.
 */
#include "ReadOrder/detector/PageFrame.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/shared/RemoveEmptyNodeChain.h"

void CreatePageFrame(NupaLFramed& mainFrame) {
  Ref<NupaLArea> numbers;
  NodeList content;
  tagRECT contentBox = kUnsetRect;
  for (const NupaNodePtr& child : mainFrame.m_list) {
    const Ref<NupaLArea> area = child.As<NupaLArea>();
    if (area && area->HasMark(LAT_LineNumbers)) {
      // A second area of line numbers ends the attempt. Nothing has been moved yet, so the frame
      // stays as it was.
      if (numbers) return;
      numbers = area;
    } else {
      content.push_back(child);
      contentBox = UnionOfSetBoxes(contentBox, child->Box());
    }
  }
  // The numbers must end before the content begins: for content from 900, a right edge of 900
  // passes and 901 does not.
  if (!numbers || UnionOfSetBoxes(kUnsetRect, numbers->Box()).right > contentBox.left) return;

  const Ref<NupaLFramed> body = MakeNode<NupaLFramed>();
  body->m_shape = NupaShape(contentBox);
  body->AddFrames(content);
  body->m_frameTypeFlags |= LFT_PageFrame | LFT_LineNumbered;
  body->AbsorbEdgeRuleLines();
  mainFrame.AddFrame(body);
}

void AnalysePageLayout(NupaLFramed& mainFrame) {
  const auto [numbers, body] = mainFrame.CollectLineNumberedAreas();
  if (!numbers || body->m_multiColumns.empty()) return;

  NodeList borderLines;
  // The body is about to go, so its border has to live on as rule lines of the main frame.
  CreateRuleLinesFromBorder(body->m_border, body->m_shape, borderLines);
  body->AddFrames(borderLines);
  mainFrame.AddFrames(body->m_frames);
  mainFrame.AddFrame(numbers);
  mainFrame.TakeMultiColumns(ToNodeList(body->m_multiColumns));
  // Comes last, when the frames and the multi-columns have moved out of the body.
  RemoveEmptyNodeChain(body);
}
