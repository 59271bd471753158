/*
 * Holds the settings for serif and pitch information as file-local objects read through two
 * getters, and defines the three developer hooks, which start out switched off.
 */
#include "input/ConversionSettings.h"

#include "dibrel/Settings.h"

namespace {

constexpr size_t kMaxHookPathLength = 1024;

constexpr int32_t Value(FontTraitHandling handling) { return static_cast<int32_t>(handling); }

// The names are what a setting's text is matched with, and the values must stay those of
// `FontTraitHandling`, because the getters cast them straight back.
constexpr SEnumTypeElement kSerifHandlings[] = {
    {"Normal", Value(FontTraitHandling::Normal)},
    {"ToUndefined", Value(FontTraitHandling::ToUndefined)},
    {"UndefinedToSerif", Value(FontTraitHandling::UndefinedToDefault)},
};
// Differs from the serif table only in its third name, which stands for the same enum value.
constexpr SEnumTypeElement kProportionalHandlings[] = {
    {"Normal", Value(FontTraitHandling::Normal)},
    {"ToUndefined", Value(FontTraitHandling::ToUndefined)},
    {"UndefinedToProportional", Value(FontTraitHandling::UndefinedToDefault)},
};

// Declared so that the keys exist; it is the kernel that reads them.
const CIntSetting rejectedLetter("Kernel.Chr.Rejected", kSettingPublic, '~');
const CIntSetting missingLetter("Kernel.Chr.Missing", kSettingPublic, '^');

const CEnumSetting serifHandling("formatter.pf.cpage2nupa.serifhandling", kSettingHidden, kSerifHandlings,
                                 Value(FontTraitHandling::Normal));
// Unlike the serif setting, this one is active by default: a letter without pitch information
// counts as proportional unless the setting says otherwise.
const CEnumSetting proportionalHandling("formatter.pf.cpage2nupa.proportionalhandling", kSettingHidden,
                                        kProportionalHandlings, Value(FontTraitHandling::UndefinedToDefault));

}  // namespace

ARRAY_THRESHOLD g_conversionXmlDumpPath(kMaxHookPathLength);
INT_THRESHOLD g_conversionDrawSwitch(0);
ARRAY_THRESHOLD g_conversionFormPath(kMaxHookPathLength);

FontTraitHandling SerifHandling() { return static_cast<FontTraitHandling>(serifHandling.Get()); }

FontTraitHandling ProportionalHandling() { return static_cast<FontTraitHandling>(proportionalHandling.Get()); }
