// Fills the gaps in a run of values, where some elements know theirs and others do not.
#pragma once

#include <algorithm>
#include <ranges>

// Gives each element that does not know its value, by `known`, the value of the last element before it that does,
// and those before the first that knows its own that one's. Where none knows it, nothing changes. `value` gives a
// reference to an element's value.
template <std::ranges::forward_range Range, class Known, class Value>
void FillFromKnown(Range&& elements, Known known, Value value) {
  const auto first = std::ranges::find_if(elements, known);
  if (first == std::ranges::end(elements)) return;
  auto last = value(*first);
  for (auto& element : elements) {
    if (known(element)) {
      last = value(element);
    } else {
      value(element) = last;
    }
  }
}
