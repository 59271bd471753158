// Debug dumps of a recognised page, written before it is converted.
#pragma once

#include <string>

class CPage;

// With b the path without its extension, writes the letters as text (b_text.txt) and in binary form (b_text.dvu), and
// a file for each form zone (b_form012.txt). Does nothing for an empty path, and never throws.
void DumpInputPage(const CPage& page, const std::string& path);
