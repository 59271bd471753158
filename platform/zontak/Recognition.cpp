/*
 * Runs the installed recogniser on the current image of a page and rebuilds the page from what it
 * finds. Recognise paints over the ignored zones, then passes on the whole image or one Cutout for
 * each remaining zone that is not a picture. Results are mapped back to page coordinates and
 * gathered in one PageContent, and the page is written only after all zones have succeeded. The
 * functions at the end store settings and edit the user zones that the next recognition reads.
 */
#include "zontak/Recognition.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "dibrel/Settings.h"
#include "zontak/PageContent.h"
#include "zontak/QPRZ_Shape.h"
#include "zontak/Raster.h"
#include "zontak/Typesetting.h"

namespace {

constexpr ImageRgb kPaper = {255, 255, 255};

CIntSetting s_pageDescription("Kernel.Decomp.PageDescription", kSettingPublic, 0);
CIntSetting s_retainColor("Kernel.Decomp.RetainColor", kSettingPublic, 0);

// Guards both the recogniser and the monitors.
std::mutex s_recogniserMutex;
ocr::Recogniser s_recogniser;
std::map<int, ProgressMonitor> s_monitors;

// Returns a copy, so that a long recognition does not hold the lock and goes on unharmed when the
// hook is replaced.
ocr::Recogniser InstalledRecogniser() {
  const std::scoped_lock lock(s_recogniserMutex);
  return s_recogniser;
}

// The total must not be 0. One of three zones done gives 33, as the division rounds down.
void ReportProgress(size_t done, size_t total) {
  constexpr size_t kComplete = 100;
  ProgressMonitor monitor;
  {
    const std::scoped_lock lock(s_recogniserMutex);
    if (const auto entry = s_monitors.find(kGetSID()); entry != s_monitors.end()) monitor = entry->second;
  }
  // Called after the lock is released, since a monitor that sets another monitor would otherwise
  // deadlock.
  if (monitor) monitor(static_cast<int32_t>(kComplete * done / total));
}

tagRECT Moved(const tagRECT& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

std::vector<tagRECT> RectsOf(const CZone& zone) { return zone.rects.empty() ? std::vector{zone.rect} : zone.rects; }

// The part of the page image that the recogniser gets for one zone, turned so that its lines are horizontal.
class Cutout {
 public:
  Cutout(const CImage& page, const CZone& zone) : m_frame(zone.type), m_box(page.OnImage(zone.rect)) {
    m_image = page.Cropped(m_box);
    if (!m_image.HasPixels()) return;
    // Must come before the turn, because the zone's rectangles are in the page's orientation.
    if (!zone.rects.empty()) KeepOnly(zone.rects);
    if (m_frame.IsVertical()) Turn(zone.type == ZONETYPE::LeftText);
  }

  const CImage& Image() const { return m_image; }

  void MapToPage(ocr::PageContent& content) const {
    for (ocr::Zone& zone : content.zones) {
      zone.properties.rect = ToPage(zone.properties.rect);
      for (ocr::Line& line : zone.lines) MapToPage(line);
    }
    for (CRuleLine& rule : content.rules) {
      rule.start = ToPage(rule.start);
      rule.end = ToPage(rule.end);
    }
  }

 private:
  void KeepOnly(const std::vector<tagRECT>& rects) {
    // The pixels are read from this copy while m_image is written anew; those outside the
    // rectangles are not copied back.
    const CImage whole = m_image;
    m_image.AllocatePixels();
    for (const tagRECT& rect : rects) {
      const tagRECT part = whole.OnImage(Moved(rect, -m_box.left, -m_box.top));
      for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) m_image.SetPixel(x, y, whole.Pixel(x, y));
      }
    }
  }

  void Turn(bool clockwise) {
    CImage turned = raster::FromPix(raster::OwnedPix(pixRotate90(raster::ToPix(m_image).get(), clockwise ? 1 : -1)));
    // FromPix leaves the resolution at 0, and a quarter turn swaps the axes: 300 by 200 dpi
    // becomes 200 by 300.
    turned.dpiX = m_image.dpiY;
    turned.dpiY = m_image.dpiX;
    m_image = std::move(turned);
  }

