/*
 * Defines the settings that the kernel shares, with their names and defaults.
 */
#include "zontak/KernelSettings.h"

namespace {

constexpr SEnumTypeElement kProcessingModes[] = {
    {"Normal", static_cast<int>(ProcessingMode::Normal)},
    {"WordProcessor", static_cast<int>(ProcessingMode::WordProcessor)},
};

CIntSetting s_rejectionSymbol("Kernel.Chr.Rejected", kSettingPublic, u'~');

}  // namespace

CEnumSetting sts_ProcessingMode("Kernel.ProcessingMode", kSettingPublic, kProcessingModes,
                                static_cast<int>(ProcessingMode::Normal));
CBoolSetting sts_formEnableReadableLFRFieldNames("Kernel.Form.EnableReadableLFRFieldNames", kSettingPublic, false);

// `sid` must be current while the setting is read. The setting holds an int, which is cut to one
// UTF-16 unit, so a character beyond that range does not fit.
char16_t kRecGetRejectionSymbol(int sid) {
  const ScopedSID current(sid);
  return static_cast<char16_t>(s_rejectionSymbol.Get());
}
