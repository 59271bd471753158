// The readers of a page's text, in reading order:
//
//   article -> article | group;   group -> group | table | paragraph;   table -> cell -> paragraph -> cross-reference
#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Throws when the article itself cannot be opened or closed.
void ReadArticle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID articleId);
