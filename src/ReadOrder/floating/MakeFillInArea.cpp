/*
 * Builds a detached area whose one text line shows a rule line as a tab leader, provided the rule
 * line is level with a single text line. The new line keeps the rule line's sides and bottom but
 * takes the text line's top, and the area and its zone get that same shape.
 */
#include "ReadOrder/floating/MakeFillInArea.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

constexpr int32_t kMaxDepthPercent = 20;  // of the text line's height

Ref<NupaLTextLine> MakeLeaderLine(const NupaShape& rule, int32_t top) {
  const Ref<NupaLTextLine> line = MakeNode<NupaLTextLine>();
  line->m_shape = rule;
  if (!rule.rects.empty()) line->m_shape.rects.front().top += top - rule.boundingRect.top;
  line->m_shape.boundingRect.top = top;

  const tagRECT& box = line->Box();
  _LS_LETTER leader{.charCode = u' ', .firstChoiceIdx = L_LEADER_SINGLE_LINE};
  leader.SetRect(box);
  // The leader is followed by a space without width at the right edge, where the right-aligned tab
  // stop lies.
  line->m_letters = {leader, {.l = box.right, .r = box.right, .charCode = u' '}};
  line->m_tabs = {{Width(box), L_ALIGN_RIGHT, L_LEADER_SINGLE_LINE}};
  return line;
}

}  // namespace

Ref<NupaLArea> MakeFillInArea(const NupaNode& ruleLine, const NodeList& lines, const NupaPhysPage& page) {
  NodeList touched = lines;
  touched.remove_if([&](const NupaNodePtr& line) { return !OverlapsVertically(line->Box(), ruleLine.Box()); });
  if (touched.size() != 1) return nullptr;
  const tagRECT& text = touched.front()->Box();
  // With text from 1000 to 1200, a rule line at 1040 gives 20 and passes, while one at 1050 gives
  // 25 and is refused.
  if ((ruleLine.Box().top - text.top) * 100 / Height(text) > kMaxDepthPercent) return nullptr;

  const Ref<NupaLTextLine> line = MakeLeaderLine(ruleLine.m_shape, text.top);
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetStorage(ruleLine.m_storage);
  AppendChildNode(*area, line);
  area->m_pZone = MakeNode<NupaPZone>();
  area->m_shape = area->m_pZone->m_shape = line->m_shape;
  area->m_pZone->m_zoneType = L_ZONE_TEXT;
  area->m_pZone->m_pImage = FindPageImageNode(page);
  return area;
}
