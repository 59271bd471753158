// One run of a document formatter:
//
//   BeginFormat -> (the caller reads and marks pages) -> FormatMarkedPages -> FinishFormat, or AbandonFormat
#pragma once

#include <cstdint>

#include "dibrel/Result.h"
#include "morvat/Progress.h"

class CDocFormatter;

// Shares out the progress for the flags, and opens the segment of reading.
void BeginFormat(CDocFormatter& formatter, uint32_t formatFlags, ProgressCallback callback, void* context);

// Runs the passes that the flags ask for, and writes the pages' states. A failure that ends the run is reported and
// returned, so that the export does not answer success for a run that did not happen. A stop ends the run quietly
// with Ok: the caller still finishes and saves, and the callback is asked again when the last segment opens.
[[nodiscard]] RECERR FormatMarkedPages(CDocFormatter& formatter);

// Saves the logical document if asked, and closes what the formatter holds open.
void FinishFormat(CDocFormatter& formatter, bool save);
// Finishes without saving, whatever the callback answers.
void AbandonFormat(CDocFormatter& formatter);
// Only closes, and reports no progress.
void CloseQuietly(CDocFormatter& formatter);
