// What a redaction changes beside the text of its paragraphs: pixels, alternative characters, links, unused letters
// and the copies in document headers. An editor keeps it to undo and redo those changes.
#pragma once

#include <functional>
#include <ranges>
#include <set>
#include <string>
#include <vector>

// The changes name letters by the positions that they had before the redaction, so undo them after the page's letters
// are back, and redo them before the letters are redacted again. Undo and redo throw a RECERR.
//
// Others may change the store between the redaction and its undo, or between an undo and its redo: a host formats a
// page again or redacts another. Before undo or redo changes anything, each change that others may have touched tells
// whether it can still be made exactly; where one cannot, the editor takes neither step.
//
// A step of the editor may take several redactions at once, a group of them. Where two change the same value, the one
// taken first in the step finds it as the store holds it, and gives the other the value that this one wrote: the
// other is not asked again.
class RedactionJournal {
 public:
  // Why the change cannot be made now, towards the redacted store or away from it: empty when it can.
  using Hindrance = std::function<std::string(bool redacted)>;

  // Writes `after` now. `value` names what it changes, where others may change it too.
  template <class Value, class Write>
  void Change(Value before, Value after, Write write, Hindrance hindrance = nullptr, std::string value = {}) {
    m_changes.push_back({[before = std::move(before), after = std::move(after), write](bool redacted) {
                           write(redacted ? after : before);
                         },
                         std::move(hindrance), std::move(value)});
    m_changes.back().write(true);
  }

  // Empty when every change can be undone, or redone. `taken` names the values that the step changes before these
  // changes, and gets those that these change.
  std::string WhyNotUndo(std::set<std::string>& taken) const;
  std::string WhyNotRedo(std::set<std::string>& taken) const;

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
    std::string value;
  };

  // In the order of the step.
  template <class Entries>
  static std::string FirstHindrance(const Entries& changes, bool redacted, std::set<std::string>& taken) {
    for (const Entry& change : changes) {
      if (!change.hindrance) continue;
      if (change.value.empty() || !taken.contains(change.value)) {
        if (std::string why = change.hindrance(redacted); !why.empty()) return why;
      }
      if (!change.value.empty()) taken.insert(change.value);
    }
    return {};
  }

  std::vector<Entry> m_changes;
};

inline std::string RedactionJournal::WhyNotUndo(std::set<std::string>& taken) const {
  return FirstHindrance(std::views::reverse(m_changes), false, taken);
}

inline std::string RedactionJournal::WhyNotRedo(std::set<std::string>& taken) const {
  return FirstHindrance(m_changes, true, taken);
}

// The hindrance of a change of a value that others may change too: the store must hold what the change wrote last.
// `what` says what the value is.
template <class Value, class Read>
RedactionJournal::Hindrance Unchanged(Read read, Value before, Value after, std::string what) {
  return [=](bool redacted) {
    return read() == (redacted ? before : after) ? std::string() : what + " has changed since";
  };
}
