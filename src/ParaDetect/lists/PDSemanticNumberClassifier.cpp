/*
 * Files numbering candidates into buckets, each a possible list, and keeps those without a list in
 * m_pending. Buckets, pending entries and the map to the lines all hold addresses of entries that
 * live in the lines' m_bullets, so an entry has to leave these containers before its line destroys
 * it. Lines are added first, other classifiers may be merged in, and Classify then sorts the
 * buckets and cuts them by value. InvalidateShortRuns merely sets flags, which
 * RemoveInvalidBuckets acts on.
 */
#include "ParaDetect/lists/PDSemanticNumberClassifier.h"

#include <algorithm>

#include "ParaDetect/TextTree.h"
#include "ParaDetect/Tunables.h"
#include "ParaDetect/lists/FindBullets.h"

namespace {

// Equal values make no gap, so 3, 3, 4 stays together while 3, 5 is cut.
bool HasGap(const PDBullets* previous, const PDBullets* next) { return next->restart > previous->restart + 1; }

// Null when none passes.
template <class List, class Predicate>
auto* FindLast(const List& pointers, Predicate passes) {
  // Searching from the back prefers the newest list or candidate when several would fit.
  // std::to_address serves both raw pointers and unique_ptrs.
  const auto found = std::find_if(pointers.rbegin(), pointers.rend(), [&](const auto& item) { return passes(*item); });
  return found == pointers.rend() ? nullptr : std::to_address(*found);
}

}  // namespace

PDSemanticNumberClassifier::PDSemanticNumberClassifier(const PDBulletsBucket& prototype)
    : m_minRunLength(PdBulletsMinRunLength.Value()), m_prototype(prototype.CloneEmpty()) {
  m_prototype->SetOwner(this);
}

// Null for an entry that was never registered or is already forgotten.
Ref<NupaLTextLine> PDSemanticNumberClassifier::LineOf(const PDBullets* entry) const {
  const auto found = m_entryLines.find(entry);
  return found == m_entryLines.end() ? nullptr : found->second;
}

bool PDSemanticNumberClassifier::AddLineBullets(const Ref<NupaLTextLine>& line) {
  // The line's entries are all registered before the first is filed, even those that AddEntry
  // turns down. The keys are element addresses, so m_bullets must not relocate its elements
  // meanwhile.
  for (const PDBullets& entry : line->m_bullets) m_entryLines.try_emplace(&entry, line);
  bool added = false;
  for (PDBullets& entry : line->m_bullets) added |= AddEntry(entry);
  return added;
}

// True means that the entry is a numbering candidate, not that it found a list.
bool PDSemanticNumberClassifier::AddEntry(PDBullets& entry) {
  if (entry.type < L_BULT_NUMBER) return false;
  if (!ContinueList(entry) && !StartList(entry)) m_pending.push_back(&entry);
  return true;
}

bool PDSemanticNumberClassifier::ContinueList(PDBullets& entry) {
  PDBulletsBucket* list = FindLast(m_buckets, [&](const PDBulletsBucket& bucket) { return bucket.Accepts(entry); });
  if (list) list->Add(entry);
  return list != nullptr;
}

bool PDSemanticNumberClassifier::StartList(PDBullets& entry) {
  // It takes two entries to open a list: the latest pending one that this entry follows becomes
  // the first item and stops being pending.
  PDBullets* first = FindLast(m_pending, [&](const PDBullets& other) { return m_prototype->Follows(other, entry); });
  if (!first) return false;
  PDBulletsBucket& list = *m_buckets.emplace_back(m_prototype->CloneEmpty());
  list.Add(*first);
  list.Add(entry);
  std::erase(m_pending, first);
  return true;
}

bool PDSemanticNumberClassifier::ContinueListWith(const PDBulletsBucket& bucket) {
  PDBulletsBucket* list = FindLast(m_buckets, [&](const PDBulletsBucket& own) { return own.Matches(bucket); });
  if (list) list->AddAll(bucket);
  return list != nullptr;
}

bool PDSemanticNumberClassifier::StartListWith(const PDBulletsBucket& bucket) {
  std::unique_ptr<PDBulletsBucket> trial;
  // The search ends at the first match, so `trial` is left holding just the matching pending entry
  // and can take in the bucket directly.
  const PDBullets* first = FindLast(m_pending, [&](PDBullets& pending) {
    trial = m_prototype->CloneEmpty();
    trial->Add(pending);
    return trial->Matches(bucket);
  });
  if (!first) return false;
  trial->AddAll(bucket);
  m_buckets.push_back(std::move(trial));
  std::erase(m_pending, first);
  return true;
}

void PDSemanticNumberClassifier::Merge(PDSemanticNumberClassifier& other) {
  m_entryLines.merge(other.m_entryLines);

  other.m_buckets.remove_if([this](const auto& bucket) { return ContinueListWith(*bucket) || StartListWith(*bucket); });
  for (const auto& bucket : std::exchange(other.m_buckets, {})) {
    // Lists that cannot be joined are rebuilt from this prototype instead of being moved over.
    PDBulletsBucket& copy = *m_buckets.emplace_back(m_prototype->CloneEmpty());
    for (PDBullets* entry : *bucket) copy.Add(*entry);
  }

  PDBulletsBucket::Entries unplaced;
  for (PDBullets* entry : std::exchange(other.m_pending, {})) {
    // Unplaced entries are held back until the loop ends, so StartList tries them against this
    // side's pending entries but not against one another.
    if (!ContinueList(*entry) && !StartList(*entry)) unplaced.push_back(entry);
  }
  m_pending.insert(m_pending.end(), unplaced.begin(), unplaced.end());
}

