#include "editing/zones/NewZoneText.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Conversions.h"
#include "editing/CLineList.h"

namespace {

constexpr float kHalf = 0.5f;
constexpr int32_t kTrimMargin = 1;  // twips

// The number that each numbered paragraph of the area's page shows. A list counts on across areas, for each level and
// kind, from where it starts or jumps, as the page is read.
using ShownNumbers = std::map<const NupaLPara*, int32_t>;

// The logical page that holds the area; the topmost node above it on a bare tree.
const NupaNode& PageOf(const NupaNode& area) {
  const NupaNode* page = &area;
  while (page->m_Parent && !page->Is(NodeType::LogPage)) page = page->m_Parent.get();
  return *page;
}

ShownNumbers NumbersShownOnPage(const NupaNode& area) {
  const NupaNode* page = &PageOf(area);
  std::map<std::pair<int32_t, _LE_BULLETTYPE>, int32_t> counts;
  ShownNumbers shown;
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(*page)) {
    const _LS_BULLETS& bullets = para->m_Format.bullets;
    if (bullets.type == L_BULT_NONE || bullets.type == L_BULT_BULLET) continue;
    int32_t& number = counts[{bullets.bulletsLevel, bullets.type}];
    number = bullets.restart > 0 ? bullets.restart : number + 1;
    shown.emplace(para.get(), number);
  }
  return shown;
}

// Spells the markers of a run of paragraphs, counting as it goes.
class MarkerSpeller {
 public:
  MarkerSpeller(const NupaShape& zone, ShownNumbers shown) : m_zone(zone), m_shown(std::move(shown)) {}

  // Only what lies in the zone.
  LetterArray Spell(const NupaLPara& para) {
    _LS_BULLETS bullets = para.m_Format.bullets;
    LetterArray letters;
    if (bullets.type == L_BULT_NONE) return letters;
    if (bullets.type == L_BULT_NUMBER && std::exchange(m_restartPending, false)) bullets.restart = 1;
    // Counted from the area's first paragraph, a list that began in an area above would be numbered anew: its item
    // would read "A." where the page shows "N.". The number that the page shows is the one spelled.
    if (const auto shown = m_shown.find(&para); shown != m_shown.end()) {
      bullets.restart = 0;
      m_number = shown->second;
    }
    bullets.bulletsLevel = 0;
    if (L_Bullets2Letters(bullets, &letters, m_number) != RECERR::Ok) return {};
    const auto outside = [&](const _LS_LETTER& letter) { return GetShapeCoverRatio(m_zone, letter.Rect()) <= kHalf; };
    // The blank behind a symbol the zone leaves out is no bullet: marked as one, it would be stored as a bullet that
    // shows nothing, which no later run of the page can spell back.
    if (bullets.type == L_BULT_BULLET && !letters.empty() && outside(letters.front())) return {};
    std::erase_if(letters, outside);
    if (letters.empty()) return letters;

    if (bullets.type == L_BULT_BULLET) {
      letters.front().makeUp |= L_MU_BULLET;
    } else {
      m_number = (bullets.restart > 0 ? bullets.restart : m_number) + 1;
      letters.back().SetRect({});
    }
    return letters;
  }

 private:
  const NupaShape& m_zone;
  const ShownNumbers m_shown;
  int32_t m_number = 1;
  bool m_restartPending = true;
};

bool LiesIn(const NupaNode& node, const NupaNode& area) {
  for (const NupaNode* above = &node; above; above = above->m_Parent.get()) {
    if (above == &area) return true;
  }
  return false;
}

// Whether the paragraph stands in an area other than `area` that the edit leaves standing with its text: one outside
// `rebuilt` whose zone `newZone` overlaps, which the room made for the new zone does not cut into. A paragraph in no
// area goes with the one whose range spans it.
bool StaysWithItsArea(const NupaLPara& para, const NupaLArea& area, const RebuiltAreas& rebuilt,
                      const NupaShape& newZone) {
  const NupaLArea* own = nullptr;
  for (const NupaNode* above = &para; above; above = above->m_Parent.get()) {
    if (above == &area || rebuilt.contains(above)) return false;
    if (!own) own = above->As<NupaLArea>();
  }
  return own && own->m_pZone && Overlaps(own->m_pZone->m_shape, newZone);
}

