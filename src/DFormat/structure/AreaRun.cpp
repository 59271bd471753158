#include "DFormat/structure/AreaRun.h"

#include <algorithm>
#include <ranges>
#include <set>

#include "Nupa/geometry/BoxGrowth.h"
#include "dorvu/Store.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kNoLetter = -1;

// A blank's box marks no place where text stands: the blank that indents a line read from a picture can reach into a
// zone beside the line that holds none of its words. A blank that stands for a leader shows the leader.
bool ShowsOnThePage(const _LS_LETTER& letter) { return !ChrUIsSpace(letter.charCode) || letter.firstChoiceIdx != 0; }

NupaShape ReadShape(RECERR (*get)(LS_OBJID, _LS_SHAPE*), LS_OBJID id, const char* text) {
  _LS_SHAPE fromStore;
  kReplaceReporter.Check(get(id, &fromStore), text);
  return NupaShape(fromStore);
}

// The first of the page's three stores that knows the paragraph gives its record.
const DFParaInfo* FindParaRecord(const CPageInfo& page, LS_OBJID paragraph) {
  for (const DFParaInfoMap* records : {&page.m_tempparas, &page.m_headerstore, &page.m_footerstore}) {
    if (const DFParaInfo* record = FindWholePara(*records, paragraph)) return record;
  }
  return nullptr;
}

_LS_COUNTRANGE ParagraphRange(LS_OBJID paragraph) {
  // The store's range, not the page record's: letters that the pass puts in or takes out ahead of the paragraph, and
  // the split of a header or footer paragraph, move it in the store and leave the record behind. A zone given the
  // record's range would name another paragraph's letters, or letters past the page's end.
  _LS_COUNTRANGE range;
  kReplaceReporter.Check(L_LPGetTextRegion(paragraph, &range), "L_LPGetTextRegion( paraLike , &tempRange )");
  return range;
}

// The shape that the store keeps for a paragraph-like; none for other objects.
std::optional<NupaShape> StoreShape(LS_OBJID member) {
  switch (L_GetObjType(member)) {
    case L_OT_LPARA:
      return ReadShape(L_LPGetShape, member, "L_LPGetShape( *it , &tempShape )");
    case L_OT_LPICTURE:
      return ReadShape(L_LPIGetShape, member, "L_LPIGetShape( *it , &tempShape )");
    case L_OT_LTABLE:
      return ReadShape(L_LTGetShape, member, "L_LTGetShape( *it , &tempShape )");
    default:
      return std::nullopt;
  }
}

std::optional<tagRECT> MemberRect(const CPageInfo& page, LS_OBJID member) {
  if (L_GetObjType(member) == L_OT_LPARA) {
    if (const DFParaInfo* record = FindParaRecord(page, member)) {
      // The reader keeps a paragraph's record between its neighbours in the area, so the record holds its top below
      // its bottom where the paragraph stands lower on the page than the one after it, as a footer line read before
      // the lines above it does, and at its bottom where the one after it stands beside it. Its band would leave
      // nothing of the area, which keeps the run with no place on the page, and would give what moves out on either
      // side the area's whole height: the paragraph's box in the store gives the band instead.
      if (record->logicalRect.top < record->logicalRect.bottom) return record->logicalRect;
      const TypedObjId paragraph{L_OT_LPARA, member};
      const NupaShape box = BoxAroundObjects(page, std::span(&paragraph, 1));
      return box.IsSet() ? box.boundingRect : record->logicalRect;
    }
  }
  const std::optional<NupaShape> shape = StoreShape(member);
  return shape ? std::optional(shape->boundingRect) : std::nullopt;
}

void MeasureMembers(AreaRun& run, const CPageInfo& page, const IndexedObjIdList& members) {
  run.upperLimit = run.areaShape.boundingRect.bottom;
  run.lowerLimit = run.areaShape.boundingRect.top;
  std::multimap<int32_t, LS_OBJID> byTop;
  for (const LS_OBJID member : members) {
    // A member without a shape moves neither limit.
    const tagRECT rect = MemberRect(page, member).value_or(tagRECT{0, run.upperLimit + 1, 0, run.lowerLimit - 1});
    byTop.emplace(rect.top, member);
    run.upperLimit = std::min(run.upperLimit, rect.top);
    run.lowerLimit = std::max(run.lowerLimit, rect.bottom);
  }
  run.highestMember = byTop.begin()->second;
  run.lowestMember = byTop.rbegin()->second;
}

}  // namespace

