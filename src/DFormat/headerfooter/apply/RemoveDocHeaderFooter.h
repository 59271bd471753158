#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Both detach the page, and delete an article that no page shows any more; false when the article stays. `physPageId`
// is the open physical page of the virtual page.
bool RemoveDocHeader(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID physPageId);
bool RemoveDocFooter(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID physPageId);

enum class EmptiedArticle { Delete, Keep };

// Deletes the content of a document header or footer, and the areas that held it. A failure of the store is thrown.
void RemoveDocHeaderFooter(CDocFormatter& formatter, LS_OBJID articleId, LS_OBJID physPageId, EmptiedArticle emptied);
