// The life cycle of the library.
#include "morvat/Formatter.h"

#include "DFormat/core/DFLifeCycle.h"
#include "Util/DFTrace.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "Util/TraceLog.h"
#include "dibrel/Lock.h"

namespace {

tagCRITICAL_SECTION g_initLock;
int g_initCount = 0;

// Cleans up after a host that ends, or unloads the library, without its last QuitFormatter.
struct UnloadHandler {
  ~UnloadHandler() {
    constexpr DFReporter kReporter(kExportSource, "DllMain");
    kReporter.Guard(kDocFormatterFailures, [&] {
      if (DestroyDocFormatterRegistry()) kReporter.Log("DllMain : QuitDF");
    });
  }
};

}  // namespace

RECERR InitFormatter() {
  const std::lock_guard lock(g_initLock);
  InitLogModuleLevels();
  if (g_initCount++ == 0) {
    GlobalSettings().LoadFormatterSettings();
    DFDllLoad();
  }
  // Made here and not at load, so that it ends before the static objects that the registry needs.
  static const UnloadHandler unloadHandler;
  return RECERR::Ok;
}

// A QuitFormatter without its InitFormatter does nothing. Counting it, below zero, would make the next balanced pair
// of calls make a second registry over the first, and its last QuitFormatter end a registry that is still in use.
RECERR QuitFormatter() {
  const std::lock_guard lock(g_initLock);
  if (g_initCount > 0 && --g_initCount == 0) DFQuit();
  return RECERR::Ok;
}

GlobalFormatterSetting* GetGlobalFormatterSetting() { return &GlobalSettings(); }
