#include "core/ReadStoredPage.h"

#include <algorithm>
#include <map>
#include <set>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "core/BlankLettersOfNoParagraph.h"
#include "core/CellPictures.h"
#include "core/ListMarkers.h"
#include "core/PageLog.h"
#include "core/ParagraphLettersBeyondTheirZone.h"
#include "core/RecognisedFontSizes.h"

namespace {

constexpr char kMarkerNotRestored[] = "A list marker cannot be put back into the page's letters";
constexpr char kPictureNotRestored[] = "A picture cannot be put back into its table cell";

// Recognition ends the letters of each table cell with the zone-end mark, and the simple layout takes the letters up to
// each such mark as one cell's. The run that stored the page wrote its own ends in their place, with the mark also
// behind a paragraph that ends in a real hyphen: read back so, a page formatted again by the simple layout would give a
// cell no text, or only its first paragraphs. The mark stands again where each cell's letters end, and only there.
void MarkWhereEachCellsLettersEnd(NupaPageHeader& page) {
  LetterArray& letters = page.m_physPage->m_letterArray;
  for (const Ref<NupaLCell>& cell : CollectNodes<NupaLCell>(*page.m_logPage)) {
    int32_t end = 0;
    for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(*cell)) {
      const int32_t low = std::max(para->m_Range.low, 0), high = std::min(para->m_Range.high, letters.Count());
      for (int32_t i = low; i < high; ++i) letters[i].makeUp &= ~L_MU_ENDOFZONE;
      if (high > low) end = std::max(end, high);
    }
    if (end > 0) letters[end - 1].makeUp |= L_MU_ENDOFZONE;
  }
}

}  // namespace

bool WasFormattedAndSaved(const NupaPageHeader& page) { return page.m_logPage && page.m_physPage; }

void PrepareLettersOfFormattedPage(NupaPageHeader& page) {
  GiveLettersTheFontOfTheirRun(page);
  TrustFontSizesTheLettersKeep(page);
  BlankLettersOfNoParagraph(page);
}

bool WasMadeUnder(const NupaPageHeader& page, uint64_t pageSettings) {
  const uint64_t madeUnder = page.m_logPage ? page.m_logPage->m_pageSettings : L_NO_PAGE_SETTINGS;
  return madeUnder == L_NO_PAGE_SETTINGS || madeUnder == pageSettings;
}

std::optional<StoredPage> ReadStoredPage(NupaPageHeader& page, StoredPage::Keeps keeps) {
  if (!GiveCellPicturesBack(page)) {
    kPageExportLog.Log(kPictureNotRestored);
    return std::nullopt;
  }
  const std::optional<StoredMarkers> markers = RestoreListMarkers(page);
  if (!markers) {
    kPageExportLog.Log(kMarkerNotRestored);
    return std::nullopt;
  }
  MarkWhereEachCellsLettersEnd(page);
  StoredPage stored(keeps);
  const bool keepsDecisions = stored.KeepsDecisions();
  if (keepsDecisions) {
    for (const auto& [position, kind] : *markers) stored.AddMarker(position, kind);
  }
  const LetterArray& letters = page.m_physPage->m_letterArray;
  // The store reads the paragraphs through the page's articles and groups; one that it reads twice takes its place
  // where it reads it first.
  const std::vector<Ref<NupaLPara>> paras = ParagraphsInCountOrder(*page.m_logPage);
  std::set<const NupaLPara*> placed;
  size_t place = 0;
  for (const Ref<NupaLPara>& para : paras) {
    if (!placed.insert(para.get()).second) continue;
    const int32_t end = std::min(para->m_Range.high, letters.Count());
    const std::optional<int32_t> first = letters.FirstShown(para->m_Range);
    if (!first) {
      const bool inCell = para->m_Parent && para->m_Parent->Is(NodeType::Cell);
      if (inCell && keepsDecisions) stored.AddEmptyCellParagraph(para->Box());
      continue;
    }
    int32_t last = end - 1;
    while (!IsShownCode(letters[last].charCode)) --last;
    const bool showsAlignment = keepsDecisions && para->m_Format.Has(L_PF_ALIGNMENT);
    const _LE_ALIGNMENT alignment = showsAlignment ? para->m_Format.alignment : L_ALIGN_NOSET;
    const std::optional<int32_t> goesOnIn =
        para->m_para2Link ? letters.FirstShown(para->m_para2Link->m_Range) : std::nullopt;
    stored.AddParagraph(
        *first,
        {.end = end, .lastLetter = last, .place = place++, .goesOnIn = goesOnIn.value_or(-1), .alignment = alignment});
  }
  for (ZoneLetters& beyond : ParagraphLettersBeyondTheirZone(page)) stored.AddLettersBeyondZones(std::move(beyond));
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*page.m_physPage)) {
    if (IsPlainTextZone(zone->m_zoneType) && zone->m_Range.low >= 0 && zone->m_Range.high > zone->m_Range.low) {
      stored.AddZoneLetters(zone->m_ownID, zone->m_Range);
    }
  }
  return stored;
}

bool ShowsEveryStoredMarker(const NupaPageHeader& page, const StoredPage& stored) {
  std::map<_LE_BULLETTYPE, int> missing;
  for (const auto& [position, kind] : stored.Markers()) ++missing[kind];
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(*page.m_logPage)) --missing[para->m_Format.bullets.type];
  missing.erase(L_BULT_NONE);
  if (std::ranges::all_of(missing, [](const auto& kind) { return kind.second <= 0; })) return true;
  kPageExportLog.Log(kMarkerNotRestored);
  return false;
}
