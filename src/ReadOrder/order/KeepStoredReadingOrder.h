// A stored page that an earlier run formatted reads, formatted again, in the order in which it read: where this run's
// layout would lead through its areas otherwise (a signature line taken into the column beside a side note, say), the
// groups of the reading order go in the order of the stored paragraphs that they hold. A group that the page did not
// read as one, other than an area's, is taken apart.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "Nupa/base/Ref.h"

// Where the stored page read the paragraph, from 0; none for one that holds no stored text.
using StoredReadingPlace = std::function<std::optional<size_t>(const NupaLPara&)>;

// The members of the group and of the groups in it that hold stored text go in the order of their first stored
// paragraph; those that hold none keep their places. A nested group, other than an area group, with a paragraph of
// another member read between two of its own gives its members to the group around it first.
void KeepStoredReadingOrder(NupaLGroup& group, const StoredReadingPlace& storedPlace);
