#pragma once

class CDocFormatter;

// The incremental style pass: gives the paragraphs of the marked pages their document styles.
void FormatStyle(CDocFormatter& formatter);
