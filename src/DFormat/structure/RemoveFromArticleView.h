#pragma once

#include <span>

#include "dorvu/Types.h"

class CPageInfo;

// Takes the objects out of the groups that the page's record gives for them, and deletes the groups and articles that
// this leaves empty. The layout stays as it is. A failure is thrown.
void RemoveFromArticleView(CPageInfo& page, std::span<const LS_OBJID> objects);
