/*
 * Holds two independent passes, one that stores a prevailing font size per paragraph and one that
 * walks the list items of a container in order. Numbered items that count on from the one before
 * lose their explicit number, and an item of one line can share the hanging indent of a longer one
 * in the same list. No state passes from one container to the next.
 */
#include "ParaDetect/lists/PolishNumbering.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/OrderNumbering.h"
#include "dibrel/Strings.h"
#include "zontak/Statistics.h"

namespace {

constexpr int32_t kFontSizeStep = 50;  // half a point

int32_t MostFontSize(const NupaLPara& para) {
  CHist sizes;
  for (const Ref<NupaLTextLine>& line : LinesOf(para)) {
    for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(line->m_list)) {
      if (!run->m_charFormat.Has(L_CF_FONTSIZE)) continue;
      // Sizes are weighted by characters, and rounding lets 990 and 1010 count together as 1000.
      sizes.Add(NearestOnGrid(run->m_charFormat.fontSize, kFontSizeStep), run->m_charNumber);
    }
  }
  return sizes.GetMax();
}

bool Continues(const _LS_BULLETS& previous, const _LS_BULLETS& next) {
  return next.type == previous.type && next.bulletsLevel == previous.bulletsLevel &&
         EqualsIgnoreCase(next.beforeFormatStr, previous.beforeFormatStr) &&
         EqualsIgnoreCase(next.afterFormatStr, previous.afterFormatStr) &&
         EqualsIgnoreCase(next.betweenFormatStr, previous.betweenFormatStr) && next.restart == previous.restart + 1;
}

// A single line cannot show that its item hangs.
void LendHangingIndent(const NupaParaFormat& longItem, NupaParaFormat& oneLiner) {
  if (oneLiner.firstLineIndent != 0 || longItem.firstLineIndent == 0) return;
  // The markers must already line up, so that the line does not move: left 360 fits a long item
  // with 720 and -360.
  if (oneLiner.leftIndent != longItem.leftIndent + longItem.firstLineIndent) return;
  oneLiner.firstLineIndent = longItem.firstLineIndent;
  oneLiner.leftIndent = longItem.leftIndent;
}

void PolishNumberingInArea(const NupaNode& container) {
  _LS_BULLETS previous;
  Ref<NupaLPara> model;  // the item that the next one is compared with
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(container)) {
    // Paragraphs without a marker do not interrupt a list.
    if (!para->m_Format.Has(L_PF_BULLETS)) continue;
    _LS_BULLETS& marker = para->m_Format.bullets;
    const bool continues = Continues(previous, marker);
    // Copied before restart is cleared, since the next item is checked against the real number.
    // Items 5, 6, 7 end up as 5, 0, 0.
    previous = marker;
    if (marker.type == L_BULT_BULLET) {
      model = nullptr;
      continue;
    }
    if (continues) marker.restart = 0;
    if (!continues || !model) {
      model = para;
    } else if (para->m_numLines == 1 && model->m_numLines > 1) {
      LendHangingIndent(model->m_Format, para->m_Format);
    } else if (para->m_numLines > 1 && model->m_numLines == 1) {
      // A longer item lends its indent back to the model alone, then serves as model for the items
      // after it.
      LendHangingIndent(para->m_Format, model->m_Format);
      model = para;
    }
  }
}

}  // namespace

void CalcMostFontSizes(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    for (const Ref<NupaLPara>& para : ParasOf(*area)) para->mostFontSize = MostFontSize(*para);
  }
}

void DoPolishNumbering(const NodeList& nodes) {
  for (const NupaNodePtr& node : nodes) {
    if (IsListContainer(*node)) {
      PolishNumberingInArea(*node);
    } else {
      DoPolishNumbering(node->m_list);
    }
  }
}
