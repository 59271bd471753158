/*
 * Reads the path of a URL cell by cell. ScanPath owns the loop, the collected text and its end,
 * while most scanners merely supply a judge, a lambda that gives a verdict on one character and
 * keeps the state of its scheme in captured variables. Ignored cells never reach the judge, and a
 * boundary cell ends the path.
 */
#include "Tokenizer/UrlPathScanners.h"

#include <utility>

#include "Tokenizer/UrlCharacters.h"

namespace url {
namespace {

enum class Verdict {
  Accept,
  Hold,  // a separator: copied only when another character is accepted behind it
  Skip,
  Stop,
};

enum class FullStop { Keep, Drop };

// Offers the cells from `start` on to `judge`, which keeps the scheme's own state.
template <class Judge>
std::optional<Path> ScanPath(const TokenScan& scan, int32_t start, FullStop fullStop, Judge judge) {
  Path path;
  // Remembers the end before the last accepted cell, so that a dropped full stop can be undone.
  // Subtracting one would not do, since ignored or skipped cells may lie between.
  int32_t endBeforeLast = 0;
  char16_t held = 0;
  for (int32_t i = start; i < scan.Count() && !scan.text[i].IsBoundary(); ++i) {
    if (scan.text[i].IsIgnored()) continue;
    const char16_t c = scan.text[i].character;
    const Verdict verdict = judge(c);
    if (verdict == Verdict::Hold) held = c;
    if (verdict == Verdict::Accept) {
      // A held separator is written only now, and holding does not move `path.end`. "group/"
      // followed by a space thus yields "group", with the slash outside the path.
      if (held != 0) path.text += std::exchange(held, u'\0');
      path.text += c;
      endBeforeLast = std::exchange(path.end, i + 1);
    }
    if (verdict == Verdict::Stop) {
      if (fullStop == FullStop::Drop && path.text.ends_with(u'.')) {
        path.text.pop_back();
        path.end = endBeforeLast;
      }
      break;
    }
  }
  if (path.text.empty()) return std::nullopt;
  return path;
}

Verdict AcceptIf(bool acceptable) { return acceptable ? Verdict::Accept : Verdict::Stop; }

}  // namespace

std::optional<Path> ScanWebPath(const TokenScan& scan, int32_t start) {
  enum class Mode { AfterSeparator, InPath, AfterSpace } mode = Mode::AfterSeparator;
  return ScanPath(scan, start, FullStop::Drop, [&mode](char16_t c) {
    // Presets the usual next mode, so the branches below set only the exceptions. A space inside a
    // name is dropped if a slash follows: "a /b" reads as "a/b", but "a b" ends at "a".
    const Mode before = std::exchange(mode, Mode::InPath);
    if (before == Mode::AfterSpace) return AcceptIf(IsSlashChar(c));
    if (before == Mode::InPath && IsSlashChar(c)) mode = Mode::AfterSeparator;
    if (before == Mode::InPath && c == u' ') {
      mode = Mode::AfterSpace;
      return Verdict::Skip;
    }
    return AcceptIf(IsAlnumOrUrlChar(c));
  });
}

std::optional<Path> ScanUncPath(const TokenScan& scan, int32_t start) {
  // Starts as true so that the first name, like each later one, cannot begin with a separator.
  bool afterSeparator = true;
  return ScanPath(scan, start, FullStop::Drop, [&afterSeparator](char16_t c) {
    const bool startsName = std::exchange(afterSeparator, IsSlashChar(c));
    return AcceptIf(startsName ? IsAlnumOrQueryChar(c) : IsAlnumOrUrlChar(c));
  });
}

std::optional<Path> ScanNewsPath(const TokenScan& scan, int32_t start) {
  return ScanPath(scan, start, FullStop::Keep, [](char16_t c) { return AcceptIf(IsAlnumOrUrlChar(c)); });
}

// A telnet URL may end with a separator but has no path.
std::optional<Path> CheckTelnetPath(const TokenScan& scan, int32_t start) {
  if (IsAlnumOrUrlChar(scan.CharAt(start))) return std::nullopt;
  // The one scanner that succeeds with empty text.
  return Path{.end = start};
}

// group[/article number]
std::optional<Path> ScanNntpPath(const TokenScan& scan, int32_t start) {
  bool inArticleNumber = false;
  return ScanPath(scan, start, FullStop::Keep, [&inArticleNumber](char16_t c) {
    // Only digits may follow the slash: "group/12" is taken whole, "group/x" ends at "group".
    if (!IsSlashChar(c)) return AcceptIf(inArticleNumber ? IsDigitChar(c) : IsAlnumOrSafe(c));
    inArticleNumber = true;
    return Verdict::Hold;
  });
}

// database[?search] or database/type/path
std::optional<Path> ScanWaisPath(const TokenScan& scan, int32_t start) {
  enum class Field { Database, Type, Last } field = Field::Database;
  return ScanPath(scan, start, FullStop::Keep, [&field](char16_t c) {
    // Two slashes at most: "a/b/c/d" ends at "a/b/c". A "?" leads straight to the last field, so
    // "db?x/y" ends at "db?x".
    if (field != Field::Last && IsSlashChar(c)) {
      field = field == Field::Database ? Field::Type : Field::Last;
      return Verdict::Hold;
    }
    if (field == Field::Database && c == u'?') {
      field = Field::Last;
      return Verdict::Hold;
    }
    return AcceptIf(IsAlnumOrUnreserved(c));
  });
}

}  // namespace url
