#include "zontak/SeparateZones.h"

#include <algorithm>
#include <utility>

#include "zontak/QPRZ_Shape.h"

namespace ocr {

namespace {

constexpr int kLinesPerInch = 6;  // an overlap deeper than one such line is meant

struct Axis {
  int32_t tagRECT::*start;
  int32_t tagRECT::*end;

  int Overlap(const tagRECT& a, const tagRECT& b) const {
    return std::min(a.*end, b.*end) - std::max(a.*start, b.*start);
  }
};

constexpr Axis kAcross{&tagRECT::left, &tagRECT::right};
constexpr Axis kDown{&tagRECT::top, &tagRECT::bottom};

struct Block {
  tagRECT box;
  tagRECT kept;  // the part of the box that it does not give up
};

bool CanGiveWay(const CZone& zone) {
  const bool isText = zone.type == ZONETYPE::Text || IsVerticalZoneType(zone.type);
  return isText && (zone.flags & CZone::kUserMade) == 0 && zone.rects.size() == 1 && zone.rects.front() == zone.rect;
}

// By zone. The formatter gives a line to the zone that holds its centre; the core is the half of its box around that.
std::vector<QPRZ_Rect> BoundsOfLineCores(const CPage& page) {
  std::vector<QPRZ_Rect> cores(page.OCRZoneCount());
  QPRZ_Rect line;
  for (const LETTER& letter : page.Letters().GetText()) {
    line.Add(letter.Box());
    if ((letter.layout & LETTER::kEndOfLine) == 0) continue;
    const tagRECT box = std::exchange(line, {});
    const int x = Width(box) / 4, y = Height(box) / 4;
    cores[letter.zone].Add({box.left + x, box.top + y, box.right - x, box.bottom - y});
  }
  return cores;
}

// As near to the middle of their overlap as both allow.
void MeetOnOneLine(Block& first, Block& second, Axis axis) {
  int32_t& firstEnd = first.box.*axis.end;
  int32_t& secondStart = second.box.*axis.start;
  const int earliest = std::max(first.kept.*axis.end, secondStart);
  const int latest = std::min(second.kept.*axis.start, firstEnd);
  if (earliest <= latest) firstEnd = secondStart = std::clamp((firstEnd + secondStart) / 2, earliest, latest);
}

void Separate(Block& a, Block& b, const IMG_INFO& image) {
  const double across = static_cast<double>(kAcross.Overlap(a.box, b.box)) / image.dpiX;  // inches
  const double down = static_cast<double>(kDown.Overlap(a.box, b.box)) / image.dpiY;
  if (across <= 0 || down <= 0) return;

  const auto [axis, dpi] = down <= across ? std::pair(kDown, image.dpiY) : std::pair(kAcross, image.dpiX);
  const auto [first, second] = a.box.*axis.start <= b.box.*axis.start ? std::pair(&a, &b) : std::pair(&b, &a);
  const int depth = first->box.*axis.end - second->box.*axis.start;
  if (depth * kLinesPerInch <= dpi) MeetOnOneLine(*first, *second, axis);
}

}  // namespace

void SeparateZones(CPage& page, const IMG_INFO& image) {
  std::vector<CZone>& zones = page.OCRZones();
  const std::vector<QPRZ_Rect> cores = BoundsOfLineCores(page);
  std::vector<Block> blocks;
  for (size_t i = 0; i < zones.size(); ++i) {
    blocks.push_back({zones[i].rect, CanGiveWay(zones[i]) ? tagRECT(cores[i]) : zones[i].rect});
  }

  for (size_t i = 0; i < zones.size(); ++i) {
    for (size_t other = i + 1; other < blocks.size(); ++other) Separate(blocks[i], blocks[other], image);
    if (blocks[i].box != zones[i].rect) zones[i].rects = {zones[i].rect = blocks[i].box};
  }
}

}  // namespace ocr
