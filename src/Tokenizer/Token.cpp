/*
 * Compares tokens: across kinds only the finders' ranks decide, within a kind only the payloads.
 */
#include "Tokenizer/Token.h"

#include "Tokenizer/Finder.h"

bool CToken::Less(const CToken& other) const {
  return IsSameKind(other) ? PayloadLess(other) : GetKind().Rank() < other.GetKind().Rank();
}

bool CToken::Equals(const CToken& other) const { return IsSameKind(other) && PayloadEquals(other); }
