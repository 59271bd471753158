// What paragraph detection offers to those who build a logical page, outside its own workflow.
#pragma once

#include "Nupa/base/Ref.h"

// Takes the word information out of the node's children and appends it to the list.
void CollectWordInfos(NupaNode& page, NodeList& wordInfos);
// Ties the lines together when the area's zone is declared to be one paragraph.
void PrepareLinesOfArea(NupaLArea& area);

// Justifies the node's left-aligned paragraphs whose first line reaches the edge that the justified ones share.
void JustifyParasByRightEdge(NupaNode& node);
// Puts empty lines where an area's spacing shows that one or two are missing.
void InsertMissingLines(const NodeList& areas);
// Makes a right tab of a line's last left tab, where the text behind it is short. Stops count from the node's left.
void RightAlignLastTabs(NupaNode& node);
