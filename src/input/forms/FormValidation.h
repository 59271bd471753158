// Form files come from outside. What passes this check can be walked and converted without further precautions.
#pragma once

class CWZFormPage;

// For a page whose links are resolved: true when it has a resolution, its chains end, its objects nest as a tree of
// sane depth, its fonts exist and its tables ask for no more cells than a file can hold.
bool IsSoundFormPage(const CWZFormPage& page);
