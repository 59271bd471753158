#pragma once

struct CPage2NupaContext;

// Gives every word that holds a doubtful letter its word information. Follows `ConvertLetters` directly, while the
// physical page's letters still pair up with the recognised ones.
void ConvertWordInfos(CPage2NupaContext& context);
