#pragma once

#include <string>
#include <vector>

// InitFormatter. A command with settings of its own starts the library on no "formatter.sts" at first: `ApplySettings`
// reads the data directory's under them.
void StartLibrary(bool withSettings);

// Loads the data directory's "formatter.sts", the file, if there is one, and then the KEY=VALUE assignments into the
// current settings collection. Throws `CommandError` for an unknown key or a bad value. The library, started with
// settings, is started afresh on them all, so that its own debug group reads them too, and it prepares the dump
// directory once.
void ApplySettings(const std::string& file, const std::vector<std::string>& assignments);
