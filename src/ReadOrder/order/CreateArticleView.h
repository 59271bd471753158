// Fixes the reading order: the page gets an article whose groups list the content of its areas, and its zones are put
// in the same order.
//
//   article - body -+- page header - area    from left to right
//                   +- area                  in the order of the page's children
//                   +- frame - area, area
//                   +- page footer - area    from left to right
#pragma once

#include "Nupa/base/Ref.h"
#include "ReadOrder/order/KeepStoredReadingOrder.h"

// Also settles the anchors of the page's free objects. The two lists are used up. On a stored page formatted again,
// `storedPlace` tells where the stored page read a paragraph, and the page reads in that order.
void CreateArticleView(NupaLogPage& page, NodeList& headerList, NodeList& footerList,
                       const StoredReadingPlace& storedPlace = {});
