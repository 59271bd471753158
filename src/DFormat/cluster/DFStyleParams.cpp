/*
 * Reads the tuning numbers of the style finder into a thread-local DFStyleParams and hands it out
 * by const reference. Load() fetches each value by its short name through helpers that add the
 * common prefix, fall back on the given default and trace the result, then derives the distances
 * from the values just read. Until Load() has run on a thread, Current() returns the zeros of the
 * struct there, so each thread that measures distances has to load for itself.
 */
#include "DFormat/cluster/DFStyleParams.h"

#include <string>

#include "DFormat/cluster/ClusterTrace.h"
#include "dibrel/Settings.h"
#include "dorvu/Conversions.h"

namespace {

constexpr uint32_t kFlags = kSettingTuning | kSettingTransient;

thread_local DFStyleParams t_params;

std::string MakeKey(const char* name) { return std::string("Formatter.df.style.") + name; }

int32_t GetInt(const char* name, int32_t defaultValue) {
  const std::string key = MakeKey(name);
  const int32_t value = CIntSetting(key, kFlags, defaultValue);
  kClusterTrace.Line(kTraceSummary, "%s = %d", key, value);
  return value;
}

float GetDouble(const char* name, double defaultValue) {
  const std::string key = MakeKey(name);
  const auto value = static_cast<float>(CDoubleSetting(key, kFlags, defaultValue).Get());
  kClusterTrace.Line(kTraceSummary, "%s = %f", key, value);
  return value;
}

}  // namespace

// The reference stays bound to this thread's object, so a later Load() on the thread changes the
// values seen through it.
const DFStyleParams& DFStyleParams::Current() { return t_params; }

bool DFStyleParams::GetBool(const char* name, bool defaultValue) {
  const std::string key = MakeKey(name);
  const bool value = CBoolSetting(key, kFlags, defaultValue);
  kClusterTrace.Line(kTraceSummary, "%s = %s", key, value ? "true" : "false");
  return value;
}

// Belongs before the first element is added to a clusterer: distances measured during the adding
// can be reused in Compute(), and would otherwise mix with ones measured under new values.
void DFStyleParams::Load() {
  DFStyleParams& params = t_params;
  params.maxCharStyles = GetInt("maxCharStyles", 7);
  params.maxParaStyles = GetInt("maxParaStyles", 7);
  params.maxDiffAlignment = GetDouble("MaxDiff.Alignment", 4.0);
  params.metricIndent = GetDouble("Metric.Indent", 36.0);
  params.distanceIndent = GetDouble("Distance.Indent", 4.0);
  // A negative default leaves the attribute switched off, since its difference function returns 0
  // for a cap that is not positive. The same holds for RightIndent, SpaceBefore and SpaceAfter
  // below.
  params.maxDiffFirstLineIndent = GetDouble("MaxDiff.FirstLineIndent", -1.0);
  params.maxDiffLeftIndent = GetDouble("MaxDiff.LeftIndent", 4.0);
  params.maxDiffRightIndent = GetDouble("MaxDiff.RightIndent", -4.0);
  params.metricSpace = GetDouble("Metric.Space", 36.0);
  params.distanceSpace = GetDouble("Distance.Space", 0.1);
  params.maxDiffSpaceBefore = GetDouble("MaxDiff.SpaceBefore", -2.0);
  params.maxDiffSpaceAfter = GetDouble("MaxDiff.SpaceAfter", -1.0);
  params.unsetSpaceBefore = GetDouble("Unset.SpaceBefore", 0.0);
  params.unsetSpaceAfter = GetDouble("Unset.SpaceAfter", 0.0);
  params.metricLineSpace = GetDouble("Metric.LineSpace", 12.0);
  params.distanceLineSpace = GetDouble("Distance.LineSpace", 12.0);
  params.maxDiffLineSpacing = GetDouble("MaxDiff.LineSpacing", 6.0);
  params.maxDiffBullets = GetDouble("MaxDiff.Bullets", 4.0);
  params.maxDiffPagination = GetDouble("MaxDiff.Pagination", 4.0);
  params.metricDropCap = GetDouble("Metric.DropCap", 12.0);
  params.maxDiffDropCap = GetDouble("MaxDiff.DropCap", 4.0);
  params.maxDiffTabs = GetDouble("MaxDiff.Tabs", 4.0);
  params.metricTabs = GetDouble("Metric.Tabs", 36.0);
  params.metricFontSize = GetDouble("Metric.FontSize", 50.0);
  params.unitFontSize = GetDouble("unit.FontSize", 15.0);
  params.unitFontSizeHeading = GetDouble("unit.FontSizeHeading", 6.0);
  params.maxDiffFontStyle = GetDouble("MaxDiff.FontStyle", 3.0);
  params.maxDiffUnderline = GetDouble("MaxDiff.Underline", 2.0);
  params.maxDiffStrikethrough = GetDouble("MaxDiff.Strikethrough", 2.0);
  params.maxDiffSubsuperscript = GetDouble("MaxDiff.Subsuperscript", 2.0);
  params.maxDiffForegroundColor = GetDouble("MaxDiff.ForegroundColor", 12.0);
  params.maxDiffBackgroundColor = GetDouble("MaxDiff.BackgroundColor", 12.0);
  params.maxDiffLanguage = GetDouble("MaxDiff.Language", 1.0);
  params.metricCharspacing = GetDouble("Metric.Charspacing", 20.0);
  params.distanceCharSpacing = GetDouble("Distance.CharSpacing", 1.5);
  params.maxDiffFontName = GetDouble("MaxDiff.FontName", 3.0);
  params.maxDiffFontFamily = GetDouble("MaxDiff.FontFamily", 3.0);
  params.maxDiffFontPitch = GetDouble("MaxDiff.FontPitch", 3.0);
  // Serves twice: as the weight of the group type difference and as an input to the merge limit of
  // the character clusterer, so a change moves both.
  params.maxDiffCharStyleFinder = GetDouble("MaxDiff.CharStyleFinder", 3.0);
  params.multiplierCharStyleFinder = GetDouble("multiplier.CharStyleFinder", 0.7);
  params.maxDiffParaStyleFinder = GetDouble("MaxDiff.ParaStyleFinder", 3.0);
  params.multiplierParaStyleFinder = GetDouble("multiplier.ParaStyleFinder", 0.5);

  // The products need the values read above. The defaults give 4 * 36 = 144 for indents, 0.1 * 36
  // = 3.6 for spaces, 12 * 12 = 144 for line spacing and 1.5 * 20 = 30 for character spacing. The
  // paragraph distances divide by the first three, so none of their factors may be zero.
  params.indentDistance = params.distanceIndent * params.metricIndent;
  params.spaceDistance = params.distanceSpace * params.metricSpace;
  params.lineSpaceDistance = params.distanceLineSpace * params.metricLineSpace;
  params.charSpacingDistance = params.distanceCharSpacing * params.metricCharspacing;
  // Supplies the font size of paragraphs without a character format and the scale of
  // representatives that have none.
  L_GetDefaultCharFormat(&params.defaultCharFormat);
}
