#include "ParaDetect/paragraphs/CutAreas.h"

#include "ParaDetect/StoredPage.h"
#include "ParaDetect/paragraphs/CutRules.h"
#include "ParaDetect/paragraphs/Pieces.h"

namespace {

// Replaces every piece that the rule marks by its parts, which the rule does not see again.
template <class Rule>
void SplitPieces(const NodeList& areas, Rule rule) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    ReplacePieces(*area, [&](NupaLArea& piece) {
      rule(piece, *area);
      return SplitAtMarks(piece);
    });
  }
}

}  // namespace

void CutAreasLinesSize(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    CutByLinesSize(*area);
    NodeList pieces = SplitAtMarks(*area);
    if (pieces.empty()) pieces.push_back(MakePiece(area->m_list, area->m_alignment));
    area->m_secondList.splice(area->m_secondList.begin(), pieces);
  }
}

void CutAreasDiffLineWidth(const NodeList& areas) { SplitPieces(areas, CutByLineWidth); }

void CutAreasByTabulators(const NodeList& areas) {
  SplitPieces(areas, [](NupaLArea& piece, const NupaLArea&) { CutByTabulators(piece); });
}

void SetLeftSize_DropCap(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    for (const Ref<NupaLArea>& piece : AreasIn(area->m_secondList)) SetLeftSizeDropCap(*piece);
  }
}

void CutAreasBulletTabsDropped(const NodeList& areas) {
  SplitPieces(areas, [](NupaLArea& piece, const NupaLArea&) { CutByBulletTabsDropped(piece); });
}

void CutAreasLastLine(const NodeList& areas) { SplitPieces(areas, CutAtLastLines); }

void CutAreasFirstLine(const NodeList& areas) { SplitPieces(areas, CutAtFirstLines); }

// A page formatted again is measured in other areas and columns than the run that stored it found, and any rule may
// then miss a cut that run made: a short line that ended a paragraph across a wide column can fill a column as wide as
// its longer neighbour. A piece is made one list item when its first line opens with a marker, and a list item would
// then take the paragraph behind it. Lines that no stored paragraph holds, such as the text under a picture, are no
// paragraph that the page showed, and the piece is not cut between them and the stored paragraph behind them: cut off,
// they would make a paragraph of their own where their area has no room for them.
void CutAreasAtStoredParagraphs(const NodeList& areas) {
  SplitPieces(areas, [](NupaLArea& piece, const NupaLArea&) {
    bool afterStored = false;
    for (const Ref<NupaLTextLine>& line : LinesOf(piece)) {
      if (StoredPage::BeginsParagraph(*line) && afterStored) line->MustCut = true;
      afterStored |= StoredPage::HoldsLine(*line);
    }
  });
}
