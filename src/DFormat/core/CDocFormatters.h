// The registry of document formatters and of the element storages that are alive.
#pragma once

class NupaStorage;

class CDocFormatters {
 public:
  void AddStorage(NupaStorage* storage);
  // False when the storage was not counted.
  bool ReleaseStorage(NupaStorage* storage);
};

// Null before the first InitFormatter and after the last QuitFormatter.
CDocFormatters* DocFormatterRegistry();
