/*
 * Checks a page against a list of rules and collects a message for each one broken, so that a test
 * shows all of them at once. The zones and rule lines come first, then each letter by itself and
 * together with the one after it. Two further functions turn the page into readable text and find
 * a letter by its text, both from the same sequence of letters.
 */
#include "PageRules.h"

#include <algorithm>
#include <stdexcept>

#include "dibrel/Format.h"
#include "zontak/Languages.h"

namespace {

// Good for one page only, as the messages and the current place stay in the object. BrokenRules
// therefore makes a new checker for each call.
class RuleChecker {
 public:
  std::vector<std::string> Check(const CPage& page) {
    const CImage* image = page.GetImage(IMAGEINDEX::Current);
    Require(image != nullptr && std::min({image->width, image->height, image->dpiX, image->dpiY}) > 0, "image record");
    Require(page.GetPageDescriptor() == 0, "page descriptor 0");
    for (const CZone& zone : page.OCRZones()) CheckZone(zone);
    for (const CRuleLine& rule : page.Lines()) {
      Require((rule.start.x == rule.end.x || rule.start.y == rule.end.y) && rule.width > 0, "straight, visible rule");
    }
    const std::span<const LETTER> letters = page.Letters().GetText();
    for (size_t i = 0; i < letters.size(); ++i) {
      // Zones and rule lines are checked before this is set, so their messages have no prefix.
      m_place = StrFormat("letter %d: ", i);
      // A zone number beyond the list throws here instead of adding a message.
      CheckLetter(letters[i], page.OCRZones().at(letters[i].zone));
      CheckOrder(letters[i], i + 1 < letters.size() ? &letters[i + 1] : nullptr, page.OCRZones().at(letters[i].zone));
    }
    return m_broken;
  }

 private:
  void Require(bool holds, const char* rule) {
    if (!holds) m_broken.push_back(m_place + rule);
  }

  void CheckZone(const CZone& zone) {
    LANGUAGE_INFO language;
    Require(Succeeded(kRecGetLanguageInfo(zone.language, &language)), "known zone language");
    Require(zone.flags == 0 && zone.fillingMethod == 0 && zone.section == 0, "plain zone");
    Require(zone.table.has_value() == (zone.type == ZONETYPE::Table), "a table in each table zone");
    if (!zone.table) return;
    // An edge must be an outer side of the table or match one splitter exactly; a splitter listed
    // twice fails too. Edges are measured from the zone's corner, hence 0 and size.
    const auto isOnGrid = [](int edge, std::span<const int32_t> splitters, int size) {
      return edge == 0 || edge == size || std::ranges::count(splitters, edge) == 1;
    };
    // In 64 bits, since a product of two page dimensions in fine units may not fit an int. A table
    // of 4000 by 1000 with four cells of 2000 by 500 gives 4,000,000 on both sides.
    int64_t area = 0;
    for (int i = 0; i < zone.table->GetCellNumber(); ++i) {
      const tagRECT& cell = zone.table->GetCellInfo(i)->rect;
      for (const int x : {cell.left, cell.right})
        Require(isOnGrid(x, zone.table->GetVSplitters(), Width(zone.rect)), "cell side");
      for (const int y : {cell.top, cell.bottom})
        Require(isOnGrid(y, zone.table->GetHSplitters(), Height(zone.rect)), "cell top");
      area += int64_t{Width(cell)} * Height(cell);
    }
    Require(area == int64_t{Width(zone.rect)} * Height(zone.rect), "cells cover the table");
  }

  void CheckLetter(const LETTER& letter, const CZone& zone) {
    const tagRECT box = letter.Box();
    Require(letter.width > 0 && letter.height > 0, "a box");
    Require(box.left >= zone.rect.left && box.right <= zone.rect.right && box.top >= zone.rect.top &&
                box.bottom <= zone.rect.bottom,
            "inside its zone");
    Require(letter.code >= u' ', "no control character");
    Require(letter.pointSize > 0 && letter.letterHeight > 0, "a size");
    Require(letter.suspectLevel <= LETTER::kWorstSuspectLevel, "suspect level");
    const bool isVertical = (letter.layout & LETTER::kVerticalMask) != 0;
    // In vertical text the baseline is an x coordinate, so it is compared with the left side of
    // the box. With a letterHeight of 200 the box may end up to 400 from the baseline in
    // horizontal text, which leaves room for raised letters, and up to 200 in vertical text.
    const int distance = std::abs(letter.baseLine - (isVertical ? box.left : box.bottom));
    Require(letter.baseLine > 0 && distance <= (isVertical ? 1 : 2) * letter.letterHeight, "near its baseline");
  }

  // Checks a letter against its successor; next is null for the page's last letter, which ends its
  // block like a change of zone or cell.
  void CheckOrder(const LETTER& letter, const LETTER* next, const CZone& zone) {
    const bool endsLine = (letter.layout & LETTER::kEndOfLine) != 0;
    const bool endsBlock = next == nullptr || next->zone != letter.zone || next->cell != letter.cell;
    // Pairs compare by zone first and then by cell, so cell numbers may start again in the next
    // zone.
    Require(next == nullptr || std::pair(letter.zone, letter.cell) <= std::pair(next->zone, next->cell), "grouped");
    Require(endsLine || !endsBlock, "line end at the end of a zone or cell");
    Require(((letter.layout & LETTER::kEndOfCell) != 0) == (endsBlock && zone.table),
            "block end on a cell's last letter");
    Require(!endsLine || letter.code == u' ' || (letter.attributes & LETTER::kSoftHyphen) != 0,
            "space or hyphen at line end");
    // A space may follow neither another space nor a line end, so within a page's text no line
    // after the first starts with a space.
    Require(next == nullptr || next->code != u' ' || (letter.code != u' ' && !endsLine), "one space a gap");
  }

  std::string m_place;
  std::vector<std::string> m_broken;
};

}  // namespace

std::vector<std::string> BrokenRules(const CPage& page) { return RuleChecker().Check(page); }

// Drops the space that ends a line but keeps a hyphen there, so "hy-" and "phen" on two lines give
// "hy-/phen/". A zone without letters yields an empty string, which keeps the result's indexes
// equal to the zone numbers.
std::vector<std::string> ZoneTexts(const CPage& page) {
  std::vector<std::u16string> texts(page.OCRZoneCount());
  for (const LETTER& letter : page.Letters().GetText()) {
    std::u16string& text = texts.at(letter.zone);
    const bool endsLine = (letter.layout & LETTER::kEndOfLine) != 0;
    if (!endsLine || letter.code != u' ') text += letter.code;
    if (endsLine) text += (letter.layout & LETTER::kEndOfCell) != 0 ? u'|' : u'/';
  }
  std::vector<std::string> result;
  std::ranges::transform(texts, std::back_inserter(result), Utf8Str);
  return result;
}

// Compares character codes only, so a match may run over a line end, where the text needs the
// space or hyphen found there. The reference points into the page's own letters and must not
// outlive them or a change to them. Throws out_of_range when there is no match.
const LETTER& LetterAt(const CPage& page, std::u16string_view text) {
  const auto found = std::ranges::search(page.Letters().GetText(), text, {}, &LETTER::code);
  if (found.empty()) throw std::out_of_range("the page lacks " + Utf8Str(text));
  return found.front();
}
