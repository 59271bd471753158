/*
 * Joins a drop capital with the line beside it, then builds one area from that joined line and the
 * areas' other lines. The text lines are merged first, the areas second, and the capital is marked
 * last, so a failed merge adds no font to the pages.
 */
#include "ReadOrder/rulelines/MergeDropCap.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"

namespace {

// Copies the model instead of changing it, because other letters can refer to the same font by its
// local id.
Ref<NupaPFont> AddDroppedFont(NupaPhysPage& page, const NupaPFont& model) {
  const Ref<NupaPFont> font = page.AddPFont();
  font->m_pFont = model.m_pFont;
  font->m_pFont.subSuperScript = L_SU_DROPCAP;
  font->m_Scale = model.m_Scale;
  font->m_FontName = model.m_FontName;
  return font;
}

void MarkDropCap(const CROD& rod, NupaLTextLine& line) {
  const Ref<NupaTextRun> run = FindChildOfType(line, NodeType::TextRun).As<NupaTextRun>();
  if (!run) return;
  run->m_charFormat.set |= L_CF_SUBSUPERSCRIPT;
  run->m_charFormat.subSuperScript = L_SU_DROPCAP;

  _LS_LETTER& capital = line.m_letters.front();
  const Ref<NupaPFont> oldPhysicalFont = rod.m_physPage->FindPFont(capital.pFontLocalId);
  const Ref<NupaLFont> oldFont = run->m_font.As<NupaLFont>();
  if (!oldPhysicalFont || !oldFont) return;

  // Run and letter must end up on the same font: the run gets the new logical node, the letter the
  // local id of the physical font behind it.
  const Ref<NupaLFont> font = CreateChildNode<NupaLFont>(*rod.m_logPage);
  font->m_fontAttr = oldFont->m_fontAttr;
  font->m_pFont = AddDroppedFont(*rod.m_physPage, *oldPhysicalFont);
  run->m_font = font;
  capital.pFontLocalId = font->m_pFont->localID;
}

}  // namespace

Ref<NupaLArea> MergeDropCap(const CROD& rod, const Ref<NupaLTextLine>& capital, const Ref<NupaLTextLine>& firstLine,
                            const NodeList& areas) {
  NodeList lines{capital, firstLine};
  ArrangeNodeRows(lines, 0);
  const NodeList joined = MergeTextLines(rod, lines, LineJoin::WholeList);
  if (joined.empty()) return nullptr;

  // The areas still hold the two original lines, so both are erased after collecting; otherwise
  // their text would enter the merged area twice.
  lines.splice(lines.end(), CollectLinesOfAreas(areas));
  EraseNode(lines, capital);
  EraseNode(lines, firstLine);
  SortNodesByKey(lines, NodeKey::Top);
  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  if (merged) {
    MarkDropCap(rod, *joined.front().As<NupaLTextLine>());
  } else {
    ReleaseLines(joined);
  }
  return merged;
}
