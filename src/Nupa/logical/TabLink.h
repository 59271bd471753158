// The tab order, which leads through tables, form groups and form fields, as the store keeps it.
#pragma once

#include "Nupa/base/Ref.h"

// For `WriteAttributes`. When the next element is not stored yet, the node is queued for `SaveLinks` instead.
void WriteTabLink(const NupaNode& node, const NupaNodePtr& nextTab);
// For `SaveLinks`. Nothing happens without a stored next element.
void SaveTabLink(const NupaNode& node, const NupaNodePtr& nextTab);
