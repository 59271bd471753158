#pragma once

struct CPage2NupaContext;

// Fills the physical page's letters, with their fonts and hyperlinks, and notes in the context where each zone's
// letters end. The page size must be set.
void ConvertLetters(CPage2NupaContext& context);
