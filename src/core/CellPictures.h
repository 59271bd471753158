// The pictures of a stored page that is formatted again.
#pragma once

class NupaPageHeader;

// A picture in a table's cell lives in the logical page alone: the physical cell that the table is stored with keeps
// no content. Before the run on the stored page, which deletes the logical page and builds the table anew from the
// physical one, each such picture moves to the physical cell that holds its centre, and the new logical cell takes it
// over as the first run's cell had it. Without this the run would leave an empty cell where the picture was. False,
// with nothing moved, when a picture has no physical cell to go to.
bool GiveCellPicturesBack(NupaPageHeader& page);
