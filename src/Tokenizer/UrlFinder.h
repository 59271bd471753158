// URLs with and without a scheme, mail addresses, UNC names and drive paths.
#pragma once

#include <string>

#include "Tokenizer/Finder.h"

class CURLToken : public CToken {
 public:
  const CFinder& GetKind() const override;
  std::unique_ptr<CToken> Clone() const override;

  std::u16string m_url;  // the scheme in lower case, then the text as written

 private:
  bool PayloadLess(const CToken& other) const override;
  bool PayloadEquals(const CToken& other) const override;
};

class CURLFinder final : public CWordsFinder {
 public:
  CURLFinder();
};

extern const CURLFinder g_urlFinder;
