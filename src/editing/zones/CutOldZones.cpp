// What is left of the zones that an edit cuts into.
#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/Rect.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/Deletion.h"
#include "editing/zones/NewZoneText.h"
#include "editing/zones/ZonePasses.h"
#include "editing/zones/ZoneRecognition.h"

namespace {

constexpr double kHalf = 0.5;

using PieceIndex = std::optional<size_t>;

// The share of the letter's box that each piece covers.
std::vector<double> CoverRatios(const _LS_LETTER& letter, std::span<const NupaShape> pieces) {
  std::vector<double> ratios;
  for (const NupaShape& piece : pieces) ratios.push_back(GetShapeCoverRatio(piece, letter.Rect()));
  return ratios;
}

PieceIndex MostCovering(const std::vector<double>& covered) {
  const auto most = std::ranges::max_element(covered);
  if (most == covered.end() || *most <= 0.0) return std::nullopt;
  return static_cast<size_t>(most - covered.begin());
}

// A piece keeps each letter that it covers by more than half. Where what the cut leaves is more than one piece, pieces
// also meet along edges that the cut did not draw: a band of the zone beside the cut ends a piece of its own where the
// cut ends, and the band below it goes on in another.
//
//     +---------------------+
//     |  first piece        |
//     +-----+-------+-------+
//     |     |  cut  | second|
//     |     +-------+-------+  <- the second piece ends here, the first goes on below
//     |                     |
//     +---------------------+
//
// A line across such an edge would have its letters shared out letter by letter, each by where most of its box lies:
// a word that stands clear of the cut would be parted between two zones, and a letter that both pieces cover by half
// kept by neither. So a letter that no piece covers by more than half, though together they do, goes to the one that
// covers most of it, and a word that the cut does not reach goes whole to the piece that covers most of it.
std::vector<PieceIndex> ShareOutLetters(std::span<const _LS_LETTER> letters, std::span<const NupaShape> pieces,
                                        const NupaShape& cut) {
  std::vector<PieceIndex> shares;
  std::vector<std::vector<double>> covered;
  for (const _LS_LETTER& letter : letters) {
    const std::vector<double> ratios = CoverRatios(letter, pieces);
    const auto own = std::ranges::find_if(ratios, [](double ratio) { return ratio > kHalf; });
    const double together = std::accumulate(ratios.begin(), ratios.end(), 0.0);
    if (own != ratios.end()) {
      shares.push_back(static_cast<size_t>(own - ratios.begin()));
    } else {
      shares.push_back(HasSurface(letter.Rect()) && together > kHalf ? MostCovering(ratios) : std::nullopt);
    }
    covered.emplace_back();
    for (const double ratio : ratios) covered.back().push_back(ratio * RectSurface(letter.Rect()));
  }

  const auto isWordLetter = [](const _LS_LETTER& letter) {
    return LetterHasRect(letter) && !IsWhitespaceCode(letter.charCode);
  };
  for (size_t first = 0; first < letters.size();) {
    size_t end = first;
    std::optional<tagRECT> box;
    while (end < letters.size() && isWordLetter(letters[end])) {
      box = Union(box.value_or(letters[end].Rect()), letters[end].Rect());
      if (letters[end++].makeUp & L_MU_ENDOFLINE) break;
    }
    if (end == first) {
      ++first;
      continue;
    }
    if (!Overlaps(cut, NupaShape(*box))) {
      std::vector<double> word(pieces.size(), 0.0);
      for (size_t letter = first; letter < end; ++letter) {
        if (!shares[letter]) continue;
        for (size_t piece = 0; piece < pieces.size(); ++piece) word[piece] += covered[letter][piece];
      }
      const PieceIndex piece = MostCovering(word);
      for (size_t letter = first; letter < end; ++letter) {
        if (shares[letter]) shares[letter] = piece;
      }
    }
    first = end;
  }
  return shares;
}

// Of each letter of the old area's range, whether the piece keeps it.
KeptLetters KeptByPiece(const std::vector<PieceIndex>& shares, size_t piece) {
  KeptLetters kept;
  for (const PieceIndex& share : shares) kept.push_back(share == piece);
  return kept;
}

// False when the piece holds none of the zone's text.
bool AddPiece(CRTPageFormatter& editor, CZoneAreaSet& change, const Ref<NupaPZone>& oldZone, const NupaShape& zoneShape,
              const NupaShape& areaShape, CarriedText text, const KeptLetters& kept = {}) {
  const auto [zone, area] = change.CreateZoneAreaPair();
  zone->CopyZoneData(oldZone);
  zone->m_shape = zoneShape;
  zone->m_appZoneID = NupaLArea::kNoAppZone;
  area->SetAttachedZone(zone);
  area->m_shape = areaShape;
  // A numbered graphic zone too: it holds no letters, and a piece without letters would be dropped with its picture.
  if (IsPictureZone(zone->m_zoneType)) return true;

  if (!CarryLettersOver(*editor.m_physPage, *oldZone->m_pArea, *area, LetterOrder::AsOnPage, text, {}, kept)) {
    change.RemoveNew(zone, area);
    return false;
  }
  if (area->IsTable()) ParseTableZone(editor, *zone, area->m_letterArray);
  return true;
}

// False when the zone has to stay as it is.
bool CutZone(CRTPageFormatter& editor, CZoneAreaSet& change, const Ref<NupaPZone>& zone, const NupaShape& cutShape) {
  NupaShape remainder = zone->m_shape;
  remainder.SubtractAllRects(cutShape, Subtraction::Free);
  const std::list<NupaShape> pieces = remainder.SplitIntoConnectedShapes(/*rebuild=*/true);
  const auto isIrregular = [](const NupaShape& piece) { return piece.IsSet() && !piece.IsRegular(); };
  if (zone->m_zoneType == L_ZONE_TABLE && std::ranges::any_of(pieces, isIrregular)) return false;

  if (pieces.size() > 1) {
    const CarriedText text = zone->m_zoneType == L_ZONE_TEXT ? CarriedText::Reflowed : CarriedText::AsItIs;
    std::vector<NupaShape> setPieces;
    std::ranges::copy_if(pieces, std::back_inserter(setPieces), &NupaShape::IsSet);
    NupaLArea& oldArea = *zone->m_pArea;
    oldArea.RecalcRange();
    const std::vector<PieceIndex> shares =
        IsLetterRangeOf(editor.m_physPage->m_letterArray, oldArea.m_Range)
            ? ShareOutLetters(editor.m_physPage->m_letterArray.Slice(oldArea.m_Range.low, oldArea.m_Range.high),
                              setPieces, cutShape)
            : std::vector<PieceIndex>{};
    for (size_t piece = 0; piece < setPieces.size(); ++piece) {
      AddPiece(editor, change, zone, setPieces[piece], setPieces[piece], text, KeptByPiece(shares, piece));
    }
    change.m_doneSteps = ZES_NewZonesFilled;
  } else if (pieces.size() == 1 && !remainder.IsSet()) {
    DeleteZoneWithUndo(editor, zone, Emptied::Remove, PartCodes::Add);
  } else if (pieces.size() == 1 &&
             AddPiece(editor, change, zone, remainder, zone->m_pArea->m_shape, CarriedText::WithBullets)) {
    change.m_doneSteps = ZES_NewZonesFilled;
  }
  return true;
}

// False when no old zone is left in the change.
bool CutChange(CRTPageFormatter& editor, CZoneAreaSet& change, const NupaShape& cutShape) {
  change.ClearNew();
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(change.m_oldZones)) {
    if (!zone->m_pArea || CutZone(editor, change, zone, cutShape)) continue;
    // An old zone without a successor would be deleted.
    EraseNode(change.m_oldZones, zone);
    EraseNode(change.m_oldAreas, zone->m_pArea);
  }
  TrimNewTextZones(change, /*setAreaShape=*/true);
  change.m_doneSteps |= ZES_OldZonesCut;
  return !change.m_oldZones.empty();
}

}  // namespace

void CutOldZones(CRTPageFormatter& editor, ZoneAreaSets& changes, const NupaShape& cutShape) {
  for (auto change = changes.begin(); change != changes.end();) {
    const bool stays = change->IsDone(ZES_OldZonesCut) || CutChange(editor, *change, cutShape);
    change = stays ? std::next(change) : changes.erase(change);
  }
}
