// The text that the tokenizer reads and the base of the tokens that it finds there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CFinder;

// One character of the text, with what its producer knows about it.
struct TokenCell {
  static constexpr uint8_t kBoundary = 0x01;    // no token extends over this cell
  static constexpr uint8_t kLineEnd = 0x02;     // a number behind it takes no sign or parenthesis from it
  static constexpr uint8_t kIgnored = 0x04;     // passed over, and never copied into a token's text
  static constexpr uint8_t kSuspect = 0x08;     // the recogniser is not sure of it
  static constexpr uint8_t kUnderlined = 0x10;  // such a space may be the "_" of a mail address

  char16_t character = 0;
  uint8_t flags = 0;

  bool Has(uint8_t flag) const { return (flags & flag) != 0; }
  bool IsBoundary() const { return Has(kBoundary); }
  bool IsIgnored() const { return Has(kIgnored); }
};

class CToken {
 public:
  virtual ~CToken() = default;

  // Both compare the kinds first, then the payloads; never the ranges.
  bool Less(const CToken& other) const;
  bool Equals(const CToken& other) const;

  // The finder that makes tokens of this class.
  virtual const CFinder& GetKind() const = 0;
  virtual std::unique_ptr<CToken> Clone() const = 0;

  bool IsSameKind(const CToken& other) const { return &GetKind() == &other.GetKind(); }

  // The cells [first, end) of the text.
  int32_t first = 0;
  int32_t end = 0;

 protected:
  CToken() = default;
  CToken(const CToken&) = default;
  CToken& operator=(const CToken&) = default;

 private:
  // `other` is of this token's kind.
  virtual bool PayloadLess(const CToken& other) const = 0;
  virtual bool PayloadEquals(const CToken& other) const = 0;
};

using TokenList = std::vector<std::unique_ptr<CToken>>;
