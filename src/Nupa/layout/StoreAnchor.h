// Loads and saves a node's anchor. It may name a node that is loaded or written later; then the node waits in its
// storage's queue for `LoadLinks` or `SaveLinks`.
#pragma once

#include <optional>

#include "Nupa/base/NupaNode.h"

void LoadAnchor(NupaNode& node, const _LS_ANCHOR& anchor);
// For `LoadLinks`. An id that no loaded node has is kept, without a reference.
void ResolveAnchor(NupaNode& node);

// For `SaveLinks`: nothing when the node has no anchor.
std::optional<_LS_ANCHOR> AnchorToSave(NupaNode& node);
// For the first pass: also nothing when the anchor node is not stored yet, and the node is then queued.
std::optional<_LS_ANCHOR> AnchorToSaveNow(NupaNode& node);
