#pragma once

class CDocFormatter;

// Finds the document's headings and gives them their styles.
void FormatHeading(CDocFormatter& formatter);

// Whether a whole-document pass can work on every page. With the heading check, also whether any is left to do.
bool IsAllPagesProcessable(const CDocFormatter& formatter, bool headingCheck);
