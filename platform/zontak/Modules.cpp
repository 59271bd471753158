/*
 * Keeps one process-wide map from module names to entry points, guarded by a mutex; loading copies
 * an entry set out of it, and the copy then serves lookups without the lock.
 */
#include "zontak/Modules.h"

#include <mutex>

#include "zontak/TableEngine.h"

struct KernelModule {
  ModuleEntries entries;
};

namespace {

struct ModuleTable {
  std::mutex mutex;
  std::map<std::string, ModuleEntries, std::less<>> modules = {{kTableEngineModule, TableEngineEntries()}};
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

}  // namespace

void kRecRegisterInternalModule(std::string_view name, ModuleEntries entries) {
  const std::scoped_lock lock(Table().mutex);
  // An empty set stays in the map; loading treats it like an unknown name.
  Table().modules[std::string(name)] = std::move(entries);
}

// On success the caller owns the module and must end it with kRecFreeModule; a failed lookup
// leaves null.
RECERR kRecLoadInternalModule(std::string_view name, KernelModule** module) {
  if (module == nullptr) return RECERR::InvalidParameter;
  *module = nullptr;
  const std::scoped_lock lock(Table().mutex);
  const auto found = Table().modules.find(name);
  if (found == Table().modules.end() || found->second.empty()) return RECERR::ModuleMissing;
  *module = new KernelModule{found->second};
  return RECERR::Ok;
}

void kRecFreeModule(KernelModule* module) { delete module; }

ModuleEntry nsW32_GetProcAddress(const KernelModule* module, std::string_view name) {
  if (module == nullptr) return nullptr;
  const auto found = module->entries.find(name);
  return found == module->entries.end() ? nullptr : found->second;
}
