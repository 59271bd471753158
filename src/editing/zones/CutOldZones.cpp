// What is left of the zones that an edit cuts into.
#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <set>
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

PieceIndex MostCovering(const std::vector<double>& covered) {
  const auto most = std::ranges::max_element(covered);
  if (most == covered.end() || *most <= 0.0) return std::nullopt;
  return static_cast<size_t>(most - covered.begin());
}

bool EndsLine(const _LS_LETTER& letter) { return (letter.makeUp & L_MU_ENDOFLINE) != 0; }

// The letters [first, end) of a line, or of a run of its text.
struct Span {
  size_t first;
  size_t end;
};

// The cut reaches into the room between two letters of a line, from the one's right to the other's left.
bool CutStandsBetween(const NupaShape& cut, const tagRECT& before, const tagRECT& after) {
  const tagRECT room{std::min(before.right, after.left), std::min(before.top, after.top),
                     std::max(before.right, after.left), std::max(before.bottom, after.bottom)};
  return HasSurface(room) && Overlaps(cut, NupaShape(room));
}

// What of each letter's box each piece covers.
class PieceCover {
 public:
  PieceCover(std::span<const _LS_LETTER> letters, std::span<const NupaShape> pieces) {
    for (const _LS_LETTER& letter : letters) {
      m_ratios.emplace_back();
      for (const NupaShape& piece : pieces) m_ratios.back().push_back(GetShapeCoverRatio(piece, letter.Rect()));
      m_surfaces.push_back(RectSurface(letter.Rect()));
    }
  }

  const std::vector<double>& Ratios(size_t letter) const { return m_ratios[letter]; }

  // Of the letters that have a piece, the surface that each piece covers.
  std::vector<double> Covered(Span letters, const std::vector<PieceIndex>& shares) const {
    std::vector<double> covered(m_ratios.empty() ? 0 : m_ratios.front().size(), 0.0);
    for (size_t letter = letters.first; letter < letters.end; ++letter) {
      if (!shares[letter]) continue;
      for (size_t piece = 0; piece < covered.size(); ++piece)
        covered[piece] += m_ratios[letter][piece] * m_surfaces[letter];
    }
    return covered;
  }

 private:
  std::vector<std::vector<double>> m_ratios;
  std::vector<double> m_surfaces;
};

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
// a word clear of the cut, its tall letters above the edge and its small ones below, would be parted between two
// zones, the blanks between words go one way and the words the other, and a letter that both pieces cover by half is
// kept by neither. So a letter that no piece covers by more than half, though together they do, goes to the one that
// covers most of it, and a run of a line's text that the pieces would share, up to where the cut takes a letter, goes
// whole to the piece that holds most of the line, where the rest of the line's text is read.
std::vector<PieceIndex> ShareOutLetters(std::span<const _LS_LETTER> letters, std::span<const NupaShape> pieces,
                                        const NupaShape& cut) {
  const PieceCover cover(letters, pieces);
  std::vector<PieceIndex> shares;
  for (size_t letter = 0; letter < letters.size(); ++letter) {
    const std::vector<double>& ratios = cover.Ratios(letter);
    const auto own = std::ranges::find_if(ratios, [](double ratio) { return ratio > kHalf; });
    const double together = std::accumulate(ratios.begin(), ratios.end(), 0.0);
    if (own != ratios.end()) {
      shares.push_back(static_cast<size_t>(own - ratios.begin()));
    } else {
      shares.push_back(HasSurface(letters[letter].Rect()) && together > kHalf ? MostCovering(ratios) : std::nullopt);
    }
  }

  const std::vector<PieceIndex> byLetter = shares;
  for (Span line{0, 0}; line.first < letters.size(); line.first = line.end) {
    line.end = line.first;
    while (line.end < letters.size() && !EndsLine(letters[line.end++])) {
    }
    const PieceIndex lineHolder = MostCovering(cover.Covered(line, byLetter));
    // A run of the line's text clear of the cut ends at a letter that goes with the cut, or where the cut stands
    // between two letters.
    for (Span run{line.first, line.first}; run.first < line.end; run.first = std::max(run.end, run.first + 1)) {
      std::set<size_t> holders;
      std::optional<tagRECT> last;
      for (run.end = run.first; run.end < line.end; ++run.end) {
        const _LS_LETTER& letter = letters[run.end];
        if (!LetterHasRect(letter)) continue;
        if (!byLetter[run.end] || (last && CutStandsBetween(cut, *last, letter.Rect()))) break;
        holders.insert(*byLetter[run.end]);
        last = letter.Rect();
      }
      if (holders.size() < 2) continue;
      for (size_t letter = run.first; letter < run.end; ++letter) {
        if (shares[letter]) shares[letter] = lineHolder;
      }
    }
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
