#include "dibrel/Log.h"

#include <array>
#include <atomic>
#include <utility>

#include "dibrel/Lock.h"

namespace {

tagCRITICAL_SECTION g_lock;
TraceSink g_sink;
std::array<RecLogModule, kLogModuleCount> g_modules;
std::array<std::atomic<bool>, kLogModuleCount> g_present;

bool IsModuleNumber(int module) { return module >= 0 && module < kLogModuleCount; }

}  // namespace

void RecLogModule::BeginLine(std::string_view text) {
  const std::lock_guard lock(g_lock);
  m_openLine = text;
}

void RecLogModule::Append(std::string_view text) {
  const std::lock_guard lock(g_lock);
  m_openLine += text;
}

void RecLogModule::EndLine(int severity, std::string_view file, int line) {
  const std::lock_guard lock(g_lock);
  WriteLine(severity, file, line, std::exchange(m_openLine, {}));
}

void RecLogModule::WriteLine(int severity, std::string_view file, int line, std::string_view text) {
  const std::lock_guard lock(g_lock);
  if (g_sink) g_sink({static_cast<int>(this - g_modules.data()), severity, file, line, text});
}

void SetTraceSink(TraceSink sink) {
  const std::lock_guard lock(g_lock);
  g_sink = std::move(sink);
  if (g_sink) return;
  for (std::atomic<bool>& present : g_present) present = false;
  g_modules.fill({});
}

RecLogModule* DibrelCreateModule(int module) {
  const std::lock_guard lock(g_lock);
  if (g_sink && IsModuleNumber(module)) g_present[module] = true;
  return FindLogModule(module);
}

RecLogModule* FindLogModule(int module) {
  return IsModuleNumber(module) && g_present[module] ? &g_modules[module] : nullptr;
}
