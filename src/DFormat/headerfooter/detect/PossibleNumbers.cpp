// Finds the runs of digits in a page's candidates, and where they stand.
#include <cstdlib>

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "DFormat/headerfooter/detect/SplitParas.h"
#include "Tokenizer/DateFinder.h"
#include "Tokenizer/Tokenizer.h"
#include "Tokenizer/UrlFinder.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kMaxNumberShift = 165;  // twips
constexpr int32_t kNotReached = -1;

// Appends the paragraph's URLs and dates, with ranges in the page's letters, and says which characters they cover.
std::vector<bool> TokenizeParaText(const DFParaInfo& para, TokenList& tokens) {
  std::vector<TokenCell> cells;
  for (const char16_t c : para.text) {
    cells.push_back({c});
    if (c == u'\n') cells.back().flags = TokenCell::kLineEnd | TokenCell::kIgnored;
  }
  const CURLToken url;
  const CDateToken date;
  TokenList found;
  Tokenize(cells, {&url, &date}, found);

  std::vector<bool> covered(cells.size());
  for (std::unique_ptr<CToken>& token : found) {
    std::fill(covered.begin() + token->first, covered.begin() + token->end, true);
    token->first += para.range.low;
    token->end += para.range.low;
    tokens.push_back(std::move(token));
  }
  return covered;
}

// A run too long for 32 bits stays too big to be a page number: wrapping would read 4294967297 as page 1.
int32_t SaturatedValue(std::u16string_view digits) {
  int64_t value = 0;
  for (const char16_t digit : digits) value = std::min<int64_t>(value * 10 + (digit - u'0'), INT32_MAX);
  return static_cast<int32_t>(value);
}

void CollectPossibleNumbers(DF_HeaderFooter& record, const DFParaInfo& para, bool isHeader) {
  const std::vector<bool> inToken = TokenizeParaText(para, record.tokens);
  const std::u16string_view text = para.text;
  for (std::size_t first = 0; first < text.size();) {
    std::size_t end = first;
    while (end < text.size() && ChrUIsDigit(text[end]) && !inToken[end]) ++end;
    if (end > first) {
      HFPageNumber number;
      number.value = SaturatedValue(text.substr(first, end - first));
      number.start = para.range.low + static_cast<int32_t>(first);
      number.end = para.range.low + static_cast<int32_t>(end);
      number.fromHeader = isHeader;
      number.position = GetTextLineRange(para, number.start, number.end);
      kHFTrace.Piece(1, "Possible pgNum: %s[%d] => %d | ", para.id, number.end, number.value);
      record.possibleNumbers.insert(std::move(number));
    }
    first = end + 1;
  }
}

void TraceCandidates(const char* title, const DF_HeaderFooter& record, bool isHeader) {
  if (!kHFTrace.IsOn(1)) return;
  kHFTrace.Piece(1, title, record.pageId);
  LogParaSet("", &record.GetCandidateStore(isHeader), true);
}

}  // namespace

bool PositionsMatch(tagPOINT a, tagPOINT b) {
  return std::abs(a.x - b.x) <= kMaxNumberShift && std::abs(a.y - b.y) <= kMaxNumberShift;
}

// The letters are taken to be spread evenly from the last line break or tab before them to the right edge.
tagPOINT GetTextLineRange(const DFParaInfo& para, int32_t from, int32_t to) {
  const int32_t first = std::max(from, 0);
  const int32_t last = to < para.range.high ? to : para.range.high - 1;
  const int32_t textEnd = std::min(para.range.high, para.range.low + static_cast<int32_t>(para.text.size()));

  int32_t lineBreaks = 0;
  int32_t separator = para.range.low;
  int32_t separatorX = para.physicalRect.left;
  auto nextTab = para.tabs.begin();
  int32_t start = kNotReached;
  int32_t startX = kNotReached;
  int32_t end = para.range.high;
  for (int32_t position = para.range.low; position < textEnd; ++position) {
    if (position == first) {
      start = separator;
      startX = separatorX;
    }
    const char16_t c = para.text[position - para.range.low];
    if (c == u'\r' || c == u'\n') {
      ++lineBreaks;
    } else if (c != u'\t') {
      continue;
    } else if (nextTab != para.tabs.end()) {
      separatorX = (nextTab++)->position;
    }
    if (position >= last) {
      end = position;
      break;
    }
    separator = position;
  }

  const int64_t middle = (first + last) / 2;
  const int64_t offset = end == start ? 0 : (middle - start) * (para.physicalRect.right - startX) / (end - start);
  return {startX + static_cast<int32_t>(offset), para.physicalRect.top + lineBreaks * para.lineHeight};
}

void PreProcess(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record) {
  if (std::exchange(record.preprocessed, true)) return;
  TraceCandidates("%s PP m_headerstore: ", record, true);
  TraceCandidates("%s PP m_footerstore: ", record, false);
  for (const bool isHeader : kHeaderThenFooter) SplitParas(consolidation, record.GetCandidateStore(isHeader));
  for (const bool isHeader : kHeaderThenFooter) {
    for (const DFParaInfo& para : record.GetCandidateStore(isHeader)) CollectPossibleNumbers(record, para, isHeader);
  }
  kHFTrace.Line(1, "");
}
