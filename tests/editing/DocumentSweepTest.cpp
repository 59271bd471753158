// Seeded random sequences of what a host does to a small document of three to five recognised pages: format a page
// again, in place and into another page, run the document pass, move, swap, remove and add pages in and outside an
// incremental section, edit through the dispatcher with undo and redo, search and redact, save and load. After every
// step the store is read back and checked:
//
//   - every zone's and cell's letter range lies inside the page's letters and names only its own text; a zone with no
//     shape names no letters
//   - a header or footer names only pages of the document, none twice, and each that it shows on carries it (an odd-
//     or even-page one names the pages of the other parity between and beside those too); where a call lists it on a
//     page that an edit changed and the formatter has not read since, and logs objects of the page that the edit took
//     away or takes the page over from another that waited for it, once the formatter has read the page again
//   - every style, paragraph attribute and font of the document opens
//   - each page keeps its words: those it had before the step, less what an edit or a redaction took on purpose (a
//     whole-word redaction takes a part of a word that a line's end splits, and no part of any other), and brings no
//     others, but that a page formatted again shows the text of its pictures
//   - a list item that an edit leaves keeps the number it shows where the edit takes other items away
//   - a call that fails says so, a call that answers Ok logs no failure (but those that the document formatter logs and
//     passes over where its record of a page predates a change it has not been told of), and undo and redo give back
//     each state
//   - the model check at the end of page formatting, and the one after each editing command, find nothing beyond what
//     each found on the page as its first run left it: that belongs to the input, not to the sequence
//
// Each finding has a kind. At the end the test prints the count of findings by kind, with the shortest sequence that
// gave each, and fails on any kind that is not listed as still open. CI runs a few dozen seeds of the samples; for a
// long run over more pages
//
//   MORVAT_SWEEP_SEEDS=2000 MORVAT_SWEEP_PAGES=path/to/pages editing_tests --gtest_filter='DocumentSweep.*'
//
// where the folder holds hOCR files (at any depth). MORVAT_SWEEP_SEED starts from another seed, so that
// `MORVAT_SWEEP_SEED=n MORVAT_SWEEP_SEEDS=1` runs one sequence alone, and MORVAT_SWEEP_STRICT=1 fails on the open
// kinds too. MORVAT_SWEEP_SETTINGS runs every sequence under settings a host may give, `key=value` separated by ';'
// (`MORVAT_SWEEP_SETTINGS='Formatter.pf.findBullets=false;Formatter.df.mode=DFM_Full'`); they are set after the
// document pass's mode, so they can set that too.

#include <gmock/gmock.h>

#include "SweepSettings.h"

namespace sweep {

namespace {

// What a run found, by kind, with the shortest sequence of each.
class FindingTable {
 public:
  void Add(uint32_t seed, const DocumentSweep& sweep) {
    ++m_sequences;
    if (!sweep.Findings().empty()) ++m_broken;
    if (std::ranges::any_of(sweep.Findings(), [](const Finding& finding) { return !IsOpen(finding.what); }))
      ++m_failing;
    std::set<std::string> kinds;
    for (size_t index = 0; index < sweep.Findings().size(); ++index) {
      const Finding& finding = sweep.Findings()[index];
      const std::string& kind = finding.what;
      Entry& entry = m_entries[kind];
      ++entry.findings;
      if (kinds.insert(kind).second) ++entry.sequences;
      const size_t steps = sweep.FindingSteps()[index];
      if (entry.example.empty() || steps < entry.exampleSteps) {
        entry.exampleSteps = steps;
        entry.example = StrFormat("seed %u", seed);
        if (!finding.detail.empty()) entry.example += ": " + OnOneLine(finding.detail);
        for (size_t step = 0; step < steps; ++step)
          entry.example += StrFormat("\n      %zu. %s", step + 1, sweep.Steps()[step]);
      }
    }
  }

  // The kinds that fail the run.
  std::vector<std::string> Failing(bool strict) const {
    std::vector<std::string> kinds;
    for (const auto& [kind, entry] : m_entries) {
      if (strict || !IsOpen(kind)) kinds.push_back(kind);
    }
    return kinds;
  }

  void Print() const {
    std::cout << StrFormat("%d sequences, %d with findings, %d with findings of kinds that are not open; by kind:\n",
                           m_sequences, m_broken, m_failing);
    for (const auto& [kind, entry] : m_entries) {
      std::cout << StrFormat("  %6d in %5d sequences  %s%s\n", entry.findings, entry.sequences, kind,
                             IsOpen(kind) ? " (open)" : "");
    }
    if (m_entries.empty()) std::cout << "  none\n";
    for (const auto& [kind, entry] : m_entries) std::cout << StrFormat("%s:\n    %s\n", kind, entry.example);
  }

 private:
  struct Entry {
    int findings = 0;
    int sequences = 0;
    size_t exampleSteps = 0;
    std::string example;
  };

  std::map<std::string, Entry> m_entries;
  int m_sequences = 0;
  int m_broken = 0;
  int m_failing = 0;
};

TEST(DocumentSweep, StoreHoldsWhatTheDocumentShowsAfterEveryHostStep) {
  const int count = CountFromEnvironment("MORVAT_SWEEP_SEEDS", 24);
  const uint32_t first = static_cast<uint32_t>(CountFromEnvironment("MORVAT_SWEEP_SEED", 1));
  const bool strict = CountFromEnvironment("MORVAT_SWEEP_STRICT", 0) != 0;
  ASSERT_FALSE(Pool().empty());

  SweepSettings settings;
  FindingTable table;
  for (int i = 0; i < count; ++i) {
    const uint32_t seed = first + static_cast<uint32_t>(i);
    settings.Run(seed, [&](const DocumentSweep& sweep) { table.Add(seed, sweep); });
  }
  table.Print();
  EXPECT_THAT(table.Failing(strict), testing::IsEmpty());
}

}  // namespace

}  // namespace sweep
