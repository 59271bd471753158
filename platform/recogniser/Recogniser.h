// A recogniser for kRecRecognizeU8, on Tesseract. It finds blocks, lines and letters; the structure of the page is left
// to the formatter.
#pragma once

#include "dibrel/Api.h"

// Installs it for the given languages, e.g. "eng" or "eng+deu". Their data is loaded at the first recognition, which
// fails with RECERR::ModuleMissing when it is not there. The C name lets a host load this library only when it meets
// an image.
extern "C" ZONTAK_API void InstallRecogniser(const char* languages = "eng");
