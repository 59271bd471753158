#pragma once

#include <set>
#include <string>

#include "dibrel/Api.h"

// The keys that have a value in the collection although no setting object has been made with them: probably misspelt.
DIBREL_API std::set<std::string> kRecListUnknownSettingsU8(int sid);
