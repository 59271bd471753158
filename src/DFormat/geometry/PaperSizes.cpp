#include "DFormat/geometry/PaperSizes.h"

#include <cmath>

#include "Nupa/geometry/Units.h"
#include "dibrel/Format.h"

namespace {

constexpr LengthUnit kInch = LengthUnit::Inch;
constexpr LengthUnit kMetric = LengthUnit::Metric;

void Add(PaperSizeTable& table, const PaperSize& paper) {
  table.try_emplace({paper.size.width, paper.size.height}, paper);
}

// Each sheet of a series is half of the one before.
void AddSeries(PaperSizeTable& table, const char* nameFormat, _LS_SIZE size, double sizeFactor,
               const std::map<int, int32_t>& paperCodes) {
  constexpr int kLastSheet = 8;
  for (int sheet = 0; sheet <= kLastSheet; ++sheet) {
    const int32_t code = paperCodes.contains(sheet) ? paperCodes.at(sheet) : 0;
    Add(table, {StrFormat(nameFormat, sheet), code, size, sizeFactor, kMetric});
    size = {size.height / 2, size.width};
  }
}

void AddSingleSizes(PaperSizeTable& table) {
  const PaperSize papers[] = {
      {"Letter", 1, {12240, 15840}, 1, kInch},
      {"Letter Extra", 0, {13680, 17280}, 4, kInch},
      {"9x11", 0, {12960, 15840}, 44, kInch},
      {"10x11", 0, {14400, 15840}, 45, kInch},
      {"10x14", 0, {14400, 20160}, 16, kInch},
      {"11x17", 0, {15840, 24480}, 17, kInch},
      {"12x11", 0, {17280, 15840}, 90, kInch},
      {"15x11", 0, {21600, 15840}, 46, kInch},
      {"A3 Extra", 0, {18255, 25228}, 63, kMetric},
      {"A4 Extra", 0, {13349, 18274}, 53, kInch},
      {"A4 Plus", 0, {11905, 18708}, 60, kMetric},
      {"A5 Extra", 0, {9864, 13322}, 5, kMetric},
      {"B5 (ISO) Extra", 0, {11395, 15647}, 5, kMetric},
      {"C size sheet", 0, {24480, 31680}, 5, kInch},
      {"D size sheet", 0, {31680, 48960}, 5, kInch},
      {"E size sheet", 0, {48960, 63360}, 5, kInch},
      {"Envelope #9", 0, {5580, 12780}, 5, kInch},
      {"Envelope #10", 0, {5940, 13680}, 5, kInch},
      {"Envelope #11", 0, {6480, 14940}, 5, kInch},
      {"Envelope #12", 0, {6480, 15840}, 5, kInch},
      {"Envelope #14", 0, {7200, 16560}, 5, kInch},
      {"Envelope B4", 0, {14173, 20012}, 5, kMetric},
      {"Envelope B5", 0, {9977, 14173}, 5, kMetric},
      {"Envelope B6", 0, {9977, 7086}, 5, kMetric},
      {"Envelope C3", 0, {18368, 25965}, 5, kMetric},
      {"Envelope C4", 0, {12982, 18368}, 5, kMetric},
      {"Envelope C5", 0, {9184, 12982}, 5, kMetric},
      {"Envelope C6", 0, {6462, 9184}, 5, kMetric},
      {"Envelope C65", 0, {6462, 12982}, 5, kMetric},
      {"Envelope DL", 0, {6236, 12472}, 5, kMetric},
      {"Envelope Invite", 0, {12472, 12472}, 5, kMetric},
      {"Envelope Monarch", 0, {5580, 10800}, 5, kInch},
      {"Envelope Personal", 0, {5220, 9360}, 5, kInch},
      {"Executive", 0, {10440, 15120}, 5, kInch},
      {"Folio", 0, {12240, 18720}, 5, kInch},
      {"German Std Fanfold", 0, {12240, 17280}, 5, kInch},
      {"German Legal Fanfold", 0, {12240, 18720}, 5, kInch},
      {"Japanese Postcard", 0, {5669, 8390}, 5, kMetric},
      {"Japanese Double Postcard", 0, {11338, 8390}, 5, kMetric},
      {"Japanese Envelope Kaku #2", 0, {13606, 18822}, 5, kMetric},
      {"Japanese Envelope Kaku #3", 0, {12245, 15703}, 5, kMetric},
      {"Japanese Envelope Chou #3", 0, {6803, 13322}, 5, kMetric},
      {"Japanese Envelope Chou #4", 0, {5102, 11622}, 5, kMetric},
      {"Japanese Envelope You #4", 0, {5952, 13322}, 5, kMetric},
      {"Japanese Envelope You #4 Rotated", 0, {13322, 5952}, 5, kMetric},
      {"Ledger", 0, {24480, 15840}, 5, kInch},
      {"Legal", 0, {12240, 20160}, 5, kInch},
      {"Legal Extra", 0, {13680, 21600}, 5, kInch},
      {"Letter Plus", 0, {12240, 18274}, 5, kInch},
      {"Note", 0, {12240, 15840}, 5, kInch},
      {"PRC 16K", 0, {8277, 12188}, 5, kMetric},
      {"PRC 32K", 0, {5499, 8560}, 5, kMetric},
      {"PRC Envelope #1", 0, {5782, 9354}, 5, kMetric},
      {"PRC Envelope #2", 0, {5782, 9977}, 5, kMetric},
      {"PRC Envelope #3", 0, {7086, 9977}, 5, kMetric},
      {"PRC Envelope #4", 0, {6236, 11792}, 5, kMetric},
      {"PRC Envelope #5", 0, {6236, 12472}, 5, kMetric},
      {"PRC Envelope #6", 0, {6803, 13039}, 5, kMetric},
      {"PRC Envelope #7", 0, {9070, 13039}, 5, kMetric},
      {"PRC Envelope #8", 0, {6803, 17518}, 5, kMetric},
      {"PRC Envelope #9", 0, {12982, 18368}, 5, kMetric},
      {"PRC Envelope #10", 0, {18368, 25965}, 5, kMetric},
      {"PRC 16K Rotated", 0, {14740, 10658}, 5, kMetric},
      {"PRC 32K Rotated", 0, {10431, 7370}, 5, kMetric},
      {"Quarto", 0, {12188, 15590}, 5, kMetric},
      {"Statement", 0, {7920, 12240}, 5, kInch},
      {"SuperA", 0, {12869, 20182}, 5, kMetric},
      {"SuperB", 0, {17291, 27609}, 5, kMetric},
      {"Tabloid", 0, {15840, 24480}, 5, kInch},
      {"Tabloid Extra", 0, {16834, 25920}, 5, kInch},
      {"US Std Fanfold", 0, {21420, 15840}, 5, kInch},
  };
  for (const PaperSize& paper : papers) Add(table, paper);
}

PaperSizeTable BuildPaperSizeTable() {
  PaperSizeTable table;
  AddSeries(table, "A%d", {47672, 67419}, 1, {{2, 66}, {3, 8}, {4, 9}, {5, 11}, {6, 70}});
  AddSeries(table, "B%d", {56692, 80175}, 2, {{4, 12}, {5, 13}});
  AddSeries(table, "C%d", {51987, 73521}, 2, {});
  AddSeries(table, "B%d (JIS)", {58393, 82581}, 3, {{6, 88}});
  AddSingleSizes(table);
  return table;
}

int32_t WholeSteps(int32_t length, double step) { return static_cast<int32_t>(std::floor(length / step)); }

}  // namespace

const PaperSizeTable& PaperSizes() {
  static const PaperSizeTable table = BuildPaperSizeTable();
  return table;
}

// A quarter inch for every three inches of height begun; half an inch, and an eighth for every 4/3 inch of width.
_LS_MARGIN DefaultMarginsForSize(_LS_SIZE size) {
  const int32_t vertical = kTwipsPerInch / 4 * (1 + WholeSteps(size.height, 3 * kTwipsPerInch));
  const int32_t horizontal = kTwipsPerInch / 2 + kTwipsPerInch / 8 * WholeSteps(size.width, 4 * kTwipsPerInch / 3);
  return {.top = vertical, .bottom = vertical, .right = horizontal, .left = horizontal};
}
