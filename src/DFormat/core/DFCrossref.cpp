#include "DFormat/core/DFCrossref.h"

#include <set>

#include "Tokenizer/LetterCell.h"
#include "Tokenizer/Tokenizer.h"
#include "Tokenizer/UrlFinder.h"
#include "Util/DFTrace.h"

RECERR FindCrossRefs(std::span<const _LS_LETTER> letters, std::span<const _LS_COUNTRANGE> known,
                     std::vector<FoundCrossRef>& found, int32_t start) {
  constexpr DFFailureTexts kFailures{"DocFdformatter Dorvu Error !!!", kDocFormatterFailures.internal,
                                     kDocFormatterFailures.other};
  return DFReporter("DFormat/DFCrossref").Guard(kFailures, [&] {
    std::vector<TokenCell> cells;
    for (size_t index = start; index < letters.size(); ++index) cells.push_back(TokenCellOf(letters[index]));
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
