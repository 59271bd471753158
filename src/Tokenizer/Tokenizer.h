// Finds typed tokens (URLs, numbers, dates, ...) in a run of recognised text.
//
//   const CURLToken url;
//   const CDateToken date;
//   TokenList tokens;
//   Tokenize(cells, {&url, &date}, tokens);
#pragma once

#include <span>
#include <vector>

#include "Tokenizer/Token.h"
#include "dibrel/Result.h"

// Appends the tokens of the prototypes' kinds: kind by kind, each from left to right. Unless `keepOverlaps` is set, a
// token that overlaps an earlier one is dropped. The cells' flags may change during the call but are restored.
RECERR Tokenize(std::span<TokenCell> text, const std::vector<const CToken*>& prototypes, TokenList& tokens,
                bool keepOverlaps = false);

// The same over the first `end` - `start` cells.
RECERR Tokenize(TokenCell* text, int32_t end, const std::vector<const CToken*>& prototypes, TokenList& tokens,
                int32_t start, bool keepOverlaps);

// Gives every finder its default formats back, and so forgets the order that it has learnt from earlier texts.
void ResetTokenFormats();
