// A bucket holds the numbering candidates that are taken for one list. The classes differ in how strictly they let a
// candidate in. The candidates belong to their text lines.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "Nupa/logical/PDBullets.h"

class PDSemanticNumberClassifier;

// Takes anything.
class PDBulletsBucket {
 public:
  using Entries = std::vector<PDBullets*>;
  using Position = Entries::const_iterator;

  virtual ~PDBulletsBucket() = default;

  void SetOwner(PDSemanticNumberClassifier* owner) { m_owner = owner; }

  Position begin() const { return m_entries.begin(); }
  Position end() const { return m_entries.end(); }
  int32_t Size() const { return static_cast<int32_t>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  PDBullets& At(size_t index) const { return *m_entries.at(index); }
  PDBullets& Front() const { return *m_entries.front(); }
  PDBullets& Back() const { return *m_entries.back(); }

  virtual void Add(PDBullets& entry);
  void AddAll(const PDBulletsBucket& other);
  // Nothing happens when the bucket does not hold the entry.
  void Erase(const PDBullets* entry);
  void EraseRange(Position first, Position last);
  void Clear() { EraseRange(begin(), end()); }
  void SortByValue();
  // Moves the entries behind this one into a new bucket; null when the bucket does not hold it.
  std::unique_ptr<PDBulletsBucket> SplitAfter(const PDBullets& entry);

  // Whether the entry may be the next item of this list.
  virtual bool Accepts(const PDBullets&) const { return true; }
  // Whether the two may open a new list.
  virtual bool Follows(const PDBullets&, const PDBullets&) const { return true; }
  // Whether the other bucket's entries may go on with this list.
  virtual bool Matches(const PDBulletsBucket&) const { return true; }

  // Of the same class and with the same owner.
  std::unique_ptr<PDBulletsBucket> CloneEmpty() const;

 protected:
  virtual std::unique_ptr<PDBulletsBucket> NewBucket() const { return std::make_unique<PDBulletsBucket>(); }
  // Before the entry is appended.
  virtual void OnAdd(PDBullets&) {}
  virtual void OnChanged() {}

  PDSemanticNumberClassifier* m_owner = nullptr;

 private:
  Entries m_entries;
};

// Takes numbers that are written alike, whatever their values.
class PDFormatBucket : public PDBulletsBucket {
 public:
  bool Accepts(const PDBullets& entry) const override { return IsEmpty() || Follows(Front(), entry); }
  bool Follows(const PDBullets& a, const PDBullets& b) const override { return PDBullets::SameFormat(a, b); }
  bool Matches(const PDBulletsBucket& other) const override { return !other.IsEmpty() && Accepts(other.Front()); }

 protected:
  std::unique_ptr<PDBulletsBucket> NewBucket() const override { return std::make_unique<PDFormatBucket>(); }
};

// Takes consecutive numbers that are written alike and line up, and tells its entries how and where they do.
class PDFormatPositionBucket : public PDBulletsBucket {
 public:
  explicit PDFormatPositionBucket(MarkerPositionBase positionMode) : m_positionMode(positionMode) {}

  bool Accepts(const PDBullets& entry) const override;
  bool Follows(const PDBullets& a, const PDBullets& b) const override;
  bool Matches(const PDBulletsBucket& other) const override;

 protected:
  std::unique_ptr<PDBulletsBucket> NewBucket() const override;
  void OnAdd(PDBullets& entry) override;
  void OnChanged() override;

  const MarkerPositionBase m_positionMode;

 private:
  // Where the numbers stand.
  struct Spread {
    bool FitsLeft() const;
    bool FitsRight() const;
    bool FitsLeftOfCentre() const;
    bool FitsRightOfCentre() const;
    bool FitsCentre() const { return FitsLeftOfCentre() && FitsRightOfCentre(); }

    int32_t minLeft = 0;
    int32_t avgLeft = 0;
    int32_t maxRight = 0;
    int32_t avgRight = 0;
    int32_t minCentre = 0;
    int32_t avgCentre = 0;
    int32_t lastCentre = 0;  // stands in for the largest
  };

  Spread SpreadOf(const PDBullets& entry) const;
  // The spread of `count` numbers, joined by more.
  Spread Widened(Spread spread, int32_t count, std::span<const PDBullets* const> added) const;
  void ApplyPositions(PDBullets* extra);

  Spread m_spread;
  // A side that no longer lines up keeps the figures that it had then.
  bool m_leftAligned = true;
  bool m_rightAligned = true;
  bool m_centred = true;
};

// A candidate that joins it becomes the only one of its line.
class PDInvaliderBucket : public PDFormatPositionBucket {
 public:
  using PDFormatPositionBucket::PDFormatPositionBucket;

  bool Accepts(const PDBullets& entry) const override;
  void Add(PDBullets& entry) override;

 protected:
  std::unique_ptr<PDBulletsBucket> NewBucket() const override;
};
