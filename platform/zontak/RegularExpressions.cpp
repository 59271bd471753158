/*
 * Offers ICU's regular expressions behind an opaque handle. RE_NewPattern fixes the thread's
 * current options in the pattern it compiles, so a later RE_SetOptions leaves that pattern alone.
 * RE_Match makes a matcher of its own for each call.
 */
#include "zontak/RegularExpressions.h"

#include <unicode/regex.h>

#include <utility>

struct RE_PATTERN {
  std::unique_ptr<icu::RegexPattern> compiled;
};

namespace {

constexpr int32_t kMaxMatchSteps = 1000;  // in ICU's units: a fraction of a second

thread_local uint32_t t_options = RE_CASE_SENSITIVE;

icu::UnicodeString ToIcu(std::u16string_view text) { return {text.data(), static_cast<int32_t>(text.size())}; }

}  // namespace

uint32_t RE_SetOptions(uint32_t options) { return std::exchange(t_options, options); }

RE_PATTERN* RE_NewPattern(std::u16string_view expression) {
  UErrorCode status = U_ZERO_ERROR;
  const uint32_t flags = (t_options & RE_IGNORE_CASE) != 0 ? UREGEX_CASE_INSENSITIVE : 0;
  std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(ToIcu(expression), flags, status));
  return U_SUCCESS(status) ? new RE_PATTERN{std::move(compiled)} : nullptr;
}

void RE_DeletePattern(RE_PATTERN* pattern) { delete pattern; }

RE_RESULT RE_Match(const RE_PATTERN* pattern, std::u16string_view text) {
  if (pattern == nullptr) return RE_RESULT::BadPattern;
  UErrorCode status = U_ZERO_ERROR;
  // Needs a name and must outlive the matcher, which refers to the text instead of copying it.
  const icu::UnicodeString input = ToIcu(text);
  const std::unique_ptr<icu::RegexMatcher> matcher(pattern->compiled->matcher(input, status));
  if (U_FAILURE(status)) return RE_RESULT::Failed;
  matcher->setTimeLimit(kMaxMatchSteps, status);
  const bool found = matcher->find(status);
  // Running out of time also sets the status, so such a search counts as Failed, not as NoMatch.
  if (U_FAILURE(status)) return RE_RESULT::Failed;
  return found ? RE_RESULT::Match : RE_RESULT::NoMatch;
}
