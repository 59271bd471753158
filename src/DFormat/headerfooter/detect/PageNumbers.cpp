#include "DFormat/headerfooter/detect/PageNumbers.h"

#include <cmath>

#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

constexpr int32_t kMaxPageNumber = 1'000'000;
constexpr int32_t kNumberSteps[] = {1, 2, -1, -2};

using NumberRange = std::pair<HFNumberSet::const_iterator, HFNumberSet::const_iterator>;

HFPageNumber NumberKey(int32_t value, bool fromHeader) {
  HFPageNumber key;
  key.value = value;
  key.fromHeader = fromHeader;
  return key;
}

// Empty unless the value occurs on that side. A footer's value brings along the same value in the header.
NumberRange CounterpartsOf(const HFNumberSet& numbers, int32_t value, bool fromHeader) {
  const auto [first, end] = numbers.equal_range(NumberKey(value, fromHeader));
  return {first, first == end ? end : numbers.upper_bound(NumberKey(value, true))};
}

bool AnyStandsAt(const NumberRange& numbers, tagPOINT position) {
  return std::any_of(numbers.first, numbers.second,
                     [&](const HFPageNumber& number) { return PositionsMatch(number.position, position); });
}

// Without a sign, so that numbers in the outer corners of facing pages agree.
int32_t DistanceFromCentre(const CPageInfo& page, const HFPageNumber& number) {
  return std::abs(page.m_idealpagesize.width / 2 - page.m_delta.x - number.position.x);
}

// Lower is better: how far the two are apart, times how badly their step fits the distance of their pages.
double PairScore(const CPageInfo& pageA, const HFPageNumber& a, const CPageInfo& pageB, const HFPageNumber& b) {
  const double ratio = std::abs(static_cast<double>(pageA.m_pageNumber - pageB.m_pageNumber) / (b.value - a.value));
  if (ratio == 0) return std::numeric_limits<double>::infinity();
  const double distance = std::abs(b.position.y + pageB.m_delta.y - pageA.m_delta.y - a.position.y) +
                          std::abs(DistanceFromCentre(pageB, b) - DistanceFromCentre(pageA, a));
  return distance * (ratio < 1 ? 1 / ratio : ratio);
}

struct NumberPair {
  double score = 0;
  const HFPageNumber* a = nullptr;
  const HFPageNumber* b = nullptr;
};

// A number that stands in the same place on both pages, such as a year, takes no part.
PerHFSide<std::optional<NumberPair>> BestPairs(const DF_HeaderFooter& a, const DF_HeaderFooter& b) {
  PerHFSide<std::optional<NumberPair>> best;
  for (const HFPageNumber& number : a.possibleNumbers) {
    const bool side = number.fromHeader;
    if (number.value > kMaxPageNumber) continue;
    if (AnyStandsAt(CounterpartsOf(b.possibleNumbers, number.value, side), number.position)) continue;
    for (const int32_t step : kNumberSteps) {
      const int32_t wanted = number.value + step;
      for (auto [other, end] = CounterpartsOf(b.possibleNumbers, wanted, side); other != end; ++other) {
        if (AnyStandsAt(a.possibleNumbers.equal_range(NumberKey(wanted, side)), other->position)) continue;
        const double score = PairScore(*a.pageInfo, number, *b.pageInfo, *other);
        if (!best[side] || score < best[side]->score) best[side] = NumberPair{score, &number, &*other};
      }
    }
  }
  return best;
}

void Confirm(DF_HeaderFooter& record, const HFPageNumber& number, const HFWitness& witness, TraceFormat fullText) {
  HFNumberSet& valid = record.validNumbers ? *record.validNumbers : record.validNumbers.emplace();
  if (valid.size() >= DF_MAXVALIDPAGENUMBERS) return kHFTrace.Line(1, fullText, DF_MAXVALIDPAGENUMBERS, record.pageId);
  const auto [first, end] = valid.equal_range(number);
  const auto known = std::find_if(first, end, [&](const HFPageNumber& other) { return other.start == number.start; });
  (known == end ? valid.insert(number) : known)->witnesses.push_back(witness);
}

void CheckAgainstNeighbour(CHeaderFooterConsolidation& consolidation, std::size_t index, std::size_t neighbourIndex) {
  DF_HeaderFooter& record = consolidation.m_records[index];
  DF_HeaderFooter& neighbour = consolidation.m_records[neighbourIndex];
  PreProcess(consolidation, neighbour);
  if (!FindValidPageNumbers(record, neighbour)) return;

  kHFTrace.Piece(2, "CheckPNum/page:   %.2d ", index);
  LogValidNumbers(" vNumber: ", record, false);
  if (neighbourIndex < index) {
    kHFTrace.Piece(2, "CheckPNum/phase: -%.2d ", index - neighbourIndex);
  } else {
    kHFTrace.Piece(2, "CheckPNum/phase: +%.2d ", neighbourIndex - index);
  }
  LogValidNumbers(" vNumber: ", neighbour, false);
}

