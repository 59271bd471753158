/*
 * Turns the kernel's letters into the letter records of the physical page. `ConvertLetters` first
 * notes where each zone ends, then converts letter by letter, and only then makes two passes over
 * the finished records: one deals shared boxes out among their letters, the other marks links.
 * Both passes match a record with its kernel letter by index, so no stage may drop, add or reorder
 * letters in between.
 */
#include "input/ConvertLetters.h"

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Strings.h"
#include "input/CPage2NupaContext.h"
#include "input/LetterRecord.h"
#include "zontak/CPage.h"
#include "zontak/Characters.h"

namespace {

constexpr uint8_t kUnreadableSuspectLevel = 255;
// The letters of the page's first link carry this in place of their number of choices, the next link's one more.
constexpr int kFirstLinkMark = 128;
// The mark is stored in a `uint8_t`, so 255 is the highest there can be, which leaves room for 128
// links.
constexpr int kLastLinkMark = 255;
// Between letters that shared a box, in per cent of a letter's size.
constexpr double kSpreadGapPercent = 10.0;

// Either the zone's type or the type of the table cell can make a letter vertical. A letter whose
// zone is not found counts as horizontal.
bool IsVertical(const CPage& page, const LETTER& letter) {
  const CZone* zone = page.OCRZone(letter.zone);
  if (!zone) return false;
  const CELL_INFO* cell = zone->table ? zone->table->GetCellInfo(letter.cell) : nullptr;
  return IsVerticalZoneType(zone->type) || (cell && IsVerticalZoneType(cell->type));
}

// The box is scaled before it is compared, as the page size is in scaled units too. On a page
// 12240 wide a right edge of 12250 becomes 12239, while one of exactly 12240 stays.
tagRECT BoxOnPage(const LETTER& letter, PixelScale resolution, _LS_SIZE pageSize) {
  tagRECT box = resolution.ToTwips(letter.Box());
  if (box.right > pageSize.width) box.right = pageSize.width - 1;
  if (box.bottom > pageSize.height) box.bottom = pageSize.height - 1;
  return box;
}

// The result is the distance from the top of the box. A base line of 0, or one above the box, is
// replaced by the bottom edge, that is by the height of the box.
int16_t HorizontalBaseLine(const LETTER& letter, const tagRECT& box, PixelScale resolution) {
  const auto offset = static_cast<int16_t>(resolution.Y(letter.baseLine) - box.top);
  return letter.baseLine != 0 && offset >= 0 ? offset : static_cast<int16_t>(Height(box));
}

// Here the base line is an x position, measured from the left of the box. It is believed when it
// lies within one letter height of the letter's `x`: for an `x` of 100 and a height of 30, 120 is
// taken, but 140 gives way to the middle of the box. A letter height of 0 lets any base line but 0
// through.
int16_t VerticalBaseLine(const LETTER& letter, const tagRECT& box, PixelScale resolution) {
  const int tolerance = letter.letterHeight;
  const bool plausible = letter.baseLine != 0 && (tolerance == 0 || std::abs(letter.baseLine - letter.x) <= tolerance);
  return static_cast<int16_t>(plausible ? resolution.X(letter.baseLine) - box.left : Width(box) / 2);
}

// A space needs some extent across its line.
void WidenSpace(_LS_LETTER& record, const LETTER& space) {
  const bool inVerticalLine = (space.layout & LETTER::kVerticalMask) != 0;
  if (!inVerticalLine && space.height == 0) record.t = record.b - 1;
  if (inVerticalLine && space.width == 0) record.r = record.l + 1;
}

_LS_LETTER ConvertLetter(CPage2NupaContext& context, const LETTER& letter) {
  const tagRECT box = BoxOnPage(letter, context.resolution, context.physPage->m_PageSize);
  _LS_LETTER record = LetterRecordOf(letter, !context.page.Alternatives().empty());
  record.SetRect(box);
  record.baseLine = IsVertical(context.page, letter) ? VerticalBaseLine(letter, box, context.resolution)
                                                     : HorizontalBaseLine(letter, box, context.resolution);
  // Follows `SetRect`, since it corrects the edges that were set there.
  if (record.charCode == u' ') WidenSpace(record, letter);
  // Only control codes at the highest suspect level are replaced; other control codes stay as they
  // are.
  if (record.charCode < u' ' && letter.suspectLevel == kUnreadableSuspectLevel) record.charCode = kUnreadableLetter;
  record.pFontLocalId = FontIdOrNone(context.fonts, context.page.Letters(), letter, FontOrigin::Recognised);
  return record;
}

// Relies on letters that come in the order of their zones. For three zones and letters in zones 0,
// 0 and 2 the ends become 2, 2 and 3, so that zone 1 is empty.
void NoteZones(CPage2NupaContext& context, std::span<const LETTER> letters) {
  std::vector<int32_t>& ends = context.zoneLetterEnds;
  size_t ended = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    const LETTER& letter = letters[i];
    while (ended < ends.size() && ended < letter.zone) ends[ended++] = static_cast<int32_t>(i);
    // `emplace` does not overwrite, so the first kind other than 0 stays for the zone.
    if (letter.Kind() != 0) context.zoneLetterKind.emplace(letter.zone, letter.Kind());
  }
  while (ended < ends.size()) ends[ended++] = static_cast<int32_t>(letters.size());
}