// Who holds each letter of the area's range: a paragraph of the area, one of another area that does not stay with its
// text in the new zone `newZone`, or none. A letter that a paragraph of the area names is its own all the same. An
// edit finds what it reaches by the areas' shapes, and the document pass can leave an area's shape away from its zone,
// inside this area's range: that area stays with its text, which carried here as well would be stored twice.
enum class Holder : uint8_t { None, OtherArea, Area };

std::vector<Holder> HoldersOfRange(const NupaLArea& area, const RebuiltAreas& rebuilt = {},
                                   const NupaShape& newZone = {}) {
  const _LS_COUNTRANGE range = area.m_Range;
  std::vector<Holder> holders(static_cast<size_t>(std::max(range.high - range.low, 0)), Holder::None);
  const auto mark = [&](const _LS_COUNTRANGE& letters, Holder holder) {
    for (int32_t letter = std::max(letters.low, range.low); letter < std::min(letters.high, range.high); ++letter)
      holders[static_cast<size_t>(letter - range.low)] = holder;
  };
  const std::vector<Ref<NupaLPara>> paragraphs = CollectNodes<NupaLPara>(PageOf(area));
  for (const Ref<NupaLPara>& para : paragraphs) {
    if (!LiesIn(*para, area) && !StaysWithItsArea(*para, area, rebuilt, newZone))
      mark(para->m_Range, Holder::OtherArea);
  }
  for (const Ref<NupaLPara>& para : paragraphs) {
    if (LiesIn(*para, area)) mark(para->m_Range, Holder::Area);
  }
  return holders;
}

// Reading by rows reorders letters and adds blanks, so they are found again by their place.
LetterIndexMap MapByPlace(std::span<const _LS_LETTER> before, const LetterArray& after) {
  const auto placeOf = [](const _LS_LETTER& letter) { return std::tuple(letter.l, letter.t, letter.charCode); };
  std::map<std::tuple<int32_t, int32_t, char16_t>, int32_t> positions;
  for (int32_t position = 0; position < after.Count(); ++position)
    positions.emplace(placeOf(after[position]), position);
  LetterIndexMap indexMap;
  for (const _LS_LETTER& letter : before) indexMap.push_back(positions[placeOf(letter)]);
  return indexMap;
}

// The map gives a letter that the new area does not hold the place 0, as it gives the first one held: such a letter
// gets -1 here. Cleaning may have made a line end a space.
LetterIndexMap WithoutLettersDropped(std::span<const _LS_LETTER> before, const LetterArray& after,
                                     LetterIndexMap indexMap) {
  const auto same = [](const _LS_LETTER& a, const _LS_LETTER& b) {
    return a.Rect() == b.Rect() &&
           (a.charCode == b.charCode || (IsWhitespaceCode(a.charCode) && IsWhitespaceCode(b.charCode)));
  };
  for (size_t index = 0; index < indexMap.size() && index < before.size(); ++index) {
    int32_t& position = indexMap[index];
    if (!after.Holds(position) || !same(before[index], after[position])) position = -1;
  }
  return indexMap;
}

std::optional<tagRECT> BoxOfLetters(const LetterArray& letters) {
  std::optional<tagRECT> box;
  for (const _LS_LETTER& letter : letters) {
    if (LetterHasRect(letter)) box = Union(box.value_or(letter.Rect()), letter.Rect());
  }
  return box;
}

void TrimToBox(NupaShape& shape, const tagRECT& kept) {
  const tagRECT& box = shape.boundingRect;  // follows every cut
  const auto cut = [&shape](tagRECT band) { SubtractRectFromShape(shape, band, Subtraction::Strict); };
  if (kept.left > box.left) cut({box.left, box.top, kept.left, box.bottom});
  if (kept.right < box.right) cut({kept.right, box.top, box.right, box.bottom});
  if (kept.top > box.top) cut({box.left, box.top, box.right, kept.top});
  if (kept.bottom < box.bottom) cut({box.left, kept.bottom, box.right, box.bottom});
}

}  // namespace

