// What may stand in the parts of a URL, and the words that give one away.
#pragma once

#include <string_view>

namespace url {

bool IsAlnumOrDash(char16_t c);
bool IsAlnumOrSafe(char16_t c);        // - _ . +
bool IsAlnumOrUnreserved(char16_t c);  // those and $ ! * ' ( ) ,
bool IsAlnumOrQueryChar(char16_t c);   // those and % ? & = @ ; : ~
bool IsAlnumOrUrlChar(char16_t c);     // those and / \ # [ ]
bool IsAlnumOrUnreservedColon(char16_t c);
bool IsDigitChar(char16_t c);
bool IsSlashChar(char16_t c);
bool IsDigitOrProtocolChar(char16_t c);

// The words are in upper case.
bool IsTopLevelDomain(std::u16string_view word);
bool IsAmbiguousDomain(std::u16string_view word);  // a country code that is a common word as well
bool IsHostPrefix(std::u16string_view word);
bool IsPortOrProtocol(std::u16string_view word);

}  // namespace url
