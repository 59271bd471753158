/*
 * Turns pattern matches in the text into CURLToken objects. The constructor pairs each pattern
 * with an action, which works out where the address begins and ends and either appends a token or
 * returns 0. Actions for a written scheme read forward from the match, while those for a lone dot,
 * an "@" or a drive colon first look at what stands before it. ParseUrlBody judges most addresses;
 * mail prefixes, plain news groups and drive paths are scanned here instead.
 */
#include "Tokenizer/UrlFinder.h"

#include "Tokenizer/UrlBodyParser.h"
#include "Tokenizer/UrlCharacters.h"
#include "zontak/Characters.h"

namespace {

using namespace url;

constexpr int kHostPrefixLength = 3;

int32_t AppendUrl(const TokenScan& scan, int32_t first, int32_t end, std::u16string_view scheme,
                  const std::u16string& body) {
  auto token = scan.NewToken<CURLToken>(first, end);
  token->m_url = std::u16string(scheme) + body;
  return scan.Append(std::move(token));
}

FinderAction SchemeAction(std::u16string_view scheme, PathScanner scanPath) {
  // The lambda copies the view, not the characters behind it, so `scheme` must refer to storage
  // that outlives the finder, as the string literals in the constructor do.
  return [=](const TokenScan& scan, const MatchState& match) {
    const std::optional<Body> body = ParseUrlBody(scan, match.last + 1, {.scanPath = scanPath});
    return body ? AppendUrl(scan, match.first, body->end, scheme, body->text) : 0;
  };
}

// "news://host/group" or "news:group"
FinderAction NewsAction(std::u16string_view scheme) {
  return [=](const TokenScan& scan, const MatchState& match) {
    int32_t start = match.last + 1;
    if (scan.CharAt(start) == u'/' && scan.CharAt(++start) == u'/') {
      const std::optional<Body> body = ParseUrlBody(scan, start + 1, {.scanPath = ScanNewsPath});
      return body ? AppendUrl(scan, match.first, body->end, scheme, u"//" + body->text) : 0;
    }
    const std::optional<Path> group = ScanNewsPath(scan, start);
    return group ? AppendUrl(scan, match.first, group->end, scheme, group->text) : 0;
  };
}

// Whatever follows "mailto:" or "e-mail:" is an address when it holds an "@". A space is tolerated before a dot.
int32_t MailPrefixAction(const TokenScan& scan, const MatchState& match) {
  const int32_t start = scan.CharAt(match.last + 1) == u' ' ? match.last + 2 : match.last + 1;
  bool atSeen = false;
  bool spacePending = false;
  bool empty = true;
  int32_t end = start;
  for (; end < scan.Count() && !scan.text[end].IsBoundary(); ++end) {
    if (scan.text[end].IsIgnored()) continue;
    const char16_t c = scan.text[end].character;
    // One space is held back until the next character shows whether the address goes on: "a@b
    // .com" continues, "a@b com" ends behind the "b". A second space in a row ends it as well.
    if (c == u' ' && !spacePending) {
      spacePending = true;
      continue;
    }
    atSeen |= c == u'@';
    if (!IsAlnumOrUrlChar(c) || (spacePending && c != u'.')) break;
    spacePending = empty = false;
  }
  if (!atSeen || empty) return 0;
  // The loop ran past the held space, which does not belong to the address.
  if (spacePending) --end;
  return AppendUrl(scan, match.first, end, u"mailto:", scan.TextOf(start, end));
}

// Only the text's very last word counts: anywhere else the address starts before the dot.
bool IsHostPrefixAt(const TokenScan& scan, int32_t start) {
  // Exactly three cells must remain, which also keeps `start` in range for the subspan below.
  if (scan.Count() - start != kHostPrefixLength) return false;
  std::u16string word;
  for (const TokenCell& cell : scan.upper.subspan(start)) {
    if (cell.IsBoundary() || cell.IsIgnored()) return false;
    word += cell.character;
  }
  return IsHostPrefix(word);
}

// The first cell of the address that goes on at `from`.
int32_t ScanAddressBack(const TokenScan& scan, int32_t from, bool mailMode) {
  // Walks back until a character that cannot belong to the address, but never before `prevEnd`.
  for (int32_t i = from; i >= scan.prevEnd; --i) {
    const TokenCell& cell = scan.text[i];
    const char16_t c = cell.character;
    if (c == u'.' && i < from && scan.CharAt(i + 1) == u'.') return i + 2;
    if (mailMode && c == u' ' && cell.Has(TokenCell::kUnderlined)) continue;
    if (!IsAlnumOrUnreservedColon(c) || c == u'(' || c == u')' || c == u',') return i + 1;
  }
  return scan.prevEnd;
}

// The order decides: a body with both a password and user info becomes ftp, not mailto.
std::u16string_view GuessScheme(const Body& body) {
  if (body.hasPassword) return u"ftp://";
  if (body.hasUserInfo) return u"mailto:";
  if (body.text.find(u"ftp.") != std::u16string::npos) return u"ftp://";
  if (body.text.find(u"gopher") != std::u16string::npos) return u"gopher://";
  return u"http://";
}

// A host or mail address without a scheme, found from one of its dots or its "@".
int32_t BareAddressAction(const TokenScan& scan, const MatchState& match) {
  BodyRules rules{.needsTopLevelDomain = true};
  int32_t start = scan.CharAt(match.first + 1) == u' ' ? match.first + 2 : match.first + 1;
  if (!IsHostPrefixAt(scan, start)) {
    if (match.first == 0) return 0;
    rules.mailMode = match.pattern == u"@";
    start = ScanAddressBack(scan, match.first - 1, rules.mailMode);
  }
  const std::optional<Body> body = ParseUrlBody(scan, start, rules);
  return body ? AppendUrl(scan, start, body->end, GuessScheme(*body), body->text) : 0;
}

// "c:\folder\file"
int32_t DrivePathAction(const TokenScan& scan, const MatchState& match) {
  const int32_t drive = match.first - 1;
  if (drive < scan.prevEnd || !ChrUIsAlpha(scan.CharAt(drive))) return 0;
  constexpr std::u16string_view kAllowedBefore = u" (\"',";
  // The letter must stand alone, or the end of a longer word would pass for a drive, as in
  // "abc:\x".
  if (drive > scan.prevEnd && kAllowedBefore.find(scan.CharAt(drive - 1)) == std::u16string_view::npos) return 0;

  const char16_t separator = scan.CharAt(match.first + 1);
  int32_t end = match.first + 2;
  for (; end < scan.Count(); ++end) {
    const char16_t c = scan.CharAt(end);
    if (c == separator) continue;
    // The first separator fixes the style, and the other kind rejects the whole path: "c:\a/b"
    // gives no token.
    if (IsSlashChar(c)) return 0;
    if (!IsAlnumOrSafe(c) && c != u'#') break;
  }
  return AppendUrl(scan, drive, end, u"", scan.TextOf(drive, end));
}

}  // namespace

