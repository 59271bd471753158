#pragma once

class CPageInfo;

// Files the paragraphs of a new page that may be part of a running header or footer.
void FindPossibleHeaderFooters(CPageInfo& page);
