#include "search/RECFT.h"

#include <algorithm>
#include <limits>
#include <string>

#include "dorvu/Store.h"
#include "search/RedactionFailures.h"
#include "search/TextRedactor.h"

namespace {

constexpr int32_t kLast = -1;  // as a page or a position
constexpr uint32_t kHighlightColor = 0x0000FFFF;

std::vector<std::u16string> CopyPatterns(const char16_t* const* patterns) {
  std::vector<std::u16string> copies;
  for (; patterns != nullptr && *patterns != nullptr && **patterns != 0; ++patterns) copies.emplace_back(*patterns);
  return copies;
}

bool IsHyphenOrDash(const _LS_LETTER& letter) {
  return std::u16string_view(u"-\u00AD\u2013\u2014").find(letter.charCode) != std::u16string_view::npos;
}

// Outside the text counts as a boundary.
bool IsWordBoundary(const CFindPageText& text, int32_t index) {
  return index < 0 || index >= text.Count() || IsWordBoundaryLetter(text.LetterAt(index).charCode);
}

_LS_CHARACTERFORMAT FormatOf(FindTextAction action, bool apply) {
  switch (action) {
    case FTA_Highlight:
      return {.set = L_CF_BACKGROUNDCOLOR, .backgroundColor = apply ? kHighlightColor : L_C_DefBackground};
    case FTA_StrikeThrough:
      return {.set = L_CF_STRIKETHROUGH, .strikeThrough = apply ? L_ST_SINGLE : L_ST_NONE};
    case FTA_MarkForRedaction:
      return {.set = L_CF_BACKGROUNDCOLOR, .backgroundColor = apply ? kRedactionMark : L_C_DefBackground};
  }
  return {};
}

LS_OBJID LogicalPageOf(LS_OBJID page) {
  LS_OBJID logicalPage;
  ThrowIfFailed(L_PGGetLogicalPage(page, &logicalPage));
  return logicalPage;
}

// The indices of a hit's letters in its page's text.
_LS_COUNTRANGE HitIndices(const _FoundText& found) {
  const int64_t low = int64_t{found.contextStart} + found.hitOffset;
  const int64_t high = low + found.hitLength;
  // A hit that begins before the page's first letter would reach into the letters before its paragraph. A length
  // below 0 covers nothing.
  if (low < 0 || high > std::numeric_limits<int32_t>::max()) throw RECERR::InvalidArgument;
  return {static_cast<int32_t>(low), static_cast<int32_t>(std::max(low, high))};
}

std::u16string TextOf(const CFindPageText& text) {
  std::u16string codes;
  for (int32_t index = 0; index < text.Count(); ++index) codes += text.LetterAt(index).charCode;
  return codes;
}

int32_t Growth(const std::u16string& before, const CFindPageText& after) {
  return after.Count() - static_cast<int32_t>(before.size());
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ClearFoundText(_FoundText& found) { found = {}; }

RECFT::RECFT(std::unique_ptr<DorvuPageList> pageList, const FindTextOpenArgs& args)
    : m_documentId(args.documentId),
      m_pageList(std::move(pageList)),
      m_options(args.options),
      m_contextSize(args.contextSize),
      m_pageIndex(args.pageIndex == kLast ? m_pageList->Count() - 1 : args.pageIndex),
      m_position(args.position),
      m_matchers(CopyPatterns(args.patterns), args.options) {
  m_matchers.ResetStates(m_states);
}

std::unique_ptr<RECFT> RECFT::Open(const FindTextOpenArgs& args) {
  if (args.contextSize > _FoundText::kMaxContext) return nullptr;
  LS_OBJID documentId = args.documentId;
  if (L_GetObjType(documentId) == L_OT_STORAGE) L_SGetLogicalDocument(args.documentId, &documentId);
  std::unique_ptr<DorvuDocument> document;
  if (L_GetObjType(documentId) != L_OT_LOGICALDOCUMENT || Failed(L_DDGetIDoc(documentId, &document))) return nullptr;

  std::unique_ptr<RECFT> search(new RECFT(document->PageList(), args));
  const std::unique_ptr<DorvuPage> page = search->m_pageList->PageAt(search->m_pageIndex);
  if (!page) return nullptr;
  int32_t count = 0;
  try {
    count = CFindPageText(page->Id()).Count();
  } catch (RECERR) {
    return nullptr;  // a store call that fails while opening fails the opening, where a search would throw
  }
  if (args.position == kLast) search->m_position = std::max(count - 1, 0);
  if (search->m_position < 0 || (count > 0 && search->m_position >= count)) return nullptr;
  return search;
}

LS_OBJID RECFT::PageAt(int32_t index) const {
  const std::unique_ptr<DorvuPage> page = m_pageList->PageAt(index);
  if (!page) throw RECERR::InvalidArgument;
  return page->Id();
}

bool RECFT::FindNext(_FoundText& found, bool thisPageOnly) {
  ClearFoundText(found);
  while (!m_exhausted && !SearchPage(found)) m_exhausted = thisPageOnly || !TurnPage();
  return !m_exhausted;
}

bool RECFT::TurnPage() {
  m_pageIndex += Direction();
  const std::unique_ptr<DorvuPage> page = m_pageList->PageAt(m_pageIndex);
  if (!page) return false;
  m_position = IsBackward() ? CFindPageText(page->Id()).Count() - 1 : 0;
  m_matchers.ResetStates(m_states);
  return true;
}

bool RECFT::SearchPage(_FoundText& found) {
  const std::unique_ptr<DorvuPage> page = m_pageList->PageAt(m_pageIndex);
  if (!page) return false;
  const CFindPageText text(page->Id());
  // Redaction may have shortened the page under a backward search, which must not start beyond its last letter.
  if (IsBackward()) m_position = std::min(m_position, text.Count() - 1);
  return Scan(text, Hyphens::Read, found) || Scan(text, Hyphens::Skip, found);
}

// Without a hit, the search stays where it was. Each pass starts from the states of the search, not from where the
// pass before left them at the page's end: a prefix that ends the page would otherwise join the page's first letters
// into a hit that begins before the page.
bool RECFT::Scan(const CFindPageText& text, Hyphens hyphens, _FoundText& found) {
  CApproxMatcherSet::States states = m_states;
  for (int32_t index = m_position; index >= 0 && index < text.Count(); index += Direction()) {
    const _LS_LETTER& letter = text.LetterAt(index);
    if (hyphens == Hyphens::Skip && IsHyphenOrDash(letter)) continue;
    const auto match = m_matchers.Feed(states, letter.charCode);
    const auto hit = match ? HitEndingAt(text, index, match->length, hyphens) : std::nullopt;
    if (!hit) continue;
    Report(text, *hit, match->approximate, found);
    m_position = index + Direction();
    m_states = std::move(states);
    return true;
  }
  return false;
}

// `last` is the letter that was fed last, so the hit's first one when searching backwards.
std::optional<_LS_COUNTRANGE> RECFT::HitEndingAt(const CFindPageText& text, int32_t last, int32_t length,
                                                 Hyphens hyphens) const {
  int32_t first = last + Direction();
  while (length > 0) {
    first -= Direction();
    // The page has shrunk under a match that was under way.
    if (first < 0 || first >= text.Count()) return std::nullopt;
    if (hyphens == Hyphens::Read || !IsHyphenOrDash(text.LetterAt(first))) --length;
  }
  const _LS_COUNTRANGE hit{std::min(first, last), std::max(first, last) + 1};
  const bool wholeWord = IsWordBoundary(text, hit.low - 1) && IsWordBoundary(text, hit.high);
  if ((m_options & FindWholeWord) != 0 && !wholeWord) return std::nullopt;
  return hit;
}

void RECFT::Report(const CFindPageText& text, _LS_COUNTRANGE hit, bool approximate, _FoundText& found) const {
  // A negative context starts after the hit's first letter; widened, so that no context size can overflow.
  const int64_t contextStart = std::max(int64_t{hit.low} - m_contextSize, int64_t{0});
  const int64_t contextEnd = std::min(int64_t{hit.high} + m_contextSize, int64_t{text.Count()});
  found.pageIndex = m_pageIndex;
  found.contextStart = ClampToInt32(contextStart);
  found.contextLength = ClampToInt32(contextEnd - contextStart);
  found.hitOffset = hit.low - found.contextStart;
  found.hitLength = hit.high - hit.low;
  found.approximate = approximate ? 1 : 0;
  for (int32_t i = 0; i < std::min(found.contextLength, _FoundText::kMaxContext); ++i) {
    const _LS_LETTER& letter = text.LetterAt(found.contextStart + i);
    found.text[i] = letter.charCode;
    found.rects[i] = letter.Rect();
  }
}

bool RECFT::ProcessFound(const _FoundText& found, FindTextAction action, bool apply) const {
  if (!HasPage(found.pageIndex)) return false;
  const LS_OBJID page = PageAt(found.pageIndex);
  const LS_OBJID logicalPage = LogicalPageOf(page);
  for (const _LS_COUNTRANGE range : CFindPageText(page).SplitIndexRange(HitIndices(found))) {
    if (Failed(L_LPGSetCharFormat(logicalPage, range, FormatOf(action, apply)))) return false;
  }
  return true;
}

bool RECFT::RedactFoundText(const _FoundText& found) {
  if (!HasPage(found.pageIndex)) return false;
  const LS_OBJID page = PageAt(found.pageIndex);
  const LS_OBJID logicalPage = LogicalPageOf(page);
  // A page that has not been formatted has no text to redact.
  if (!logicalPage) return true;
  const std::u16string textBefore = TextOf(CFindPageText(page));
  const _LS_COUNTRANGE hit = HitIndices(found);
  CTextRedactor redactor(logicalPage);
  redactor.InitFromRange(hit);
  try {
    redactor.Run();
  } catch (...) {
    // The text is replaced before the picture is blacked out. A search left where it stood would read the bars as
    // the letters that were there and step over the next hit, which would stay readable.
    const CFindPageText textAfter(page);
    if (TextOf(textAfter) != textBefore) FollowRedaction(found.pageIndex, hit, Growth(textBefore, textAfter));
    throw;
  }
  FollowRedaction(found.pageIndex, hit, Growth(textBefore, CFindPageText(page)));
  return true;
}

// Goes on with the letter that would have come next, or beside the bars when that one is gone.
void RECFT::FollowRedaction(int32_t pageIndex, _LS_COUNTRANGE hit, int32_t growth) {
  if (pageIndex != m_pageIndex) return;
  if (m_position >= hit.high) {
    m_position += growth;
  } else if (m_position >= hit.low) {
    m_position = IsBackward() ? hit.low - 1 : hit.high + growth;
  }
  m_matchers.ResetStates(m_states);
}

// A page that fails keeps the marked text of the others from nothing; the first failure is reported at the end.
void RECFT::ExecuteRedaction(int32_t pageIndex) const {
  const bool allPages = pageIndex < 0;
  RedactionFailures failures;
  for (int32_t index = std::max(pageIndex, 0); index < (allPages ? m_pageList->Count() : pageIndex + 1); ++index) {
    failures.Attempt([&] {
      const LS_OBJID logicalPage = LogicalPageOf(PageAt(index));
      if (allPages && !logicalPage) return;
      CTextRedactor redactor(logicalPage);
      redactor.InitFromMarks();
      redactor.Run();
    });
  }
  failures.ThrowFirst();
}
