// A stored page that is formatted again finds its list items by the markers spelled back into its letters. Its lists
// are settled anew, on a layout that may differ from the one the page was stored with: an item that now stands alone
// in its area, or one whose neighbours an edit took away, makes no list, and its marker would read as the first words
// of its text. The items that the stored page showed keep their markers, and a paragraph that it showed without one,
// whose text begins with a number, gets none: two such paragraphs that now share an area would make a list.
#pragma once

#include "Nupa/base/Ref.h"

// Gives each line below the nodes that opens with a stored marker that marker as its one candidate, where the lists
// settled without it, and takes the candidates of a line that a stored paragraph holds with no marker at its start.
void KeepStoredMarkers(const NodeList& nodes);
