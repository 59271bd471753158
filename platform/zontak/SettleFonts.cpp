// Sources give sizes that jitter from line to line, or none, and fonts that are not installed, or none. Each distinct
// size would become a font and a run of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "zontak/Characters.h"
#include "zontak/TextBlock.h"

namespace ocr {

namespace {

constexpr double kLineHeightInEms = 0.9;   // from descenders to ascenders
constexpr double kMinTellingHeight = 0.4;  // ems; a lower word, a dash or a dot, says little about the size
constexpr double kOwnSizeRatio = 1.7;      // a word this much larger than its line keeps its own size
constexpr double kJitterInZone = 0.1;      // of the size
constexpr double kJitterOnPage = 0.05;
constexpr double kSmallestSize = 2;  // points
constexpr double kLargestSize = 1000;
constexpr size_t kMinTellingLength = 3;  // letters of a word whose width says something about the font
constexpr double kOverallWidthWeight = 0.3;

struct PlacedWord {
  Word* word;
  const TextBlock* block;
  bool sizeGiven;

  tagRECT Box() const { return block->Frame().FromPage(word->box); }
};

bool IsInstalled(std::string_view family) { return !family.empty() && font::FindFont(family, false, false) != nullptr; }

// In points; 0 when the word does not tell.
double SizeFromBox(const Word& word, const TextBlock& block) {
  const font::GlyphBoundingBox ink = TypesetInk(word, IsInstalled(word.fontName) ? word.fontName : kSerifFamily);
  const double ems = ink.top - ink.bottom;
  return ems < kMinTellingHeight ? 0 : Height(block.Frame().FromPage(word.box)) / ems / block.pixelsPerPoint;
}

// A lone capital at the start of a line, which reaches down beside most of the next line.
bool StartsWithDropCap(const Line& line, const Line& next, const TextBlock& block) {
  const Word& first = line.words.front();
  if (line.words.size() < 2 || first.text.size() != 1 || !ChrUIsUpper(first.text.front())) return false;
  const auto boxOf = [&block](const Word& word) { return block.Frame().FromPage(word.box); };
  const tagRECT capital = boxOf(first), beside = boxOf(line.words[1]), below = boxOf(next.words.front());
  const int middleBelow = (below.top + below.bottom) / 2;
  return Height(capital) > kOwnSizeRatio * Height(beside) && beside.bottom < middleBelow &&
         middleBelow < capital.bottom && (capital.left + capital.right) / 2 < below.left;
}

// Sources seldom mark them, and give them the size of their line.
void MarkDropCaps(const TextBlock& block) {
  for (size_t i = 0; i + 1 < block.lines.size(); ++i) {
    Word& first = block.lines[i].words.front();
    if ((first.FlagsAt(0) & LETTER::kDropCap) != 0) continue;
    if (!StartsWithDropCap(block.lines[i], block.lines[i + 1], block)) continue;
    first.fontFlags |= LETTER::kDropCap;
    first.pointSize = 0;
  }
}

void EstimateSizes(Line& line, const TextBlock& block) {
  std::vector<double> ownSizes;
  ownSizes.reserve(line.words.size());
  for (const Word& word : line.words)
    ownSizes.push_back(word.pointSize > 0 ? word.pointSize : SizeFromBox(word, block));
  std::vector<double> telling = ownSizes;
  std::erase(telling, 0.0);

  double lineSize = line.height / kLineHeightInEms / block.pixelsPerPoint;
  if (lineSize <= 0) {
    const int someHeight = Height(block.Frame().FromPage(line.words.front().box));
    lineSize = telling.empty() ? someHeight / kMinTellingHeight / block.pixelsPerPoint : Median(std::move(telling));
  }
  for (size_t i = 0; i < line.words.size(); ++i) {
    if (line.words[i].pointSize > 0) continue;
    const double size = ownSizes[i] > lineSize * kOwnSizeRatio ? ownSizes[i] : lineSize;
    line.words[i].pointSize = static_cast<float>(std::round(2 * std::clamp(size, kSmallestSize, kLargestSize)) / 2);
  }
}

// The size with the most letters takes over those near it, then the commonest of the rest, and so on. Bold text is
// kept apart, since a heading may be only a little larger than its text.
void SteadySizes(std::span<const PlacedWord> words, double jitter) {
  using Style = std::pair<bool, float>;
  const auto styleOf = [](const Word& word) { return Style((word.FlagsAt(0) & LETTER::kBold) != 0, word.pointSize); };
  // A zone has few styles: they are kept in flat lists, in their order.
  std::vector<std::pair<Style, size_t>> letterCounts;
  for (const PlacedWord& placed : words) {
    const Style style = styleOf(*placed.word);
    auto known = std::ranges::find(letterCounts, style, &std::pair<Style, size_t>::first);
    if (known == letterCounts.end()) known = letterCounts.insert(known, {style, 0});
    known->second += placed.word->text.size();
  }
  std::ranges::sort(letterCounts);

  std::vector<std::pair<Style, float>> steadied;
  while (!letterCounts.empty()) {
    const Style common =
        std::ranges::max_element(letterCounts, {}, [](const auto& entry) { return entry.second; })->first;
    std::erase_if(letterCounts, [&](const auto& entry) {
      const auto [bold, size] = entry.first;
      const bool isNear =
          bold == common.first && std::abs(size - common.second) <= jitter * std::max(size, common.second);
      if (isNear) steadied.emplace_back(entry.first, common.second);
      return isNear;
    });
  }
  std::ranges::sort(steadied);
  for (const PlacedWord& placed : words) {
    const Style style = styleOf(*placed.word);
    placed.word->pointSize = std::ranges::lower_bound(steadied, style, {}, &std::pair<Style, float>::first)->second;
  }
}

// How badly a family explains the widths of the words, given their stretches from its natural widths: mostly how they
// differ among each other, less so their scale.
double Misfit(std::vector<double> stretches) {
  if (stretches.empty()) return 0;
  const double typical = Median(stretches);
  for (double& stretch : stretches) stretch = std::abs(stretch - typical);
  return Median(std::move(stretches)) + kOverallWidthWeight * std::abs(typical);
}

std::string_view BestStandIn(std::span<const PlacedWord> words) {
  std::array<std::vector<double>, kStandInFamilies.size()> stretches;
  for (std::vector<double>& family : stretches) family.reserve(words.size());
  std::optional<StandInFaces> faces;  // found when the first telling word needs them
  for (const PlacedWord& placed : words) {
    if (placed.word->text.size() < kMinTellingLength) continue;
    if (!faces) faces.emplace();
    const StandInInks inks = TypesetStandInInks(*placed.word, *faces);
    for (size_t k = 0; k < inks.size(); ++k) {
      const double natural = (inks[k].right - inks[k].left) * placed.word->pointSize * placed.block->pixelsPerPoint;
      if (natural > 0) stretches[k].push_back(std::log(Width(placed.Box()) / natural));
    }
  }
  std::vector<double> misfits;
  for (std::vector<double>& family : stretches) misfits.push_back(Misfit(std::move(family)));
  return kStandInFamilies[std::ranges::min_element(misfits) - misfits.begin()];
}

}  // namespace

std::string_view SettleFonts(std::span<const TextBlock> blocks, bool exactSizes) {
  std::vector<PlacedWord> words;
  size_t zoneStart = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    MarkDropCaps(blocks[i]);
    for (Line& line : blocks[i].lines) {
      for (Word& word : line.words) words.push_back({&word, &blocks[i], word.pointSize > 0});
      EstimateSizes(line, blocks[i]);
    }
    if (i + 1 < blocks.size() && blocks[i + 1].zone == blocks[i].zone) continue;
    if (!exactSizes) SteadySizes(std::span(words).subspan(zoneStart), kJitterInZone);
    zoneStart = words.size();
  }
  if (!exactSizes) SteadySizes(words, kJitterOnPage);

  std::erase_if(words, [](const PlacedWord& placed) { return IsInstalled(placed.word->fontName); });
  const std::string_view standIn = BestStandIn(words);
  for (const PlacedWord& placed : words) placed.word->fontName = placed.sizeGiven ? standIn : "";
  return standIn;
}

}  // namespace ocr
