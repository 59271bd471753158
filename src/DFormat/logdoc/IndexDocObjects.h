#pragma once

#include <set>

#include "Nupa/base/Ref.h"

class CLogDoc;

// Enters the document's fonts, styles and paragraph attributes in its maps anew, from the oldest, and reserves the
// styles' names. A font or automatic style that equals an earlier one is folded into it: it hands over its ties and its
// users, and leaves the document. The styles in `senior` count as earlier than all automatic ones.
void IndexDocObjects(CLogDoc& document, const NodeSet& senior = {});
