// Optional parts of the runtime. A module is a set of entry points that the host has registered under a name; no file
// is ever looked for. The table engine is there from the start.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "dibrel/Api.h"
#include "dibrel/Result.h"

using ModuleEntry = void (*)();
using ModuleEntries = std::map<std::string, ModuleEntry, std::less<>>;

// A loaded module; it stays usable until it is freed, even when its name is registered anew.
struct KernelModule;

// Replaces the module of that name; without entries, removes it.
ZONTAK_API void kRecRegisterInternalModule(std::string_view name, ModuleEntries entries);

ZONTAK_API RECERR kRecLoadInternalModule(std::string_view name, KernelModule** module);
ZONTAK_API void kRecFreeModule(KernelModule* module);

// Null when the module has no such entry.
ZONTAK_API ModuleEntry nsW32_GetProcAddress(const KernelModule* module, std::string_view name);

template <typename Function>
Function* GetModuleEntry(const KernelModule* module, std::string_view name) {
  return reinterpret_cast<Function*>(nsW32_GetProcAddress(module, name));
}
