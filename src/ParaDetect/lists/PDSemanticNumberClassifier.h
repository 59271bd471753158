// Decides which numbering candidates of some text lines form lists. It files them into buckets, prunes the buckets, and
// takes the candidates that lose out of their lines. The others stay there when the classifier goes.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>

#include "Nupa/base/Ref.h"
#include "ParaDetect/lists/PDBulletsBucket.h"

// What becomes of the candidates that have found no list so far.
enum class PendingEntries { Drop, Keep };

using BucketsByEntry = std::unordered_map<const PDBullets*, PDBulletsBucket*>;

class PDSemanticNumberClassifier {
 public:
  // All its buckets are of the prototype's class.
  explicit PDSemanticNumberClassifier(const PDBulletsBucket& prototype);
  PDSemanticNumberClassifier(const PDSemanticNumberClassifier&) = delete;
  PDSemanticNumberClassifier& operator=(const PDSemanticNumberClassifier&) = delete;

  void SetMinRunLength(int32_t length) { m_minRunLength = length; }

  // False when the line has no numbering candidate.
  bool AddLineBullets(const Ref<NupaLTextLine>& line);
  // Takes over the other's buckets and candidates, and joins the lists that go on there.
  void Merge(PDSemanticNumberClassifier& other);

  // Cuts the buckets into runs of consecutive values and drops the short ones.
  void Classify(PendingEntries pending);
  // Numbers without punctuation need a far longer list.
  void InvalidateShortRuns();
  // Drops the buckets that begin with an invalid entry, and the invalid candidates of every bucket's lines.
  void RemoveInvalidBuckets();
  // Sets `WasBulletOrNumbering` on the lines of all buckets.
  void RevisitEntries();

  void MarkSetEntries(BucketsByEntry& buckets) const;
  // Ends the entry's list with it. The rest becomes a list of its own, also in the map.
  void SplitListAfter(const PDBullets& entry, BucketsByEntry& buckets);
  // Invalidates and forgets the other candidates of the entry's line.
  void KeepOnly(const PDBullets& entry);

 private:
  using Buckets = std::list<std::unique_ptr<PDBulletsBucket>>;

  Ref<NupaLTextLine> LineOf(const PDBullets* entry) const;
  bool AddEntry(PDBullets& entry);
  bool ContinueList(PDBullets& entry);
  bool StartList(PDBullets& entry);
  bool ContinueListWith(const PDBulletsBucket& bucket);
  bool StartListWith(const PDBulletsBucket& bucket);
  Buckets CutIntoRuns(const PDBulletsBucket& sorted) const;
  void MarkLine(const PDBullets* entry);
  // The entry must be in no bucket that lives on.
  void RemoveEntry(const PDBullets* entry);
  void PurgeInvalidOfLine(NupaLTextLine& line);

  Buckets m_buckets;
  PDBulletsBucket::Entries m_pending;  // in no bucket yet
  int32_t m_minRunLength;
  std::unique_ptr<PDBulletsBucket> m_prototype;
  std::unordered_map<const PDBullets*, Ref<NupaLTextLine>> m_entryLines;
};