LetterIndexMap AppendOwnLetters(std::span<const _LS_LETTER> source, const NupaLArea& area, LetterArray& letters) {
  const std::vector<Holder> holders = HoldersOfRange(area);
  LetterIndexMap placed(source.size(), -1);
  for (size_t letter = 0; letter < source.size(); ++letter) {
    if (letter >= holders.size() || holders[letter] != Holder::Area) continue;
    placed[letter] = letters.Count();
    letters.push_back(source[letter]);
  }
  return placed;
}

RebuiltAreas AreasRebuiltBy(const ZoneAreaSets& changes) {
  RebuiltAreas rebuilt;
  for (const CZoneAreaSet& change : changes) {
    for (const NupaNodePtr& area : change.m_oldAreas) rebuilt.insert(area.get());
    for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(change.m_oldZones)) {
      if (zone->m_pArea) rebuilt.insert(zone->m_pArea.get());
    }
  }
  return rebuilt;
}

bool CarryLettersOver(NupaPhysPage& page, NupaLArea& oldArea, NupaLArea& newArea, LetterOrder order, CarriedText text,
                      const RebuiltAreas& rebuilt, const KeptLetters& kept) {
  oldArea.RecalcRange();
  if (!IsLetterRangeOf(page.m_letterArray, oldArea.m_Range)) return false;
  const std::span<const _LS_LETTER> source = page.m_letterArray.Slice(oldArea.m_Range.low, oldArea.m_Range.high);

  LetterArray& letters = newArea.m_letterArray;
  LetterIndexMap indexMap;
  if (order == LetterOrder::ByRows) {
    // A new zone that an edit draws takes its text from one old zone alone, the first that covers it: all that lies
    // in it is carried, whichever area's it was, but for the text of an area that stays with it. A letter that no
    // paragraph names is not text: an undone edit leaves its letters behind, and a pass that moves a paragraph's
    // letters to the page's end makes the range span them, where carried they would repeat the area's text.
    const std::vector<Holder> holders = HoldersOfRange(oldArea, rebuilt, newArea.m_pZone->m_shape);
    LetterArray named;
    for (size_t letter = 0; letter < source.size(); ++letter) {
      if (holders[letter] != Holder::None) named.push_back(source[letter]);
    }
    CopyRangeLetters(named, {0, named.Count()}, letters);
    FilterLettersByShape(letters, newArea.m_pZone->m_shape);
    indexMap = MapByPlace(source, letters);
  } else {
    // Each zone that the edit cuts carries its own text: the text of an area inside this one goes with that area's
    // zone, and carried here as well it would be stored twice. A letter that is not carried maps to 0, as one that
    // the shape drops.
    const LetterIndexMap placed = AppendOwnLetters(source, oldArea, letters);
    LetterIndexMap filtered;
    if (kept.empty()) {
      filtered = FilterLettersByShape(letters, newArea.m_pZone->m_shape);
    } else {
      KeptLetters keeps(static_cast<size_t>(letters.Count()), false);
      for (size_t letter = 0; letter < placed.size() && letter < kept.size(); ++letter) {
        if (placed[letter] >= 0) keeps[static_cast<size_t>(placed[letter])] = kept[letter];
      }
      filtered = FilterLetters(letters, keeps);
    }
    indexMap.reserve(placed.size());
    for (const int32_t place : placed) indexMap.push_back(place < 0 ? 0 : filtered[static_cast<size_t>(place)]);
  }
  // The map follows what cleaning removes: a bullet put where the letters were would land inside a later word.
  CleanLetters(letters, BlankLines::Remove, &indexMap);
  if (letters.empty()) return false;
  newArea.m_Range = {0, letters.Count()};

  for (_LS_LETTER& letter : letters) {
    if (text == CarriedText::Reflowed && letter.charCode == u'\t') letter.charCode = u' ';
  }
  if (text != CarriedText::AsItIs) {
    InsertBulletLetters(oldArea, newArea, WithoutLettersDropped(source, letters, std::move(indexMap)));
  }
  return true;
}

