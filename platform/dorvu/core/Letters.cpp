/*
 * Edits the page's one vector of letters and carries each change over to the object ranges of both
 * layers and to the format spans. InsertLetters and EraseLetters change all three; AppendLetters
 * and OverwriteLetters touch only the letters, and FormatLetters only the spans. Ranges are
 * half-open positions in that vector. The three calls that take an object id lock the store
 * themselves, while the rest run under the caller's lock.
 */
#include "dorvu/core/Letters.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/records/LogicalPage.h"
#include "dorvu/records/Paragraph.h"
#include "dorvu/records/PhysicalPage.h"
#include "dorvu/records/WordInfo.h"

namespace dorvu {
namespace {

PhysicalPageRecord& RequirePhysicalPage(const Object& object) {
  PhysicalPageRecord* page = LayerOf<PhysicalPageRecord>(object);
  if (!page) throw RECERR::InvalidObject;
  return *page;
}

// The objects of both layers whose range is set.
std::vector<Object*> RangedObjects(const PhysicalPageRecord& page) {
  std::vector<Object*> objects = Subtree(Require(page.home.owner, L_OT_PAGE));
  // A null LetterRange or a negative low means that no range is set. With those gone, callers
  // dereference LetterRange without a check.
  std::erase_if(objects, [](Object* object) { return !object->LetterRange() || object->LetterRange()->low < 0; });
  return objects;
}

// Letters put where two ranges meet could belong to either. Of the objects of one type that hold `held`, this gives
// the one that takes them: an emptied one, else the one that goes on behind it, else the one that ends there.
const Object* Receiver(const std::vector<Object*>& objects, _LS_COUNTRANGE held, auto isCandidate) {
  // The lowest rank wins. With `held` {5,5}, the range {5,5} ranks 0, {5,9} ranks 1 and {2,5}
  // ranks 2.
  const auto rank = [&](const _LS_COUNTRANGE& range) {
    return range.low == range.high ? 0 : range.high > held.high ? 1 : 2;
  };
  Object* best = nullptr;
  for (Object* object : objects) {
    const _LS_COUNTRANGE& range = *object->LetterRange();
    if (!isCandidate(*object) || range.low > held.low || range.high < held.high) continue;
    // The strict comparison keeps the earliest object of the subtree order when ranks are equal.
    if (!best || rank(range) < rank(*best->LetterRange())) best = object;
  }
  return best;
}

// With 3 letters put at 5, {2,8} becomes {2,11} and {6,9} becomes {9,12}. At a border it depends
// on the receivers: {2,5} grows to {2,8} if it is one and else stays, and {5,9} grows to {5,12} or
// else moves to {8,12}.
void MakeRoom(const PhysicalPageRecord& page, const ParagraphRecord& paragraph, int32_t position, int32_t count) {
  const std::vector<Object*> objects = RangedObjects(page);
  const auto holderOfType = [&](L_OBJTYPE type) {
    return Receiver(objects, paragraph.range, [&](const Object& object) { return object.objectType == type; });
  };
  const Object* line = Receiver(objects, {position, position}, [&](const Object& object) {
    return object.objectType == L_OT_LTEXTLINE && object.home.owner == paragraph.id;
  });
  // Chosen before the loop, because the choice compares ranges that the loop changes. An entry may
  // be null, which matches no object.
  const std::array<const Object*, 4> receivers{&paragraph, line, holderOfType(L_OT_PZONE), holderOfType(L_OT_PCELL)};

  for (Object* object : objects) {
    _LS_COUNTRANGE& range = *object->LetterRange();
    const bool receives = std::ranges::find(receivers, object) != receivers.end();
    if (receives || (range.low < position && position < range.high)) {
      range.high += count;
    } else if (range.low >= position) {
      range = Shifted(range, count);
    }
  }
}

}  // namespace

RECERR AppendLetters(LS_OBJID id, L_OBJTYPE type, const _LS_LETTER* letters, int32_t count) {
  return Guarded([&] {
    std::vector<_LS_LETTER>& all = RequirePhysicalPage(Require(id, type)).letters;
    const auto lent = ArrayOf(letters, count);
    // Copied first, since `letters` may point into this same vector, which the insert can
    // reallocate.
    const std::vector<_LS_LETTER> added(lent.begin(), lent.end());
    all.insert(all.end(), added.begin(), added.end());
    return RECERR::Ok;
  });
}

RECERR OverwriteLetters(LS_OBJID physicalPage, int32_t first, const _LS_LETTER* letters, int32_t count) {
  return With<PhysicalPageRecord>(physicalPage, [&](PhysicalPageRecord& page) {
    const auto lent = ArrayOf(letters, count);
    // Subtracting avoids the overflow that first + count could have. Of 10 letters, first 8 leaves
    // room for 2, so a count of 3 is refused.
    if (first < 0 || count > CountOf(page.letters) - first) return RECERR::InvalidArgument;
    std::ranges::copy(std::vector<_LS_LETTER>(lent.begin(), lent.end()), page.letters.begin() + first);
    return RECERR::Ok;
  });
}

RECERR FormatLetters(LS_OBJID id, L_OBJTYPE type, _LS_COUNTRANGE range, const FormatChange& change) {
  return Guarded([&] {
    Object& object = Require(id, type);
    LogicalPageRecord* page = LayerOf<LogicalPageRecord>(object);
    if (!page) return RECERR::NoLogicalPage;
    if (const _LS_COUNTRANGE* region = object.LetterRange()) {
      // For an object with letters of its own, the range counts from its first letter and ends
      // with its last: in {10,15}, {2,9} is cut to {2,5} and becomes {12,15}.
      range = Shifted(Clipped(range, std::max(region->high - region->low, 0)), region->low);
    }
    // The number of letters is no limit here, so a format may cover positions that have no letter
    // yet.
    page->spans.Apply(Clipped(range, INT32_MAX), change);
    return RECERR::Ok;
  });
}

// The span points into the page's vector, so it must not be used after letters are inserted or
// erased.
std::span<_LS_LETTER> LettersOf(const ParagraphRecord& paragraph) {
  PhysicalPageRecord* page = LayerOf<PhysicalPageRecord>(paragraph);
  if (!page || paragraph.range.low < 0) return {};
  const _LS_COUNTRANGE range = Clipped(paragraph.range, CountOf(page->letters));
  return std::span(page->letters).subspan(range.low, range.high - range.low);
}

// `range` is a copy, so a caller can pass an object's own range although the loop rewrites that
// one.
RECERR EraseLetters(PhysicalPageRecord& page, _LS_COUNTRANGE range) {
  if (range != Clipped(range, CountOf(page.letters))) return RECERR::InvalidArgument;
  if (range.low == range.high) return RECERR::Ok;

  // Erasing {4,7} leaves 2 as it is, takes 5 to 4 and 9 to 6. A range wholly inside becomes {4,4}:
  // empty, but still set.
  const auto moved = [&](int32_t position) {
    return position - (std::clamp(position, range.low, range.high) - range.low);
  };
  for (Object* object : RangedObjects(page)) {
    _LS_COUNTRANGE& own = *object->LetterRange();
    // The other readings of a word would give away what was redacted.
    if (object->objectType == L_OT_PWORDINFO && own.low < range.high && range.low < own.high) {
      static_cast<WordInfoRecord*>(object)->alternatives.clear();
    }
    // Must follow the overlap test, which needs the old positions.
    own = {moved(own.low), moved(own.high)};
  }
  if (LogicalPageRecord* logical = LayerOf<LogicalPageRecord>(page)) logical->spans.Erase(range);
  page.letters.erase(page.letters.begin() + range.low, page.letters.begin() + range.high);
  return RECERR::Ok;
}

RECERR InsertLetters(ParagraphRecord& paragraph, int32_t position, std::u16string_view text) {
  PhysicalPageRecord& page = RequirePhysicalPage(paragraph);
  const _LS_COUNTRANGE region = paragraph.range;
  // The end of the range is a valid position, so that text can be added behind the last letter.
  if (region.low < 0 || position < region.low || position > std::min(region.high, CountOf(page.letters))) {
    return RECERR::InvalidArgument;
  }

  // This is the letter before, or at the paragraph's start the one now at `position`: in {5,9},
  // position 7 gives 6 and position 5 gives 5.
  const int32_t neighbour = position > region.low ? position - 1 : position;
  const int32_t font = neighbour < CountOf(page.letters) ? page.letters[neighbour].pFontLocalId : 0;
  std::vector<_LS_LETTER> added;
  // One letter for each UTF-16 unit, so a surrogate pair takes two positions.
  for (const char16_t code : text) added.push_back({.charCode = code, .pFontLocalId = font});

  page.letters.insert(page.letters.begin() + position, added.begin(), added.end());
  MakeRoom(page, paragraph, position, CountOf(added));
  if (LogicalPageRecord* logical = LayerOf<LogicalPageRecord>(page)) {
    // At is evaluated as an argument, before Insert shifts the spans, so `neighbour` still counts
    // in old positions.
    logical->spans.Insert(position, CountOf(added), logical->spans.At(neighbour));
  }
  return RECERR::Ok;
}

void SpreadOver(std::span<_LS_LETTER> letters, const tagRECT& rect) {
  const auto edge = [&](int64_t index) {
    // Multiplying before dividing keeps the rounding from adding up: 3 letters from 10 to 20 get
    // the edges 10, 13, 16 and 20. Neighbours share an edge, and the last one meets the right
    // side. The 64-bit index keeps the product from overflowing.
    return static_cast<int32_t>(rect.left + Width(rect) * index / CountOf(letters));
  };
  for (int32_t i = 0; i < CountOf(letters); ++i) letters[i].SetRect({edge(i), rect.top, edge(i + 1), rect.bottom});
}

}  // namespace dorvu
