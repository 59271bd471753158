// List numbering of several levels, such as "1.2.3", "bb)" or "iv".
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "Tokenizer/Finder.h"

enum class BulletPartKind { Character, Arabic, LowerRoman, UpperRoman, LowerLetters, UpperLetters };

// One way to write one level.
struct BulletFormat {
  std::u16string prefix;
  BulletPartKind kind = BulletPartKind::Arabic;
  char16_t character = 0;  // of BulletPartKind::Character
  std::u16string suffix;

  auto operator<=>(const BulletFormat&) const = default;
};

// One level as it was read: `character` holds the value of a numbered one.
using BulletPart = BulletFormat;

// The alternatives of each level.
using BulletLevels = std::vector<std::vector<BulletFormat>>;

class CBulletToken : public CToken {
 public:
  const CFinder& GetKind() const override;
  std::unique_ptr<CToken> Clone() const override;

  std::vector<BulletPart> m_bulletParts;  // two for each level: as it was read, then its plain format

 private:
  bool PayloadLess(const CToken& other) const override;
  bool PayloadEquals(const CToken& other) const override;
};

class CBulletFinder final : public CWordsFinder {
 public:
  CBulletFinder();

  void SetFormats(const BulletLevels& levels);
  void ResetFormats();

 private:
  int32_t BulletAction(const TokenScan& scan, const MatchState& match) const;

  BulletLevels m_levels;
};

extern CBulletFinder g_bulletFinder;
