// Numbered trace modules. A module is absent until somebody listens and asks for it:
//
//   SetTraceSink([](const TraceLine& line) { ... });
//   DibrelCreateModule(12);
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dibrel/Api.h"

inline constexpr int kLogModuleCount = 92;

struct TraceLine {
  int module = 0;
  int severity = 0;
  std::string_view file;
  int line = 0;
  std::string_view text;
};

using TraceSink = std::function<void(const TraceLine&)>;

// Takes whole lines, or a line in pieces. Safe to call from several threads.
class DIBREL_API RecLogModule {
 public:
  void BeginLine(std::string_view text);
  void Append(std::string_view text);
  void EndLine(int severity, std::string_view file, int line);
  void WriteLine(int severity, std::string_view file, int line, std::string_view text);

 private:
  std::string m_openLine;
};

// The sink receives the lines of all modules, one at a time. An empty sink removes every module.
DIBREL_API void SetTraceSink(TraceSink sink);

// Makes the module present and returns it; null while there is no sink.
DIBREL_API RecLogModule* DibrelCreateModule(int module);

// Null when the module is absent. Takes no lock.
DIBREL_API RecLogModule* FindLogModule(int module);