  tagRECT ToPage(const tagRECT& rect) const {
    // The recogniser counts from the corner of the turned cutout. The shift therefore happens in
    // the frame of the lines, and only then is the result turned back to the page.
    const tagRECT origin = m_frame.FromPage(m_box);
    return m_frame.ToPage(Moved(rect, origin.left, origin.top));
  }

  tagPOINT ToPage(const tagPOINT& point) const {
    // A point is mapped as a rectangle without size, whose corners still coincide afterwards.
    const tagRECT rect = ToPage({point.x, point.y, point.x, point.y});
    return {rect.left, rect.top};
  }

  void MapToPage(ocr::Line& line) const {
    if (line.baseline) line.baseline->through = ToPage(line.baseline->through);
    for (ocr::Word& word : line.words) {
      word.box = ToPage(word.box);
      for (tagRECT& box : word.letterBoxes) box = ToPage(box);
    }
  }

  ocr::LineFrame m_frame;
  tagRECT m_box;
  CImage m_image;
};

// The zones found inside an automatic zone take its values, but keep their own place and type.
void AddFoundZones(const CZone& userZone, ocr::PageContent& found, ocr::PageContent& content) {
  for (ocr::Zone& zone : found.zones) {
    // Gives the zone all the user's values and hands back the found ones, from which place and
    // type are then restored.
    const CZone own = std::exchange(zone.properties, userZone);
    zone.properties.rect = own.rect;
    zone.properties.rects = own.rects;
    zone.properties.type = own.type;
    content.zones.push_back(std::move(zone));
  }
  content.rules.insert(content.rules.end(), found.rules.begin(), found.rules.end());
}

// The recogniser finds no grids, and a table zone without one would lose its text: it becomes a single cell.
ocr::Zone AsOneZone(const CZone& userZone, const ocr::PageContent& found) {
  ocr::Zone zone{userZone};
  // A picture zone arrives here with nothing found and so stays without lines.
  for (const ocr::Zone& part : found.zones) zone.lines.insert(zone.lines.end(), part.lines.begin(), part.lines.end());
  if (userZone.type == ZONETYPE::Table) {
    const tagRECT& box = userZone.rect;
    // The exchange moves the lines into the cell, so they are not in the zone as well. A box
    // {10,20,110,70} gets row borders 20 and 70 and column borders 10 and 110.
    zone.table = {{box.top, box.bottom}, {box.left, box.right}, {{.lines = std::exchange(zone.lines, {})}}};
  }
  return zone;
}

RECERR RecogniseZone(const ocr::Recogniser& recognise, const CImage& image, const CZone& zone,
                     ocr::PageContent& content) {
  ocr::PageContent found;
  const bool isAutomatic = zone.type == ZONETYPE::Auto;
  if (zone.type != ZONETYPE::Picture) {
    const Cutout cutout(image, zone);
    // A zone without pixels is skipped and adds nothing to the content, but does not fail the
    // page.
    if (!cutout.Image().HasPixels()) return RECERR::Ok;
    const RECERR status = recognise(cutout.Image(), isAutomatic ? ocr::Scope::Page : ocr::Scope::Block, found);
    if (Failed(status)) return status;
    cutout.MapToPage(found);
  }
  if (isAutomatic) {
    AddFoundZones(zone, found, content);
  } else {
    content.zones.push_back(AsOneZone(zone, found));
  }
  return RECERR::Ok;
}

// Image and zones are taken by value: painting and erasing must not reach the page's own.
RECERR Recognise(const ocr::Recogniser& recognise, CImage image, std::vector<CZone> zones, ocr::PageContent& content) {
  const auto isIgnored = [](const CZone& zone) { return zone.type == ZONETYPE::Ignore; };
  for (const CZone& zone : zones) {
    if (!isIgnored(zone)) continue;
    // All ignored areas are painted before the first cutout, so the order of the zones does not
    // matter.
    for (const tagRECT& rect : RectsOf(zone)) image.Fill(rect, kPaper);
  }
  std::erase_if(zones, isIgnored);
  ReportProgress(0, 1);
  // A page with nothing but Ignore zones also ends up here and is read as a whole.
  if (zones.empty()) {
    const RECERR status = recognise(image, ocr::Scope::Page, content);
    if (Succeeded(status)) ReportProgress(1, 1);
    return status;
  }
  for (size_t i = 0; i < zones.size(); ++i) {
    if (const RECERR status = RecogniseZone(recognise, image, zones[i], content); Failed(status)) return status;
    ReportProgress(i + 1, zones.size());
  }
  return RECERR::Ok;
}

