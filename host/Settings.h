#pragma once

#include <string>
#include <vector>

// Loads the file, if there is one, and then the KEY=VALUE assignments into the current settings collection. Throws
// `CommandError` for an unknown key or a bad value. The library must have been initialised once; it is started afresh
// on these settings, so that its own debug group reads them too.
void ApplySettings(const std::string& file, const std::vector<std::string>& assignments);
