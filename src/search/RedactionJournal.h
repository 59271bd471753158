// What a redaction changes beside the text of its paragraphs: pixels, alternative characters, links, unused letters
// and the copies in document headers. An editor keeps it to undo and redo those changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The changes name letters by the positions that they had before the redaction, so undo them after the page's letters
// are back, and redo them before the letters are redacted again. Undo and redo throw a RECERR.
//
// Others may change the store between the redaction and its undo, or between an undo and its redo: a host formats a
// page again or redacts another. Before undo or redo changes anything, each change that others may have touched tells
// whether it can still be made exactly; where one cannot, the editor takes neither step.
class RedactionJournal {
 public:
  // Why the change cannot be made now, towards the redacted store or away from it: empty when it can.
  using Hindrance = std::function<std::string(bool redacted)>;

  // Writes `after` now.
  template <class Value, class Write>
  void Change(Value before, Value after, Write write, Hindrance hindrance = nullptr) {
    m_changes.push_back({[before = std::move(before), after = std::move(after), write](bool redacted) {
                           write(redacted ? after : before);
                         },
                         std::move(hindrance)});
    m_changes.back().write(true);
  }

  // Empty when every change can be undone, or redone.
  std::string WhyNotUndo() const { return FirstHindrance(false); }
  std::string WhyNotRedo() const { return FirstHindrance(true); }

  // Last change first: boxes may overlap, and one put back before a later one would leave the later one's black.
  void Undo() const {
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) change->write(false);
  }

  void Redo() const {
    for (const Entry& change : m_changes) change.write(true);
  }

 private:
  struct Entry {
    std::function<void(bool redacted)> write;
    Hindrance hindrance;
  };

  std::string FirstHindrance(bool redacted) const {
    for (const Entry& change : m_changes) {
      if (!change.hindrance) continue;
      if (std::string why = change.hindrance(redacted); !why.empty()) return why;
    }
    return {};
  }

  std::vector<Entry> m_changes;
};

// The hindrance of a change of a value that others may change too: the store must hold what the change wrote last.
// `what` says what the value is.
template <class Value, class Read>
RedactionJournal::Hindrance Unchanged(Read read, Value before, Value after, std::string what) {
  return [=](bool redacted) {
    return read() == (redacted ? before : after) ? std::string() : what + " has changed since";
  };
}
