/*
 * Decides whether a trace line is wanted and assembles lines from pieces. Each module has a level
 * and a flag for a line left open; WritePiece opens or extends a line, and WriteLine ends it or
 * writes a whole one. One lock covers both the flag and the log calls, so they cannot drift apart
 * between threads.
 */
#include "Util/TraceLog.h"

#include <array>
#include <atomic>
#include <utility>

#include "dibrel/Lock.h"
#include "dibrel/Log.h"
#include "dibrel/Settings.h"

namespace {

constexpr int kDefaultLevel = 10;
constexpr int kTraceSeverity = 6;

CIntSetting sts_headerFooterDumpLevel("Formatter.df.headerFooter.dumpLevel", kSettingPublic, 10);
CIntSetting sts_styleDumpLevel("Formatter.df.style.dumpLevel", kSettingPublic, 2);
CIntSetting sts_headingDumpLevel("Formatter.df.headingDetection.dumpLevel", kSettingPublic, 5);

struct ModuleState {
  // Atomic because LogModuleLevel reads it without the lock, possibly while SetLogModuleLevels is
  // storing a new value.
  std::atomic<int> level = kDefaultLevel;
  bool lineOpen = false;  // under g_logLock
};

tagCRITICAL_SECTION g_logLock;
// Indexed directly by the TraceModule number, so every enumerator has to stay below
// kLogModuleCount.
std::array<ModuleState, kLogModuleCount> g_modules;

int Number(TraceModule module) { return static_cast<int>(module); }

int ConfiguredLevel(TraceModule module) {
  switch (module) {
    case TraceModule::HeaderFooterDump:
      return sts_headerFooterDumpLevel;
    case TraceModule::StyleDump:
      return sts_styleDumpLevel;
    case TraceModule::HeadingDump:
      return sts_headingDumpLevel;
    default:
      return kDefaultLevel;
  }
}

}  // namespace

void SetLogModuleLevels() {
  const std::lock_guard lock(g_logLock);
  for (int number = 0; number < kLogModuleCount; ++number) {
    g_modules[number].level = ConfiguredLevel(static_cast<TraceModule>(number));
    g_modules[number].lineOpen = false;
  }
}

void InitLogModuleLevels() {
  SetLogModuleLevels();
  for (const TraceModule module : {TraceModule::HeaderFooterDump, TraceModule::StyleDump, TraceModule::HeadingDump}) {
    DibrelCreateModule(Number(module));
  }
}

int LogModuleLevel(TraceModule module) { return g_modules[Number(module)].level; }

// A higher number means more detail: with the style dump at its default of 2, a level 2 line is
// written and a level 3 line is not.
bool TraceLog::IsOn(int level) const { return FindLogModule(Number(m_module)) && LogModuleLevel(m_module) >= level; }

void TraceLog::WriteLine(std::string_view text, int line) const {
  const std::lock_guard lock(g_logLock);
  // Looked up again under the lock, since IsOn ran without it. Leaving here keeps the open-line
  // flag unchanged.
  RecLogModule* module = FindLogModule(Number(m_module));
  if (!module) return;
  // Reads and clears the flag in one step: an open line is completed, and the next call starts
  // afresh.
  if (std::exchange(g_modules[Number(m_module)].lineOpen, false)) {
    module->Append(text);
    module->EndLine(kTraceSeverity, m_file, line);
  } else {
    module->WriteLine(kTraceSeverity, m_file, line, text);
  }
}

void TraceLog::WritePiece(std::string_view text) const {
  const std::lock_guard lock(g_logLock);
  RecLogModule* module = FindLogModule(Number(m_module));
  if (!module) return;
  if (std::exchange(g_modules[Number(m_module)].lineOpen, true)) {
    module->Append(text);
  } else {
    module->BeginLine(text);
  }
}
