#include "DFormat/core/DFCrossref.h"

#include <set>

#include "DFormat/tokenizer/Tokenizer.h"
#include "DFormat/tokenizer/UrlFinder.h"
#include "Util/DFTrace.h"

namespace {

constexpr uint32_t kEndOfPage = 0x20;
constexpr uint32_t kBoundaryMakeUp = L_MU_SOFTBREAK | L_MU_ENDOFPARA | L_MU_ENDOFWORD | L_MU_ENDOFZONE | kEndOfPage;

TokenCell CellOf(const _LS_LETTER& letter) {
  const bool endsLine = letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK);
  TokenCell cell{letter.charCode};
  if (letter.charCode == u'\t' || (letter.makeUp & kBoundaryMakeUp)) cell.flags |= TokenCell::kBoundary;
  if (endsLine) cell.flags |= TokenCell::kLineEnd;
  if (endsLine && letter.charCode < u' ') cell.flags |= TokenCell::kIgnored;
  if (letter.suspectLevel != 0) cell.flags |= TokenCell::kSuspect;
  return cell;
}

}  // namespace

RECERR FindCrossRefs(std::span<const _LS_LETTER> letters, std::span<const _LS_COUNTRANGE> known,
                     std::vector<FoundCrossRef>& found, int32_t start) {
  constexpr DFFailureTexts kFailures{"DocFdformatter Dorvu Error !!!", kDocFormatterFailures.internal,
                                     kDocFormatterFailures.other};
  return DFReporter("DFormat/DFCrossref").Guard(kFailures, [&] {
    std::vector<TokenCell> cells;
    for (size_t index = start; index < letters.size(); ++index) cells.push_back(CellOf(letters[index]));
    const CURLToken prototype;
    TokenList tokens;
    Tokenize(cells, {&prototype}, tokens);

    std::set<_LS_COUNTRANGE> seen(known.begin(), known.end());
    for (const auto& token : tokens) {
      const _LS_COUNTRANGE range{token->first + start, token->end + start};
      if (!seen.insert(range).second) continue;
      const auto* url = dynamic_cast<const CURLToken*>(token.get());
      found.push_back({range, url ? url->m_url : u"", L_NULL_ID});
    }
  });
}

void FormatCrossref(CDocFormatter&) { const DFTrace trace(kDFFormatterSource, "CDocFormatter::FormatCrossref"); }
