/*
 * Runs one search loop over a storage and lets each caller decide what happens to a hit: one
 * describes it as a line of text, the other marks it for redaction. Failures of the library come
 * out as `CommandError`.
 */
#include "Search.h"

#include <algorithm>
#include <functional>

#include "CommandError.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "morvat/FindText.h"
#include "store/StorePage.h"

namespace {

constexpr int kContextLetters = 30;

void ForEachHit(LS_OBJID storage, const std::vector<std::string>& texts,
                const std::function<void(RECFT*, const _FoundText&)>& visit) {
  std::vector<std::u16string> wideTexts;
  for (const std::string& text : texts) {
    if (text.empty()) throw CommandError("a text to search for is empty");
    wideTexts.push_back(Utf8toUtf16(text));
  }
  // Tested after the texts, so an empty text is refused even when there are no pages.
  if (from_store::Pages(storage).empty()) return;
  std::vector<const char16_t*> patterns;
  // The pointers are taken once `wideTexts` is complete, since its growth could move the strings.
  for (const std::u16string& text : wideTexts) patterns.push_back(text.c_str());
  patterns.push_back(nullptr);

  RECFT* search = nullptr;
  _FoundText hit;
  RECERR result = DFFindTextFirst(storage, 0, 0, patterns.data(), 0, kContextLetters, &search, &hit, false);
  // Closes the search also when `visit` throws. A null search is not closed.
  const std::unique_ptr<RECFT, decltype(&DFFindTextClose)> closer(search, DFFindTextClose);
  for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, false)) visit(search, hit);
  // Any result but Ok ends the loop, and only a failure is an error.
  if (Failed(result)) throw CommandError("the search failed", result);
}

void CheckRedaction(RECERR result) {
  if (Failed(result)) throw CommandError("the redaction failed", result);
}

}  // namespace

std::string DescribeHits(LS_OBJID storage, const std::vector<std::string>& texts) {
  std::string lines;
  ForEachHit(storage, texts, [&](RECFT*, const _FoundText& hit) {
    std::u16string context = hit.text;
    // Control characters become spaces, so that a hit stays on one line.
    std::ranges::replace_if(
        context, [](char16_t c) { return c < u' '; }, u' ');
    lines +=
        StrFormat("page %d, position %d: %s\n", hit.pageIndex + 1, hit.contextStart + hit.hitOffset, Utf8Str(context));
  });
  return lines;
}

int RedactAll(LS_OBJID storage, const std::vector<std::string>& texts) {
  int count = 0;
  // Hits may overlap, so all are marked before any is redacted. Those with a hyphen in them show only once the plain
  // ones are gone.
  for (int round = 0; round < 2; ++round) {
    const int countBefore = count;
    ForEachHit(storage, texts, [&](RECFT* search, const _FoundText& hit) {
      CheckRedaction(DFProcessText(search, &hit, FTA_MarkForRedaction, true));
      ++count;
    });
    // Three hits and then one give 4. A round without hits has nothing to redact and ends the
    // work.
    if (count == countBefore) break;
    CheckRedaction(DFExecuteRedaction(storage, -1));
  }
  return count;
}
