// The steps that cut every area into ever smaller pieces, in the order in which they run.
#pragma once

#include "Nupa/base/Ref.h"

// Makes the first pieces.
void CutAreasLinesSize(const NodeList& areas);
// Groups the lines that follow each other at one distance. A line in no group stays loose in the piece list.
void CutAreasLSP(const NodeList& areas);
void CutAreasDiffLineWidth(const NodeList& areas);
void CutAreasByTabulators(const NodeList& areas);
void SetLeftSize_DropCap(const NodeList& areas);
void CutAreasBulletTabsDropped(const NodeList& areas);
void CutAreasLastLine(const NodeList& areas);
void CutAreasFirstLine(const NodeList& areas);
// On a stored page that an earlier run formatted: in front of each line that began a paragraph there, whatever the
// rules above left together. Runs after them, so that their measures are those of the lines as before.
void CutAreasAtStoredParagraphs(const NodeList& areas);
