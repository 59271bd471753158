// The life of the one registry of document formatters. While it exists, it is also the source of the document name in
// fault reports (SetDocumentNameSource).
#pragma once

// For the first InitFormatter and the last QuitFormatter. Both report a failure and return.
void DFDllLoad();
void DFQuit();

// Destroys the registry without trace or handler. False when there was none.
bool DestroyDocFormatterRegistry();
