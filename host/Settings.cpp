#include "Settings.h"

#include "CommandError.h"
#include "dibrel/Settings.h"
#include "dibrel/UnknownSettings.h"
#include "morvat/PageFormatter.h"

namespace {

// The keys of a page formatter's own settings are unknown until one has been made.
void DeclareFormatterKeys() {
  const ScopedSettingsCollection scratch;
  PageFormatter::Create()->Release();
}

void LoadFile(const std::string& path) {
  std::string firstReport;
  SetSettingsErrorHandler([&](const std::string& report) {
    if (firstReport.empty()) firstReport = report;
  });
  const RECERR result = kRecSettingLoadW(kGetSID(), Utf8toUtf16(path));
  SetSettingsErrorHandler(nullptr);
  if (!firstReport.empty()) throw CommandError(firstReport, CommandError::kBadUsage);
  if (Failed(result)) throw CommandError(path + ": cannot be read");
}

void Assign(const std::string& assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos)
    throw CommandError("--set " + assignment + ": expected KEY=VALUE", CommandError::kBadUsage);
  const std::string key = assignment.substr(0, equals), value = assignment.substr(equals + 1);
  if (Failed(kRecSetSettingU8(kGetSID(), key, value))) {
    throw CommandError(StrFormat("\"%s\" is not a value of %s", value, key), CommandError::kBadUsage);
  }
}

}  // namespace

void ApplySettings(const std::string& file, const std::vector<std::string>& assignments) {
  if (file.empty() && assignments.empty()) return;
  DeclareFormatterKeys();
  const std::set<std::string> unknownBefore = kRecListUnknownSettingsU8(kGetSID());
  if (!file.empty()) LoadFile(file);
  for (const std::string& assignment : assignments) Assign(assignment);
  for (const std::string& key : kRecListUnknownSettingsU8(kGetSID())) {
    if (!unknownBefore.contains(key)) throw CommandError("unknown setting " + key, CommandError::kBadUsage);
  }
}
