#include "Util/GlobalFormatterSettingImpl.h"

#include "Util/DumpPath.h"

namespace {

// Made at load, so that its keys are known to the first file that names them.
[[maybe_unused]] const GlobalFormatterSettingImpl& g_settings = GlobalSettings();

}  // namespace

GlobalFormatterSettingImpl& GlobalSettings() {
  static GlobalFormatterSettingImpl settings;
  return settings;
}

void GlobalFormatterSettingImpl::LoadFormatterSettings() {
  m_sid = kGetSID();
  // The directory comes first: emptying it afterwards would take the text file that deriving opens in it.
  const std::u16string path = FindSettingsFile(u"formatter.sts");
  if (!path.empty()) kRecSettingLoadW(m_sid, path);
  PrepareDumpDirectory(m_debug.dump);
  if (!path.empty()) m_debug.Derive();
}

std::u16string GlobalFormatterSettingImpl::FindSettingsFile(std::u16string_view name) {
  const std::u16string path = kRecGetDataPathW().append(name);
  return CFMUtil::IsExistingStream(path) ? path : std::u16string();
}

void GlobalFormatterSettingImpl::LoadSettingsFile(std::u16string_view path) {
  if (path.empty()) return;
  const ScopedSID context(m_sid);
  kRecSettingLoadW(m_sid, path);
  m_debug.Derive();
}

void GlobalFormatterSettingImpl::SaveToFile(std::u16string_view path) const { SaveFormatterSettings(m_sid, path); }

void SaveFormatterSettings(int sid, std::u16string_view path) {
  if (!path.empty()) kRecSettingSaveW(sid, kRecSettingGetHandle("formatter"), path);
}
