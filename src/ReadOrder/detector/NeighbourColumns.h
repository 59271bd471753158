// Fetches the column layouts of the pages around this one, so that its own columns can be made to match them.
#pragma once

class CROD;

// Into `m_neighbourColumnShapes`; nothing without a hint manager.
void CollectNeighbourColumns(CROD& rod);
