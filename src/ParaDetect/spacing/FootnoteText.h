// The characters that footnote marks are made of, and the measures of the text in front of a mark.
#pragma once

#include <string_view>

namespace footnote_text {

constexpr bool IsAsciiDigit(char16_t code) { return code >= u'0' && code <= u'9'; }
bool IsDashChar(char16_t code);
// It parts the marks of one reference, as in "1, 2".
bool IsRefPunct(char16_t code);
// It makes a raised text something else than a reference, as in "1-2".
bool IsForbiddenInRef(char16_t code);
bool IsNoteStartChar(char16_t code);
bool IsAllSameChar(std::u16string_view text);

// Digits, with opening marks in front and closing marks between them, but nothing behind.
bool IsNumberToken(std::u16string_view token);

// These three leave reference punctuation out.
int RunTextLength(std::u16string_view text);
int RunLastWordLength(std::u16string_view text);
// RunTextLength(text) > 0, found at the first letter that counts.
bool HasRunText(std::u16string_view text);
bool RunHasTwoAlnum(std::u16string_view text);

}  // namespace footnote_text