PDSemanticNumberClassifier::Buckets PDSemanticNumberClassifier::CutIntoRuns(const PDBulletsBucket& sorted) const {
  Buckets runs;
  // The input must be in ascending order. Values 1, 2, 4, 5 give the runs 1, 2 and 4, 5.
  for (PDBullets* entry : sorted) {
    if (runs.empty() || HasGap(&runs.back()->Back(), entry)) runs.push_back(m_prototype->CloneEmpty());
    runs.back()->Add(*entry);
  }
  return runs;
}

void PDSemanticNumberClassifier::Classify(PendingEntries pending) {
  if (pending == PendingEntries::Drop) {
    for (const PDBullets* entry : std::exchange(m_pending, {})) RemoveEntry(entry);
  }

  // Emptying m_buckets first lets the loop refill it without visiting the new runs again.
  for (auto& bucket : std::exchange(m_buckets, {})) {
    bucket->SortByValue();
    if (std::adjacent_find(bucket->begin(), bucket->end(), HasGap) == bucket->end()) {
      m_buckets.push_back(std::move(bucket));
    } else {
      m_buckets.splice(m_buckets.end(), CutIntoRuns(*bucket));
    }
  }

  for (auto& bucket : std::exchange(m_buckets, {})) {
    // The length is the span of values, not the number of entries: 3, 3, 4 measures 4 - 3 + 1 = 2.
    if (!bucket->IsEmpty() && bucket->Back().restart - bucket->Front().restart + 1 >= m_minRunLength) {
      m_buckets.push_back(std::move(bucket));
    } else {
      for (const PDBullets* entry : *bucket) RemoveEntry(entry);
    }
  }
}

void PDSemanticNumberClassifier::InvalidateShortRuns() {
  for (const auto& bucket : m_buckets) {
    // The first entry's m_after text decides for the whole bucket. Unlike in Classify, the number
    // of entries counts here.
    if (bucket->IsEmpty() || !bucket->Front().m_after.text.empty()) continue;
    if (bucket->Size() >= PdBulletsMinPuncless.Value()) continue;
    for (PDBullets* entry : *bucket) entry->isInvalid = true;
  }
}

void PDSemanticNumberClassifier::RemoveInvalidBuckets() {
  std::erase_if(m_pending, [](const PDBullets* entry) { return entry->isInvalid; });
  TextLines lines;
  for (const auto& bucket : m_buckets) {
    // The lines are gathered while the doomed buckets still exist, because their entries lead to
    // the lines.
    for (const PDBullets* entry : *bucket) {
      if (Ref<NupaLTextLine> line = LineOf(entry)) lines.push_back(std::move(line));
    }
  }
  // Settled before any line is purged: a purge for one bucket can destroy the first entry of a later one.
  m_buckets.remove_if([](const auto& bucket) { return !bucket->IsEmpty() && bucket->Front().isInvalid; });
  for (const Ref<NupaLTextLine>& line : lines) PurgeInvalidOfLine(*line);
}

void PDSemanticNumberClassifier::PurgeInvalidOfLine(NupaLTextLine& line) {
  for (const PDBullets& entry : line.m_bullets) {
    if (!entry.isInvalid) continue;
    // The entry is forgotten while its address is still good, so RemoveInvalidSuspects has to come
    // last. Erasing can leave a bucket empty, hence the IsEmpty checks elsewhere.
    m_entryLines.erase(&entry);
    // A line that reads in two ways can be in two lists.
    for (const auto& bucket : m_buckets) bucket->Erase(&entry);
  }
  RemoveInvalidSuspects(line);
}

void PDSemanticNumberClassifier::RemoveEntry(const PDBullets* entry) {
  // A second call for the same entry finds no line and does nothing.
  const Ref<NupaLTextLine> line = LineOf(entry);
  if (!line) return;
  m_entryLines.erase(entry);
  RemoveBulletSuspect(*line, entry);
}

void PDSemanticNumberClassifier::RevisitEntries() {
  for (const auto& bucket : m_buckets) {
    for (const PDBullets* entry : *bucket) MarkLine(entry);
  }
}

void PDSemanticNumberClassifier::MarkLine(const PDBullets* entry) {
  if (const Ref<NupaLTextLine> line = LineOf(entry)) line->WasBulletOrNumbering = true;
}

// The map gets bare pointers to buckets owned here, so its entries go stale once their bucket is
// dropped.
void PDSemanticNumberClassifier::MarkSetEntries(BucketsByEntry& buckets) const {
  for (const auto& bucket : m_buckets) {
    for (const PDBullets* entry : *bucket) buckets.try_emplace(entry, bucket.get());
  }
}

void PDSemanticNumberClassifier::SplitListAfter(const PDBullets& entry, BucketsByEntry& buckets) {
  const auto found = buckets.find(&entry);
  if (found == buckets.end() || &found->second->Back() == &entry) return;
  std::unique_ptr<PDBulletsBucket> rest = found->second->SplitAfter(entry);
  if (!rest) return;
  // Moving the unique_ptr keeps the bucket's address, so the map stays right. Splitting 1 to 5
  // after 3 maps 4 and 5 to the new bucket.
  for (const PDBullets* moved : *rest) buckets[moved] = rest.get();
  m_buckets.push_back(std::move(rest));
}

void PDSemanticNumberClassifier::KeepOnly(const PDBullets& entry) {
  const Ref<NupaLTextLine> line = LineOf(&entry);
  if (!line) return;
  for (const PDBullets& other : line->m_bullets) {
    if (&other != &entry) m_entryLines.erase(&other);
  }
  InvalidateOtherSuspects(*line, &entry);
}
