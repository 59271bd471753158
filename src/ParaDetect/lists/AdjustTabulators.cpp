/*
 * Hands a text area to PDChunkSet for its tab chunks and leaves any other node alone.
 */
#include "ParaDetect/lists/AdjustTabulators.h"

#include "ParaDetect/lists/PDChunkSet.h"

void AdjustTabulators(const NupaNodePtr& area, const Ref<NupaTextRun>& defaultRun) {
  if (const Ref<NupaLArea> textArea = area.As<NupaLArea>()) PDChunkSet(*textArea, defaultRun).BuildTabChunks();
}
