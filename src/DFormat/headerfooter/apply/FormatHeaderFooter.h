#pragma once

class CDocFormatter;

// Finds the running headers and footers of the marked pages and makes document headers and footers of them.
void FormatHeaderFooter(CDocFormatter& formatter);