AreaRun::AreaRun(const CPageInfo& page, const IndexedObjIdList& members, LS_OBJID area, LS_OBJID areaGroup)
    : area(area),
      areaGroup(areaGroup),
      areaShape(ReadShape(L_LAGetShape, area, "L_LAGetShape( areaId , &tempShape )")) {
  if (const auto known = page.m_areaZones.find(area); known != page.m_areaZones.end()) zone = known->second;
  if (zone) zoneShape = ReadShape(L_PZGetShape, zone, "L_PZGetShape( zoneId , &tempShape )");
  MeasureMembers(*this, page, members);
  kReplaceReporter.Check(L_LOGetParentId(area, &container.id), "L_LOGetParentId( areaId , &parentOfAreaId )");
  container.type = L_GetObjType(container.id);
}

std::optional<_LS_COUNTRANGE> TextRangeOf(std::span<const TypedObjId> objects) {
  std::optional<_LS_COUNTRANGE> whole;
  for (const auto& [type, id] : objects) {
    if (type != L_OT_LPARA) continue;
    const _LS_COUNTRANGE range = ParagraphRange(id);
    if (range.low == kNoLetter) continue;
    whole = whole ? _LS_COUNTRANGE{std::min(whole->low, range.low), std::max(whole->high, range.high)} : range;
  }
  return whole;
}

namespace {

// The letters between two ranges; none where they meet or overlap.
std::optional<_LS_COUNTRANGE> GapBetween(_LS_COUNTRANGE piece, _LS_COUNTRANGE next) {
  if (piece.high < next.low) return _LS_COUNTRANGE{piece.high, next.low};
  if (next.high < piece.low) return _LS_COUNTRANGE{next.high, piece.low};
  return std::nullopt;
}

bool Overlap(_LS_COUNTRANGE a, _LS_COUNTRANGE b) { return a.low < b.high && b.low < a.high; }

// Whether the paragraph is one of the objects, or lies in a cell of one of their tables.
bool IsAmong(LS_OBJID paragraph, const std::set<LS_OBJID>& objects) {
  for (LS_OBJID object = paragraph;;) {
    if (objects.contains(object)) return true;
    const L_OBJTYPE type = L_GetObjType(object);
    if (type == L_OT_LAREA || type == L_OT_NONE || Failed(L_LOGetParentId(object, &object))) return false;
  }
}

// The letters that the page's other paragraphs hold, as the store has them: those that the page record files, and
// those that it lists in the reading order, which it keeps when its paragraph records have been let go. A paragraph
// that has gone from the store holds none.
std::vector<_LS_COUNTRANGE> LettersOfOtherParagraphs(const CPageInfo& page, std::span<const TypedObjId> objects) {
  std::set<LS_OBJID> paragraphs;
  for (const DFParaInfo& record : page.m_tempparas) paragraphs.insert(record.id);
  for (const LS_OBJID listed : page.m_parasToGroup | std::views::keys) {
    if (L_GetObjType(listed) == L_OT_LPARA) paragraphs.insert(listed);
  }
  std::set<LS_OBJID> ours;
  for (const auto& [type, id] : objects) ours.insert(id);
  std::vector<_LS_COUNTRANGE> others;
  for (const LS_OBJID paragraph : paragraphs) {
    if (IsAmong(paragraph, ours)) continue;
    _LS_COUNTRANGE range;
    if (Failed(L_LPGetTextRegion(paragraph, &range))) continue;
    if (range.low >= 0 && range.high > range.low) others.push_back(range);
  }
  return others;
}

}  // namespace

