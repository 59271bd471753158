/*
 * Loads the conversion module, has it write one page to a file and frees it again, all under one
 * lock, so that threads take turns with it. A failing step ends the work without a report.
 */
#include "core/ConvInfo.h"

#include <memory>

#include "dibrel/Lock.h"
#include "dibrel/Strings.h"
#include "zontak/Modules.h"

namespace {

constexpr int kConverter = 1;
constexpr int kConverterKind = 1;

tagCRITICAL_SECTION g_conversionLock;

void WriteWithModule(const KernelModule* module, const std::string& path, LS_OBJID page) {
  const auto init = GetModuleEntry<int(const char* directory)>(module, "InitConv");
  const auto close = GetModuleEntry<int(int converter)>(module, "CloseConv");
  const auto create = GetModuleEntry<int(int converter, int kind)>(module, "CreateConv");
  const auto write = GetModuleEntry<int(int converter, LS_OBJID page, const char* path)>(module, "WriteToFile");

  if (!init || init(".") != 0) return;
  // The result is ignored, so a close that fails does not keep the converter from being created.
  if (close) close(kConverter);
  if (!create || create(kConverter, kConverterKind) != 0) return;
  if (!write || write(kConverter, page, path.c_str()) != 0) return;
  if (close) close(kConverter);
}

}  // namespace

void WriteConvInfo(std::u16string_view path, LS_OBJID page) {
  if (path.empty() || !page) return;
  const std::lock_guard lock(g_conversionLock);
  KernelModule* loaded = nullptr;
  if (Failed(kRecLoadInternalModule("ConvInfo.dlc", &loaded)) || !loaded) return;
  // Declared after the lock, so the module is freed while the lock is still held.
  const std::unique_ptr<KernelModule, decltype(&kRecFreeModule)> module(loaded, kRecFreeModule);
  WriteWithModule(module.get(), Utf8Str(path), page);
}
