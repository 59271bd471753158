#pragma once

#include <set>

#include "Nupa/base/Ref.h"

class CLogDoc;

// Enters the document's fonts, styles and paragraph attributes in its maps anew, from the oldest, and reserves the
// styles' names. A font or automatic style that equals an earlier one is folded into it: it hands over its ties and its
// users, and leaves the document.
void IndexDocObjects(CLogDoc& document);
