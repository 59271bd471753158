// The finders that make tokens, and the matching loop that they share.
#pragma once

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Tokenizer/Token.h"
#include "dibrel/Result.h"

// The order of tokens of different kinds.
enum class TokenRank { Url, Number, Currency, Date, Bullet, None };

class CFinder {
 public:
  // Appends a clone of the prototype for every find. `upper` is `text` in upper case.
  virtual RECERR Find(std::span<const TokenCell> upper, std::span<TokenCell> text, const CToken& prototype,
                      TokenList& found) const = 0;

  TokenRank Rank() const { return m_rank; }

 protected:
  explicit constexpr CFinder(TokenRank rank) : m_rank(rank) {}
  ~CFinder() = default;

 private:
  TokenRank m_rank;
};

// The finder of a kind that is never found.
class CNeverFounder final : public CFinder {
 public:
  constexpr CNeverFounder() : CFinder(TokenRank::None) {}
  RECERR Find(std::span<const TokenCell>, std::span<TokenCell>, const CToken&, TokenList&) const override { return {}; }
};

inline constexpr CNeverFounder g_neverFounder;

// One run of a finder over a text, as its actions see it.
struct TokenScan {
  std::span<const TokenCell> upper;
  std::span<TokenCell> text;
  const CToken& prototype;
  TokenList& found;
  int32_t prevEnd = 0;  // where this finder's last token ended; no token reaches back beyond it

  int32_t Count() const { return static_cast<int32_t>(text.size()); }

  // 0 outside the text.
  char16_t CharAt(int32_t index) const { return index >= 0 && index < Count() ? text[index].character : u'\0'; }

  // The characters of the cells [first, end) that are not ignored.
  std::u16string TextOf(int32_t first, int32_t end) const;

  // The cell behind `literal` when the text goes on with it at `position`, else -1. Ignored cells are passed over, and
  // a boundary stops the comparison unless the token starts just behind it.
  int32_t MatchLiteral(std::u16string_view literal, int32_t position, int32_t tokenStart) const;

  template <class Token>
  std::unique_ptr<Token> NewToken(int32_t first, int32_t end) const {
    std::unique_ptr<Token> token(static_cast<Token*>(prototype.Clone().release()));
    token->first = first;
    token->end = end;
    return token;
  }

  // Both return the end of what they have appended, or 0 for nothing.
  int32_t Append(std::unique_ptr<CToken> token) const;
  int32_t Append(TokenList tokens) const;
};

// How far one pattern has come.
struct MatchState {
  std::u16string_view pattern;
  std::size_t progress = 0;
  int32_t first = 0;  // the cells of the pattern's first and last character
  int32_t last = 0;
};

// Decides whether a token lies at a matched pattern. Returns the end of what it has appended, or 0.
using FinderAction = std::function<int32_t(const TokenScan&, const MatchState&)>;

struct MatchEntry {
  std::u16string pattern;  // upper case
  FinderAction action;
};

// A finder that advances all its patterns together in one pass and calls the action of each one that is complete.
class CWordsFinder : public CFinder {
 public:
  RECERR Find(std::span<const TokenCell> upper, std::span<TokenCell> text, const CToken& prototype,
              TokenList& found) const override;

 protected:
  using CFinder::CFinder;
  ~CWordsFinder() = default;

  // The format lists are shared by all threads, and finding a token reorders them.
  [[nodiscard]] static std::unique_lock<std::recursive_mutex> LockFormats();

  void AddCharacterPatterns(std::u16string_view characters, const FinderAction& action);

  std::vector<MatchEntry> m_patterns;

 private:
  void Match(TokenScan& scan) const;
};

// Collects readings of the same start, which arrive by rising end: a longer one replaces all that are shorter.
void KeepIfLongest(TokenList& longest, std::unique_ptr<CToken> token);

inline constexpr std::u16string_view kAsciiDigits = u"0123456789";

constexpr bool IsAsciiDigitCell(const TokenCell& cell) { return cell.character >= u'0' && cell.character <= u'9'; }
