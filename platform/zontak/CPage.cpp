/*
 * Holds the images of a page in slots numbered by IMAGEINDEX, together with its zones and what was
 * recognised. Lookups by index give null when nothing is there, and the setters for user zones
 * then do nothing. SortLettersByCells carries a new order of table cells over to the letters,
 * which refer to cells by number.
 */
#include "zontak/CPage.h"

#include <algorithm>
#include <utility>

const CImage* CPage::GetImage(IMAGEINDEX index) const {
  const std::optional<CImage>* slot = At(m_images, static_cast<int>(index));
  return slot != nullptr && slot->has_value() ? &**slot : nullptr;
}

CImage* CPage::GetImage(IMAGEINDEX index) { return const_cast<CImage*>(std::as_const(*this).GetImage(index)); }

// Unlike GetImage, this throws for an index beyond the slots.
void CPage::SetImage(IMAGEINDEX index, CImage image) { m_images.at(static_cast<size_t>(index)) = std::move(image); }

void CPage::DropImage(IMAGEINDEX index) { m_images.at(static_cast<size_t>(index)).reset(); }

void CPage::SetPageImage(CImage image) {
  // Emptying all slots first also drops a thumbnail or recognition image made from the former page
  // image.
  m_images = {};
  if (image.HasPixels()) SetImage(IMAGEINDEX::Original, image);
  SetImage(IMAGEINDEX::BlackWhite, image.Converted(CImage::kBlackWhite));
  // The move comes last because the two steps above still read the image.
  SetImage(IMAGEINDEX::Current, std::move(image));
}

void CPage::SetSource(std::string pathName, int pageNumber) {
  m_pathName = std::move(pathName);
  m_pageNumber = pageNumber;
}

std::vector<int> CPage::GetLanguagesFromOCRZones() const {
  std::vector<int> languages;
  for (const CZone& zone : m_ocrZones) {
    const bool holdsText = zone.type != ZONETYPE::Picture && zone.type != ZONETYPE::Ignore;
    if (holdsText && std::ranges::count(languages, zone.language) == 0) languages.push_back(zone.language);
  }
  return languages;
}

void CPage::SetUserZoneZflags(int index, uint16_t flags, bool set) {
  if (CZone* zone = At(m_userZones, index)) zone->flags = set ? zone->flags | flags : zone->flags & ~flags;
}

void CPage::SetUserZoneId(int index, int32_t appZoneId) {
  if (CZone* zone = At(m_userZones, index)) zone->appZoneId = appZoneId;
}

void CPage::ClearRecognition() {
  m_ocrZones.clear();
  m_lines.clear();
  m_frames.clear();
  // A new container also drops the font names, colours and links.
  m_letters = {};
  m_alternatives.clear();
  m_alternativeWords.clear();
}

void SortLettersByCells(CPage& page) {
  const std::span<LETTER> letters = page.Letters().GetText();
  for (int index = 0; index < page.OCRZoneCount(); ++index) {
    std::optional<CTable>& table = page.OCRZone(index)->table;
    if (!table) continue;
    // Taking the renumbering resets it, so a second call of this function leaves the cell numbers
    // alone.
    const std::vector<uint16_t> renumbering = table->TakeRenumbering();
    // This is a binary search, so the letters must already be in order of zone.
    const auto inZone = std::ranges::equal_range(letters, index, {}, [](const LETTER& l) -> int { return l.zone; });
    for (LETTER& letter : inZone) {
      if (letter.cell < renumbering.size()) letter.cell = renumbering[letter.cell];
    }
    // A stable sort keeps the reading order within a cell.
    std::ranges::stable_sort(inZone, {}, &LETTER::cell);
  }
}