// Whether the letter is meant to share its box with the one before it.
bool MayShareBox(const LETTER& letter, char16_t code) {
  constexpr char16_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
  constexpr char16_t kFirstCombiningMark = 0x0300, kLastCombiningMark = 0x0362;
  return IsSymbolFilling(letter.Kind()) || ChrUIsArabic(code) || (code >= kFirstSurrogate && code <= kLastSurrogate) ||
         (code >= kFirstCombiningMark && code <= kLastCombiningMark);
}

// Deals one box out among its letters, along the axis of the two edges.
void Spread(std::span<_LS_LETTER> group, int32_t _LS_LETTER::*start, int32_t _LS_LETTER::*end) {
  const int count = static_cast<int>(group.size());
  const int32_t origin = group.front().*start;
  const int32_t groupEnd = group.back().*end;
  const int32_t total = groupEnd - origin;
  const auto slots = static_cast<float>(count + (count - 1) * kSpreadGapPercent / 100.0);
  const auto size = static_cast<int32_t>(static_cast<float>(total) / slots);
  const int32_t gap = (total - count * size) / (count - 1);
  for (int i = 0; i < count; ++i) {
    group[i].*start = origin + i * (size + gap);
    group[i].*end = group[i].*start + size;
  }
  // Rounding down can leave the last letter short of the edge, so it is stretched to it: in the
  // example from 99 to 100.
  group.back().*end = groupEnd;
}

// Recognition gives all the letters of a ligature or an unsplit blot the same box.
void SpreadSharedBoxes(std::span<_LS_LETTER> records, const CPage& page) {
  const std::span<const LETTER> letters = page.Letters().GetText();
  std::optional<size_t> groupStart;
  for (size_t i = 1; i < records.size(); ++i) {
    if (records[i].Rect() == records[i - 1].Rect()) {
      // Only the letter that would open a group is tested. Once open, the group takes in whatever
      // has the same box, until a letter with another box closes it.
      if (!groupStart && !MayShareBox(letters[i], records[i].charCode)) groupStart = i - 1;
    } else if (groupStart) {
      const std::span<_LS_LETTER> group = records.subspan(*groupStart, i - *groupStart);
      if (IsVertical(page, letters[i])) {
        Spread(group, &_LS_LETTER::t, &_LS_LETTER::b);
      } else {
        Spread(group, &_LS_LETTER::l, &_LS_LETTER::r);
      }
      groupStart.reset();
    }
  }
}

// A link reads "kind:target".
std::u16string LinkTarget(std::string_view link) {
  // Only the first colon divides, so "kind:a:b" gives "a:b". A link without a colon is taken
  // whole.
  const size_t colon = link.find(':');
  return Utf8toUtf16(colon == std::string_view::npos ? link : link.substr(colon + 1));
}

// Each link becomes a cross-reference whose range holds its mark and its number of letters. Links beyond the last mark
// stay plain text.
void MarkLinks(std::span<_LS_LETTER> records, const CLetterCont& letters, NupaPhysPage& physPage) {
  Ref<NupaLCrossRef> crossRef;
  int nextMark = kFirstLinkMark;
  uint16_t previousLink = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const uint16_t link = letters.GetLink_ndx(letters.GetText()[i]);
    // `previousLink` is updated for plain letters as well, so a link that resumes after plain text
    // counts as a new one and gets its own mark.
    const bool startsLink = link != std::exchange(previousLink, link);
    if (link == 0) continue;
    if (startsLink) {
      if (nextMark > kLastLinkMark) return;
      crossRef = CreateChildNode<NupaLCrossRef>(physPage);
      // The low end is the mark and the high end a counter, not a letter position: a first link of
      // five letters ends as 128 and 5.
      crossRef->m_Range = {nextMark++, 0};
      crossRef->m_URL = LinkTarget(letters.GetLink(link));
    }
    ++crossRef->m_Range.high;
    // The mark takes the place of the number of choices, so the index of the first choice is reset
    // with it.
    records[i].numOfChoices = static_cast<uint8_t>(crossRef->m_Range.low);
    records[i].firstChoiceIdx = 0;
  }
}

}  // namespace

void ConvertLetters(CPage2NupaContext& context) {
  const std::span<const LETTER> letters = context.page.Letters().GetText();
  NoteZones(context, letters);

  // Written straight into the page's letters, without a copy on the way.
  LetterArray& pageLetters = context.physPage->m_letterArray;
  const size_t first = pageLetters.size();
  pageLetters.reserve(first + letters.size());
  for (const LETTER& letter : letters) pageLetters.push_back(ConvertLetter(context, letter));
  // Taken only after the last `push_back`, since a growing array could move the records. It starts
  // at `first`, so letters that were already in the page stay untouched.
  const std::span<_LS_LETTER> records = std::span(pageLetters).subspan(first);
  SpreadSharedBoxes(records, context.page);
  MarkLinks(records, context.page.Letters(), *context.physPage);
}
