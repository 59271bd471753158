#pragma once

#include "DFormat/core/DFParaInfo.h"

// Lists the paragraphs in a new group of the given type, with one area group for each stretch that shares an area. The
// group is added to the article, or to a new article of the logical page when `articleId` is null.
//
// Returns the article; null, with nothing changed, when there are no paragraphs. A failure is thrown.
LS_OBJID CreateGroupArticle(const DFParaInfoMap& paras, LS_OBJID logPageId, LS_OBJID articleId,
                            _LE_GROUPTYPE groupType);