bool HasArea(const tagRECT& rect) { return rect.left < rect.right && rect.top < rect.bottom; }

}  // namespace

void ocr::SetRecogniser(Recogniser recogniser) {
  const std::scoped_lock lock(s_recogniserMutex);
  s_recogniser = std::move(recogniser);
}

RECERR kRecRecognizeU8(int sid, CPage* page) {
  if (page == nullptr) return RECERR::InvalidParameter;
  const ocr::Recogniser recognise = InstalledRecogniser();
  if (!recognise) return RECERR::ModuleMissing;
  const CImage* image = page->GetImage(IMAGEINDEX::Current);
  if (image == nullptr || !image->HasPixels()) return RECERR::NoPixels;

  // Must be in place before Recognise, as ReportProgress looks up the monitor by the current
  // collection.
  const ScopedSID current(sid);
  try {
    ocr::PageContent content;
    if (const RECERR status = Recognise(recognise, *image, page->UserZones(), content); Failed(status)) return status;
    ocr::BuildPage(std::move(content), *page);
  } catch (RECERR status) {
    return status;
  }
  page->SetPageDescriptor(static_cast<uint32_t>(s_pageDescription.Get()));
  return RECERR::Ok;
}

RECERR kRecSetCBProgMon(int sid, ProgressMonitor monitor) {
  const ScopedSID current(sid);
  const std::scoped_lock lock(s_recogniserMutex);
  // Erased first even when a new monitor follows, because emplace would keep an existing entry.
  s_monitors.erase(kGetSID());
  if (monitor) s_monitors.emplace(kGetSID(), std::move(monitor));
  return RECERR::Ok;
}

RECERR kRecSetPageDescription(int sid, uint32_t description) {
  const ScopedSID current(sid);
  s_pageDescription = static_cast<int32_t>(description);
  return RECERR::Ok;
}

RECERR kRecSetRetainColor(int sid, int32_t mode) {
  const ScopedSID current(sid);
  s_retainColor = mode;
  return RECERR::Ok;
}

RECERR kRecInsertZone(CPage* page, const ZONE& zone, int position) {
  // With three zones, positions -1 to 3 are accepted; both -1 and 3 append.
  if (page == nullptr || !HasArea(zone.rect) || position < -1 || position > page->UserZoneCount()) {
    return RECERR::InvalidParameter;
  }
  std::vector<CZone>& zones = page->UserZones();
  zones.insert(position == -1 ? zones.end() : zones.begin() + position, CZone{zone})->language = kernel_language::kNone;
  return RECERR::Ok;
}

RECERR kRecAddZoneRect(CPage* page, const tagRECT& rect, int position) {
  if (page == nullptr || !HasArea(rect)) return RECERR::InvalidParameter;
  if (position == -1) position = page->UserZoneCount() - 1;
  if (page->UserZone(position) == nullptr) return RECERR::InvalidParameter;
  CZone& zone = page->UserZones()[position];
  // Lists the zone's own rectangle first. A zone with any rectangles in its list is taken to
  // consist of those alone, so adding just the new one would lose the old area.
  zone.rects = RectsOf(zone);
  zone.rects.push_back(rect);
  QPRZ_Rect bounds(zone.rect);
  bounds.Add(rect);
  zone.rect = bounds;
  return RECERR::Ok;
}

RECERR kRecGetZoneCount(const CPage* page, int* count) {
  if (page == nullptr || count == nullptr) return RECERR::InvalidParameter;
  *count = page->UserZoneCount();
  return RECERR::Ok;
}

RECERR kRecDeleteAllZones(CPage* page) {
  if (page == nullptr) return RECERR::InvalidParameter;
  page->UserZones().clear();
  page->ClearRecognition();
  return RECERR::Ok;
}