void InsertBulletLetters(const NupaLArea& oldArea, NupaLArea& newArea, const LetterIndexMap& indexMap) {
  MarkerSpeller speller(newArea.m_pZone->m_shape, NumbersShownOnPage(oldArea));
  // Spelled in the order of the paragraphs, which is the order a list counts in, and put in the order of the letters:
  // a run may have read the items out of their order on the page, and the letters stand by rows.
  struct PlacedMarker {
    int32_t position;
    LetterArray letters;
    _LE_BULLETTYPE kind;
  };
  std::vector<PlacedMarker> markers;
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(oldArea)) {
    const int64_t start = int64_t{para->m_Range.low} - oldArea.m_Range.low;
    if (start < 0 || start >= std::ssize(indexMap)) continue;
    // Where the new area does not hold the paragraph's first letter, its marker stands in front of the first one it
    // holds; a paragraph of which it holds nothing gets none, which would stand in front of other text.
    int32_t first = indexMap[start];
    if (first < 0) {
      const int64_t end = std::min<int64_t>(int64_t{para->m_Range.high} - oldArea.m_Range.low, std::ssize(indexMap));
      for (int64_t j = start; j < end; ++j) {
        if (indexMap[j] >= 0 && (first < 0 || indexMap[j] < first)) first = indexMap[j];
      }
    }
    if (first < 0) continue;
    LetterArray marker = speller.Spell(*para);
    if (!marker.empty()) markers.push_back({first, std::move(marker), para->m_Format.bullets.type});
  }
  std::ranges::stable_sort(markers, {}, &PlacedMarker::position);

  const LetterArray plain = std::exchange(newArea.m_letterArray, {});
  // The markers spelled before, from another area made one with this, move on by the letters put in front of them;
  // each marker is noted where it stands, so that formatting the area keeps it as the marker that the page showed.
  const std::map<int32_t, _LE_BULLETTYPE> spelledBefore = std::exchange(newArea.m_spelledMarkers, {});
  int32_t inserted = 0;
  auto before = spelledBefore.begin();
  const auto moveOn = [&](int32_t upTo) {
    for (; before != spelledBefore.end() && before->first < upTo; ++before) {
      newArea.m_spelledMarkers.emplace(before->first + inserted, before->second);
    }
  };
  // From the first letter on, also where the first paragraph starts further in: the letters in front of it, which
  // reading by rows may put there, are the area's text too.
  int32_t copied = 0;
  for (const PlacedMarker& marker : markers) {
    newArea.m_letterArray.Append(plain.Slice(std::exchange(copied, marker.position), marker.position));
    moveOn(marker.position);
    newArea.m_spelledMarkers.emplace(newArea.m_letterArray.Count(), marker.kind);
    newArea.m_letterArray.Append(marker.letters);
    inserted += marker.letters.Count();
  }
  newArea.m_letterArray.Append(plain.Slice(copied, plain.Count()));
  moveOn(std::numeric_limits<int32_t>::max());
}

void InsertBulletLettersByPlace(const LetterArray& pageLetters, const NupaLArea& oldArea, NupaLArea& newArea) {
  if (!IsLetterRangeOf(pageLetters, oldArea.m_Range)) return;
  const std::span<const _LS_LETTER> source = pageLetters.Slice(oldArea.m_Range.low, oldArea.m_Range.high);
  const LetterArray& letters = newArea.m_letterArray;
  InsertBulletLetters(oldArea, newArea, WithoutLettersDropped(source, letters, MapByPlace(source, letters)));
}

void TrimNewTextZones(CZoneAreaSet& change, bool setAreaShape) {
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(change.m_newZones)) {
    if (zone->m_zoneType != L_ZONE_TEXT || !zone->m_pArea) continue;
    if (const std::optional<tagRECT> box = BoxOfLetters(zone->m_pArea->m_letterArray)) {
      TrimToBox(zone->m_shape, Inflated(*box, kTrimMargin, kTrimMargin));
    }
    OptimizeShape(zone->m_shape);
    if (!setAreaShape) continue;
    if (zone->m_shape.IsSet()) {
      zone->m_pArea->m_shape = zone->m_shape;
    } else {
      EraseNode(change.m_newZones, zone);
    }
  }
}