void MaskNumbersIn(DFParaInfo& para, const HFNumberSet& numbers, HFNumberedTexts& savedTexts) {
  for (const HFPageNumber& number : numbers) {
    const int32_t first = std::max(number.start - para.range.low, 0);
    const int32_t end = std::min(number.end - para.range.low, static_cast<int32_t>(para.text.size()));
    if (first >= end) continue;
    savedTexts.try_emplace(para.Key(), para.text);
    std::fill(para.text.begin() + first, para.text.begin() + end, kMaskedDigit);
  }
}

}  // namespace

bool FindValidPageNumbers(DF_HeaderFooter& a, DF_HeaderFooter& b) {
  const PerHFSide<std::optional<NumberPair>> best = BestPairs(a, b);
  for (const bool isHeader : kHeaderThenFooter) {
    const std::optional<NumberPair>& pair = best[isHeader];
    if (!pair) continue;
    Confirm(a, *pair->a, {b.pageId, pair->b->value}, "MaxValid#1(DF_MAXVALIDPAGENUMBERS=%d) encountered: %s");
    Confirm(b, *pair->b, {a.pageId, pair->a->value}, "MaxValid#2(DF_MAXVALIDPAGENUMBERS=%d) encountered: %s");
  }
  return best[true] || best[false];
}

void MaskValidNumbers(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record) {
  record.possibleNumbers.clear();
  if (!record.validNumbers) return;
  for (const bool isHeader : kHeaderThenFooter) {
    for (DFParaInfo& para : record.GetCandidateStore(isHeader)) {
      MaskNumbersIn(para, *record.validNumbers, consolidation.m_numberedTexts);
    }
  }
}

void FindAndMaskPageNumbers(CHeaderFooterConsolidation& consolidation) {
  std::deque<DF_HeaderFooter>& records = consolidation.m_records;
  for (const std::size_t phase : kHFPhases) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!records[i].TakesPart()) {
        kHFTrace.Line(2, "FALSE DF_HeaderFooter before PreProcess %d", records[i].TraceNumber());
        continue;
      }
      PreProcess(consolidation, records[i]);
      if (i >= phase) CheckAgainstNeighbour(consolidation, i, i - phase);
      if (i + phase < records.size()) CheckAgainstNeighbour(consolidation, i, i + phase);
    }
  }
  for (DF_HeaderFooter& record : records) {
    if (record.preprocessed) MaskValidNumbers(consolidation, record);
  }
}

void RestoreMaskedTexts(const CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record) {
  if (!record.validNumbers) return;
  for (const bool isHeader : kHeaderThenFooter) {
    const DFParaInfoMap* chosen = record.FindHeaderFooterStore(isHeader);
    for (DFParaInfo& para : record.GetCandidateStore(isHeader)) {
      if (!consolidation.Unmask(para) || (chosen && chosen->Contains(para.Key()))) continue;
      std::erase_if(*record.validNumbers, [&](const HFPageNumber& number) { return number.LiesIn(para.range); });
    }
  }
}

void RemoveNumbersOutsideParas(DF_HeaderFooter& record, const DFParaInfoMap& paras, bool isHeader) {
  if (!record.validNumbers) return;
  std::erase_if(*record.validNumbers, [&](const HFPageNumber& number) {
    const auto holdsNumber = [&](const DFParaInfo& para) { return number.LiesIn(para.range); };
    if (number.fromHeader != isHeader || std::ranges::any_of(paras, holdsNumber)) return false;
    kHFTrace.Line(1, "Remove validNumber %d at pos=(%d,%d)", number.value, number.position.x, number.position.y);
    return true;
  });
}

void RemoveUnwitnessedNumbers(const CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record) {
  if (!record.validNumbers) return;
  std::erase_if(*record.validNumbers, [&](const HFPageNumber& number) {
    std::erase_if(number.witnesses, [&](const HFWitness& witness) {
      const DF_HeaderFooter* page = consolidation.FindRecord(witness.pageId);
      return !page || !page->validNumbers ||
             !page->validNumbers->contains(NumberKey(witness.number, number.fromHeader));
    });
    if (!number.witnesses.empty()) return false;
    kHFTrace.Line(1, "HAS NO ANY WITNESS - REMOVING PageId=%s => %d", record.pageId, number.value);
    return true;
  });
}
