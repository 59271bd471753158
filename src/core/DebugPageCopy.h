// Names a page after its image, for the debug outputs of a run. The image may be null.
#pragma once

#include "Util/NodeType.h"

class FormatterSettingImpl;
class PageDebugSetting;

// Fills the debug image path and page number when they are empty: from the image, or else from the environment variable
// ORIGINALIMAGENAME.
void InitImagePath(FormatterSettingImpl& settings, const NupaPImage* image);

// Writes the unformatted page and its image into the directory "Formatter.pf.debug.savePhysPage", if that is set.
void SaveDebugPageCopy(const PageDebugSetting& debug, NupaPageHeader& header, NupaPImage* image);
