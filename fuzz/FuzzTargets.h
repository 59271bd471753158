// One function for each kind of input that comes from outside. Whatever the bytes, it must end without a crash, a leak
// or a broken promise; it says whether they were accepted.
#pragma once

#include <string_view>

bool FuzzHocr(std::string_view bytes);
// The bytes are a file's body: it is given a head with the right checksum, as a forger would.
bool FuzzStoreFile(std::string_view bytes);
bool FuzzFormFile(std::string_view bytes);
bool FuzzSettingsFile(std::string_view bytes);
// Pairs of a character and its flags.
bool FuzzTokenizer(std::string_view bytes);
// A byte of options, then a pattern on each line.
bool FuzzSearch(std::string_view bytes);