const CURLFinder g_urlFinder;

CURLFinder::CURLFinder() : CWordsFinder(TokenRank::Url) {
  // The news patterns lack the slashes because NewsAction looks for them itself. The four mail
  // prefixes share one action, so all of them yield "mailto:".
  m_patterns = {
      {u"HTTP://", SchemeAction(u"http://", ScanWebPath)},
      {u"HTTPS://", SchemeAction(u"https://", ScanWebPath)},
      {u"FTP://", SchemeAction(u"ftp://", ScanWebPath)},
      {u"FTPS://", SchemeAction(u"ftps://", ScanWebPath)},
      {u"FILE://", SchemeAction(u"file://", ScanWebPath)},
      {u"PROSPERO://", SchemeAction(u"prospero://", ScanWebPath)},
      {u"\\\\", SchemeAction(u"\\\\", ScanUncPath)},
      {u"GOPHER://", SchemeAction(u"gopher://", ScanNewsPath)},
      {u"MAILTO:", MailPrefixAction},
      {u"E-MAIL:", MailPrefixAction},
      {u"EMAIL:", MailPrefixAction},
      {u"MAIL:", MailPrefixAction},
      {u"SNEWS:", NewsAction(u"snews:")},
      {u"NEWS:", NewsAction(u"news:")},
      {u"@", BareAddressAction},
      {u".", BareAddressAction},
      {u"NNTP://", SchemeAction(u"nntp://", ScanNntpPath)},
      {u"TELNET://", SchemeAction(u"telnet://", CheckTelnetPath)},
      {u"WAIS://", SchemeAction(u"wais://", ScanWaisPath)},
      {u":\\", DrivePathAction},
      {u":/", DrivePathAction},
  };
}

const CFinder& CURLToken::GetKind() const { return g_urlFinder; }

std::unique_ptr<CToken> CURLToken::Clone() const { return std::make_unique<CURLToken>(*this); }

// The cast is unchecked, here and in PayloadEquals: `other` must already be known to be a
// CURLToken.
bool CURLToken::PayloadLess(const CToken& other) const { return m_url < static_cast<const CURLToken&>(other).m_url; }

bool CURLToken::PayloadEquals(const CToken& other) const { return m_url == static_cast<const CURLToken&>(other).m_url; }
