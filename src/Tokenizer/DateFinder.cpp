/*
 * Finds dates by the separators inside them. SetDateFormats registers the separators of all
 * formats as patterns for the shared matching loop; when one is matched, DateAction goes back to
 * the start of the word before it and follows, cell by cell, each format whose first part ends in
 * that separator. A format that reaches its last part with a valid day and month yields a token,
 * and the longest ones are appended. The format list is used under the lock that Find and
 * SetDateFormats both take, because a search may reorder it.
 */
#include "Tokenizer/DateFinder.h"

#include <set>

#include "Tokenizer/DateNames.h"
#include "zontak/Characters.h"

namespace {

// One format on its way through the text.
struct DateCandidate {
  const DateFormat* format = nullptr;
  int32_t position = 0;  // it sits out the cells before this one
  std::size_t part = 0;
  std::u16string text;  // of the current part, in upper case
  DateFields fields;

  // Must not be called once the last part is complete, as `part` then lies behind the end of the
  // list. DateAction therefore erases such candidates at once.
  const DatePart& Part() const { return format->parts[part]; }
};

enum class PartStep { GoesOn, NextPart, Complete, Failed };

// The first cell of the word that ends before the separator.
int32_t StartOfDate(const TokenScan& scan, const MatchState& separator) {
  // Begins at the separator's first character: a separator of two characters whose last cell is 9
  // gives 9 + 1 - 2 = 8. The walk back stops at prevEnd, so a new date cannot overlap this
  // finder's previous one.
  int32_t start = separator.last + 1 - static_cast<int32_t>(separator.pattern.size());
  for (; start > scan.prevEnd; --start) {
    const TokenCell& before = scan.text[start - 1];
    if (before.IsBoundary() || !(before.IsIgnored() || ChrUIsAlNum(before.character))) break;
  }
  return start;
}

// Ignored cells are skipped until a visible one decides; a boundary or the end of the text also
// ends the word. A boundary just before `start` does not count, and that test also keeps the index
// from reaching -1 when the date starts at cell 0.
bool WordEndsAt(const TokenScan& scan, int32_t position, int32_t start) {
  for (int32_t i = position; i < scan.Count(); ++i) {
    if (i != start && scan.text[i - 1].IsBoundary()) break;
    if (!scan.text[i].IsIgnored()) return !ChrUIsAlNum(scan.text[i].character);
  }
  return true;
}

// Tests whether the current part ends at this cell, and if so reads the text gathered for it. With
// "12/25" and "M/d", the "/" at cell 2 ends the month; the candidate then waits until cell 3, so
// the separator does not get into the day's text.
PartStep StepDatePart(const TokenScan& scan, int32_t start, int32_t position, DateCandidate& candidate) {
  const DatePart& part = candidate.Part();
  const bool ends =
      part.literal.empty() ? WordEndsAt(scan, position, start) : scan.MatchLiteral(part.literal, position, start) >= 0;
  if (!ends) return PartStep::GoesOn;
  if (candidate.text.empty() || !ReadDatePart(part.kind, candidate.text, candidate.format->names, candidate.fields)) {
    return PartStep::Failed;
  }
  candidate.text.clear();
  candidate.position = position + static_cast<int32_t>(part.literal.size());
  return ++candidate.part == candidate.format->parts.size() ? PartStep::Complete : PartStep::NextPart;
}

bool AcceptDate(const TokenScan& scan, const DateCandidate& candidate, int32_t start, int32_t end, TokenList& longest) {
  if (!IsValidDate(candidate.fields)) return false;
  auto token = scan.NewToken<CDateToken>(start, end);
  static_cast<DateFields&>(*token) = candidate.fields;
  token->m_format = *candidate.format;
  // Readings of equal length are kept side by side: "01/02/03" gives one token as MM/dd/yy and
  // another as yy/MM/dd.
  KeepIfLongest(longest, std::move(token));
  return true;
}

}  // namespace

CDateFinder g_dateFinder;

