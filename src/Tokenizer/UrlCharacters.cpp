/*
 * Classifies single characters and whole words for the code that recognises URLs. Several
 * character tests build on one another, each admitting what a narrower one admits plus a few more,
 * so a character added to a narrow set enters the wider ones too. The word tests compare exactly
 * with tables in upper case and fold nothing themselves, so the caller has to pass upper-case
 * words. Nothing here keeps state.
 */
#include "Tokenizer/UrlCharacters.h"

#include <algorithm>
#include <span>

#include "zontak/Characters.h"

namespace url {
namespace {

using Word = std::u16string_view;

// Must stay in ascending order, because IsTopLevelDomain searches it by halving. A shorter word
// sorts before a longer one that begins with it, so CO stands before COM. An entry in the wrong
// place fails the assertion below at compile time.
constexpr Word kTopLevelDomains[] = {
    u"AD", u"AE", u"AF", u"AG", u"AI",  u"AL", u"AM", u"AN", u"AO", u"AQ",  u"AR",  u"AS", u"AT",  u"AU", u"AW",  u"AZ",
    u"BA", u"BB", u"BD", u"BE", u"BF",  u"BG", u"BH", u"BI", u"BJ", u"BM",  u"BN",  u"BO", u"BR",  u"BS", u"BT",  u"BV",
    u"BW", u"BY", u"BZ", u"CA", u"CC",  u"CF", u"CG", u"CH", u"CI", u"CK",  u"CL",  u"CM", u"CN",  u"CO", u"COM", u"CR",
    u"CU", u"CV", u"CX", u"CY", u"CZ",  u"DE", u"DJ", u"DK", u"DM", u"DO",  u"DZ",  u"EC", u"EDU", u"EE", u"EG",  u"EH",
    u"ER", u"ES", u"ET", u"EU", u"FI",  u"FJ", u"FK", u"FM", u"FO", u"FR",  u"FX",  u"GA", u"GD",  u"GE", u"GF",  u"GH",
    u"GI", u"GL", u"GM", u"GN", u"GOV", u"GP", u"GQ", u"GR", u"GS", u"GT",  u"GU",  u"GW", u"GY",  u"HK", u"HM",  u"HN",
    u"HR", u"HT", u"HU", u"ID", u"IE",  u"IL", u"IN", u"IO", u"IQ", u"IR",  u"IS",  u"IT", u"JM",  u"JO", u"JP",  u"KE",
    u"KG", u"KH", u"KI", u"KM", u"KN",  u"KP", u"KR", u"KW", u"KY", u"KZ",  u"LA",  u"LB", u"LC",  u"LI", u"LK",  u"LR",
    u"LS", u"LT", u"LU", u"LV", u"LY",  u"MA", u"MC", u"MD", u"MG", u"MH",  u"MIL", u"MK", u"ML",  u"MM", u"MN",  u"MO",
    u"MP", u"MQ", u"MR", u"MS", u"MT",  u"MU", u"MV", u"MW", u"MX", u"MY",  u"MZ",  u"NA", u"NC",  u"NE", u"NET", u"NF",
    u"NG", u"NI", u"NL", u"NO", u"NP",  u"NR", u"NU", u"NZ", u"OM", u"ORG", u"PA",  u"PE", u"PF",  u"PG", u"PH",  u"PK",
    u"PL", u"PM", u"PN", u"PR", u"PT",  u"PW", u"PY", u"QA", u"RE", u"RO",  u"RU",  u"RW", u"SA",  u"SB", u"SC",  u"SD",
    u"SE", u"SG", u"SH", u"SI", u"SJ",  u"SK", u"SL", u"SM", u"SN", u"SO",  u"SR",  u"ST", u"SV",  u"SY", u"SZ",  u"TC",
    u"TD", u"TF", u"TG", u"TH", u"TJ",  u"TK", u"TM", u"TN", u"TO", u"TP",  u"TR",  u"TT", u"TV",  u"TW", u"TZ",  u"UA",
    u"UG", u"UK", u"UM", u"US", u"UY",  u"UZ", u"VA", u"VC", u"VE", u"VG",  u"VI",  u"VN", u"VU",  u"WF", u"WS",  u"YE",
    u"YT", u"YU", u"ZA", u"ZM", u"ZR",  u"ZW"};
static_assert(std::ranges::is_sorted(kTopLevelDomains));

// Searched from front to back by IsListed, so the order is free here.
constexpr Word kAmbiguousDomains[] = {u"AS", u"AT", u"AM", u"DE", u"BY", u"DO", u"IS",
                                      u"IT", u"IN", u"TO", u"NO", u"US", u"EE"};
constexpr Word kHostPrefixes[] = {u"WWW", u"FTP"};
constexpr Word kProtocolNames[] = {u"HTTP", u"HTTPS", u"FTP",  u"FTPS",   u"NNTP", u"NEWS", u"SNEWS", u"GOPHER",
                                   u"POP3", u"SMTP",  u"IMAP", u"TELNET", u"VNC",  u"ICQ",  u"PCNFS"};

// The first value too large for a port: 65535 passes, 65536 does not.
constexpr int kPortLimit = 0x10000;

bool IsOneOf(char16_t c, Word characters) { return characters.find(c) != Word::npos; }

bool IsListed(Word word, std::span<const Word> words) { return std::ranges::find(words, word) != words.end(); }

bool IsPortNumber(Word word) {
  int port = 0;
  for (const char16_t c : word) {
    if (c < u'0' || c > u'9') return false;
    port = port * 10 + (c - u'0');
    // Testing after each digit also keeps `port` from overflowing on a long run of digits: it is
    // below 65536 before each step, so it never exceeds 655359. An empty word passes, since no
    // digit fails.
    if (port >= kPortLimit) return false;
  }
  return true;
}

}  // namespace

bool IsAlnumOrDash(char16_t c) { return ChrUIsAlNum(c) || c == u'-'; }
bool IsAlnumOrSafe(char16_t c) { return ChrUIsAlNum(c) || IsOneOf(c, u"-_.+"); }
bool IsAlnumOrUnreserved(char16_t c) { return IsAlnumOrSafe(c) || IsOneOf(c, u"$!*'(),"); }
bool IsAlnumOrQueryChar(char16_t c) { return IsAlnumOrUnreserved(c) || IsOneOf(c, u"%?&=@;:~"); }
bool IsAlnumOrUrlChar(char16_t c) { return IsAlnumOrQueryChar(c) || IsOneOf(c, u"/\\#[]"); }
bool IsAlnumOrUnreservedColon(char16_t c) { return IsAlnumOrUnreserved(c) || c == u':'; }
bool IsDigitChar(char16_t c) { return ChrUIsDigit(c); }
bool IsSlashChar(char16_t c) { return c == u'/' || c == u'\\'; }

// Tells only whether the character occurs in some protocol name, not whether a name is being
// spelled: "h" is folded to "H" and found in HTTP, while "b" occurs in none. IsPortOrProtocol
// judges the complete word.
bool IsDigitOrProtocolChar(char16_t c) {
  const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  return IsDigitChar(c) || std::ranges::any_of(kProtocolNames, [upper](Word name) { return IsOneOf(upper, name); });
}

bool IsTopLevelDomain(Word word) { return std::ranges::binary_search(kTopLevelDomains, word); }
bool IsAmbiguousDomain(Word word) { return IsListed(word, kAmbiguousDomains); }
bool IsHostPrefix(Word word) { return IsListed(word, kHostPrefixes); }
bool IsPortOrProtocol(Word word) { return IsPortNumber(word) || IsListed(word, kProtocolNames); }

}  // namespace url
