// What a redaction changes beside the text of its paragraphs: pixels, alternative characters, links, unused letters
// and the copies in document headers. An editor keeps it to undo and redo those changes.
#pragma once

#include <functional>
#include <vector>

// The changes name letters by the positions that they had before the redaction, so undo them after the page's letters
// are back, and redo them before the letters are redacted again. All three operations throw a RECERR.
class RedactionJournal {
 public:
  // Writes `after` now.
  template <class Value, class Write>
  void Change(Value before, Value after, Write write) {
    m_changes.push_back([before = std::move(before), after = std::move(after), write](bool redacted) {
      write(redacted ? after : before);
    });
    m_changes.back()(true);
  }

  // Last change first: boxes may overlap, and one put back before a later one would leave the later one's black.
  void Undo() const {
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) (*change)(false);
  }

  void Redo() const {
    for (const auto& change : m_changes) change(true);
  }

 private:
  std::vector<std::function<void(bool redacted)>> m_changes;
};