std::vector<std::span<const TypedObjId>> PiecesOfOwnLetters(const CPageInfo& page,
                                                            std::span<const TypedObjId> objects) {
  const auto isParagraph = [](const TypedObjId& object) { return object.type == L_OT_LPARA; };
  if (std::ranges::count_if(objects, isParagraph) < 2) return {objects};
  const std::vector<_LS_COUNTRANGE> others = LettersOfOtherParagraphs(page, objects);
  std::vector<std::span<const TypedObjId>> pieces;
  size_t start = 0;
  std::optional<_LS_COUNTRANGE> piece;
  for (size_t index = 0; index < objects.size(); ++index) {
    if (!isParagraph(objects[index])) continue;
    const _LS_COUNTRANGE range = ParagraphRange(objects[index].id);
    if (range.low == kNoLetter) continue;
    const std::optional<_LS_COUNTRANGE> gap = piece ? GapBetween(*piece, range) : std::nullopt;
    if (gap && std::ranges::any_of(others, [&](_LS_COUNTRANGE other) { return Overlap(*gap, other); })) {
      pieces.push_back(objects.subspan(start, index - start));
      start = index;
      piece.reset();
    }
    piece = piece ? _LS_COUNTRANGE{std::min(piece->low, range.low), std::max(piece->high, range.high)} : range;
  }
  pieces.push_back(objects.subspan(start));
  return pieces;
}

namespace {

NupaShape ShapeOfBox(const tagRECT& box) { return IsVoidRect(box) ? NupaShape() : NupaShape(box); }

}  // namespace

NupaShape BoxAroundObjects(const CPageInfo& page, std::span<const TypedObjId> objects) {
  tagRECT around = kUnsetRect;
  for (const TypedObjId& object : objects) {
    // The store's boxes, not the page record's: a paragraph's record can hold its edges swapped.
    const std::optional<NupaShape> shape = StoreShape(object.id);
    if (!shape || !shape->IsSet()) continue;
    // The store's box too can hold its top below its bottom, where a paragraph stands outside the area that a run on a
    // stored page placed it in: such a box holds no place, and the letters give one.
    const tagRECT box = HasSurface(shape->boundingRect) ? shape->boundingRect
                                                        : BoxAroundLettersOf(page, std::span(&object, 1)).boundingRect;
    around = UnionOfSetBoxes(around, box);
  }
  return ShapeOfBox(around);
}

NupaShape BoxAroundLettersOf(const CPageInfo& page, std::span<const TypedObjId> objects) {
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  kReplaceReporter.Check(L_PPGGetLetters(page.m_physicalPage, &letters, &count),
                         "L_PPGGetLetters( pagePtr->m_physicalPage , &letters , &count )");
  tagRECT around = kUnsetRect;
  for (const auto& [type, id] : objects) {
    if (type != L_OT_LPARA) continue;
    const _LS_COUNTRANGE range = ParagraphRange(id);
    for (int32_t letter = std::max(range.low, 0); letter < std::min(range.high, count); ++letter) {
      around = UnionOfSetBoxes(around, letters[letter].Rect());
    }
  }
  return ShapeOfBox(around);
}

bool MissesTheLettersOf(const CPageInfo& page, const NupaShape& shape, std::span<const TypedObjId> objects) {
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  kReplaceReporter.Check(L_PPGGetLetters(page.m_physicalPage, &letters, &count),
                         "L_PPGGetLetters( pagePtr->m_physicalPage , &letters , &count )");
  bool boxed = false;
  for (const auto& [type, id] : objects) {
    if (type != L_OT_LPARA) continue;
    const _LS_COUNTRANGE range = ParagraphRange(id);
    for (int32_t letter = std::max(range.low, 0); letter < std::min(range.high, count); ++letter) {
      const tagRECT box = letters[letter].Rect();
      if (!HasSurface(box) || !ShowsOnThePage(letters[letter])) continue;
      boxed = true;
      if (std::ranges::any_of(shape.rects, [&](const tagRECT& rect) { return Overlaps(rect, box); })) return false;
    }
  }
  return boxed;
}

NupaShape ShapePartAbove(NupaShape shape, int32_t limit) {
  const tagRECT box = shape.boundingRect;
  if (limit <= box.top) return {};
  if (limit < box.bottom) SubtractRectFromShape(shape, {box.left, limit, box.right, box.bottom});
  return shape;
}

NupaShape ShapePartBelow(NupaShape shape, int32_t limit) {
  const tagRECT box = shape.boundingRect;
  if (box.bottom <= limit) return {};
  if (box.top < limit) SubtractRectFromShape(shape, {box.left, box.top, box.right, limit});
  return shape;
}