CDateFinder::CDateFinder() : CWordsFinder(TokenRank::Date) { ResetFormats(); }

void CDateFinder::ResetFormats() {
  using enum DateFormatSet;
  std::vector<DateFormat> formats;
  for (const DateFormatSet set : {Numeric, Long, Times, Spreadsheet, MonthAndYear}) {
    AddBuiltInDateFormats(formats, set, &g_englishDateNames);
  }
  SetDateFormats(true, formats);
}

void CDateFinder::SetDateFormats(std::optional<bool> moveFirst, const std::optional<std::vector<DateFormat>>& formats) {
  const auto lock = LockFormats();
  if (moveFirst) m_moveMatchedFormatFirst = *moveFirst;
  if (formats) m_formats.Assign(*formats);

  // Many formats share a separator. The set leaves one pattern for each, so DateAction does not
  // run again for the same match.
  std::set<std::u16string> separators;
  for (const DateFormat& format : m_formats) {
    for (const DatePart& part : format.parts) {
      if (!part.literal.empty()) separators.insert(part.literal);
    }
  }
  m_patterns.clear();
  for (const std::u16string& separator : separators) {
    m_patterns.push_back({separator, std::bind_front(&CDateFinder::DateAction, this)});
  }
}

int32_t CDateFinder::DateAction(const TokenScan& scan, const MatchState& separator) {
  const int32_t start = StartOfDate(scan, separator);
  std::vector<DateCandidate> candidates;
  for (const DateFormat& format : m_formats) {
    // The whole literal has to agree: "MMMM d, yyyy" is opened by a space, but "MMMM, yyyy" by a
    // comma and a space together.
    if (!format.parts.empty() && format.parts.front().literal == separator.pattern)
      candidates.push_back({&format, start});
  }

  TokenList longest;
  int32_t position = start;
  while (position < scan.Count() && !candidates.empty()) {
    const TokenCell& cell = scan.upper[position];
    for (auto candidate = candidates.begin(); candidate != candidates.end();) {
      const PartStep step =
          candidate->position > position ? PartStep::NextPart : StepDatePart(scan, start, position, *candidate);
      if (step == PartStep::GoesOn && !cell.IsIgnored()) candidate->text += cell.character;
      if (step == PartStep::Complete && AcceptDate(scan, *candidate, start, position, longest) &&
          m_moveMatchedFormatFirst) {
        m_formats.MoveToFront(*candidate->format);
      }
      candidate =
          step == PartStep::Complete || step == PartStep::Failed ? candidates.erase(candidate) : std::next(candidate);
    }
    ++position;
    // Breaks after the step forward, so `position` is the cell behind the boundary, which is the
    // end that the loop below needs for its tokens.
    if (cell.IsBoundary()) break;
  }

  // The end of the text, or a boundary, ends a last part as well.
  for (DateCandidate& candidate : candidates) {
    if (candidate.Part().literal.empty() && StepDatePart(scan, start, position, candidate) == PartStep::Complete) {
      AcceptDate(scan, candidate, start, position, longest);
    }
  }
  // Gives 0 when no reading was valid, which lets other patterns matched at this cell have their
  // turn.
  return scan.Append(std::move(longest));
}

const CFinder& CDateToken::GetKind() const { return g_dateFinder; }

std::unique_ptr<CToken> CDateToken::Clone() const { return std::make_unique<CDateToken>(*this); }

bool CDateToken::PayloadLess(const CToken& other) const {
  const auto& date = static_cast<const CDateToken&>(other);
  // Compares only the date fields, and the flags come first among them. "12/31" has the flags 6
  // and sorts before "1/1/24" with 7, whatever the values.
  const auto order = DateFields::operator<=>(date);
  return std::is_neq(order) ? std::is_lt(order) : DateFormatLess()(m_format, date.m_format);
}

bool CDateToken::PayloadEquals(const CToken& other) const {
  const auto& date = static_cast<const CDateToken&>(other);
  return std::is_eq(DateFields::operator<=>(date)) && m_format == date.m_format;
}
