/*
 * Runs font mapping on one page as a fixed chain of steps that share one FontMapperData. Lines,
 * runs and logical fonts are made first; then the fonts get candidates, which are measured and
 * ranked, and the result is written into the runs. The last steps correct script sizes, make a
 * default run and dissolve the lines, so that the runs hang directly from their containers.
 */
#include "FontMapper/MappingFonts.h"

#include "FontMapper/FontMapperData.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/GuardedStep.h"

namespace {

// Their own letters are small, but a word processor shrinks them again.
void AdjustSubSuperScriptSizes(const NupaPageHeader& header) {
  for (const Ref<NupaTextRun>& run : CollectNodes<NupaTextRun>(header)) {
    NupaCharFormat& format = run->m_charFormat;
    const bool isScript = format.subSuperScript == L_SU_SUBSCRIPT || format.subSuperScript == L_SU_SUPERSCRIPT;
    // The value counts only when the format's flag says that it is set.
    if (!format.Has(L_CF_SUBSUPERSCRIPT) || !isScript) continue;
    // A subscript of size 700 after a run of 1200 becomes 1200. A script with no run before it
    // keeps its own size.
    if (const Ref<NupaTextRun> previous = run->GetPrevTextRun()) format.fontSize = previous->m_charFormat.fontSize;
  }
}

void CreateDefaultTextRun(FontMapperData& data) {
  const auto run = MakeNode<NupaTextRun>();
  // Needs the logical fonts, so it has to come after CreateDataStructure.
  run->m_font = FindChildOfType(data.logPage, NodeType::Font);
  data.logPage.m_default_TextRun = run;
  data.physPage.SetDefaultTextRun(run);
}

// The lines have served their purpose; paragraph detection makes its own.
void Convert2Obsolete(FontMapperData& data) {
  for (const NupaNodePtr& container : CollectLetterContainers(data.physPage)) {
    for (const NupaNodePtr& line : CollectNodesOfType(*container, NodeType::TextLine)) {
      // The runs move to the container before their line is unlinked, so they stay in the tree
      // throughout. Appending line by line keeps the runs in the order of the lines.
      AppendChildNodes(*container, CollectNodesOfType(*line, NodeType::TextRun));
      UnlinkNode(line);
      line->ReleaseReferences();
    }
  }
}

// Narrows the options of the stage's own checkpoints to fonts for one call, then puts the saved
// copies back, so that later checkpoints show what was configured.
void ShowFontSummary(PageDebugSetting& debug, NupaPageHeader& header, MANWIN* window) {
  const NodeDrawSetting drawOptions = debug.fm.drawOptions;
  const NodeDumpSetting dumpOptions = debug.fm.dumpOptions;
  debug.fm.drawOptions.includeTypes = debug.fm.dumpOptions.includeTypes = {NodeType::Font};
  debug.fm.drawOptions.fontCompactView = true;
  ShowCheckpoint(debug, debug.fm, "Summa LFonts", &header, window);
  debug.fm.drawOptions = drawOptions;
  debug.fm.dumpOptions = dumpOptions;
}

}  // namespace

void MappingFonts(FormatterSettingImpl& settings, NupaPageHeader& header, std::span<const ZoneLetters> beyondZones) {
  PageDebugSetting& debug = settings.m_debug;
  MANWIN* window = OpenCheckpointWindowIf(debug.draw, &header, debug.fm.draw, "FM");
  Checkpoint(debug, debug.fm, "Input_of_MappingFonts", &header, window);
  // The input checkpoint comes before this return, so a header without a physical page still gets
  // that one. No logical page is created for it.
  if (!header.m_physPage) return;

  FontMapperData data{settings, *header.m_physPage, *header.GetOrCreateLogPage()};
  data.lettersBeyondZones = beyondZones;
  data.logPage.m_PageSize = data.physPage.m_PageSize;
  // A page of no size gets no rectangle: the shape takes none that has no coordinate above 0.
  data.logPage.m_shape.AddRect(PageRect(data.logPage.m_PageSize));

  GuardedStep(kFontMapperLog, settings, "Error in CreateDataStructure function!", [&] { CreateDataStructure(data); });
  GuardedStep(kFontMapperLog, settings, "Error in SetChoices function!", [&] { SetChoices(data); });
  CalcAttribs(data);
  GuardedStep(kFontMapperLog, settings, "Error in BestChoice function!", [&] { BestChoice(data); });
  GuardedStep(kFontMapperLog, settings, "Error in SetCharAttribute function!", [&] { SetCharAttribute(data); });
  // Has to follow SetCharAttribute, which writes the run sizes and would overwrite the ones copied
  // here.
  AdjustSubSuperScriptSizes(header);
  CreateDefaultTextRun(data);
  GuardedStep(kFontMapperLog, settings, "Error in Convert2Obsolete function!", [&] { Convert2Obsolete(data); });

  Checkpoint(debug, debug.fm, "Output_of_MappingFonts", &header, window);
  ShowFontSummary(debug, header, window);
}
