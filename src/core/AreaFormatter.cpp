/*
 * Runs paragraph detection again on a single area. The area's runs and words are taken out of it
 * and handed to AnalyzeTextLine, whose resulting lists then feed PDMainWorkFlow on the same
 * detector, so the two calls have to keep this order. An optional dump file records the state
 * between the steps; every part of it goes to one path, with the first writer starting the file
 * and the later ones appending.
 */
#include "core/AreaFormatter.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/DropCapFonts.h"
#include "ParaDetect/CPD.h"
#include "Util/DumpPath.h"
#include "Util/GuardedStep.h"
#include "core/PageFormatterImpl.h"
#include "core/PageLog.h"
#include "dibrel/Files.h"

namespace {

constexpr LogSource kAreaLog{"AreaFormatter", kWorkflowLog.file};

// The sections of the dump file.
enum class DumpSection { Parameters = 1, Inputs, Runs, DropFonts, TextAreas, TableAreas };

std::string Heading(DumpSection section) { return StrFormat("\n\n------ CHP%d ----------\n\n", section); }

void WriteBanner(FILE* file, std::string_view title) { FilePrint(file, "\n@@@@@@@@@@@@@ %s @@@@@@@@@@@@@\n", title); }

void DumpParameters(const std::u16string& path, const NupaLArea& area, const Ref<NupaTextRun>& defaultRun,
                    const PFontMap& fontMap) {
  // Mode "w" discards the dump of an earlier run. The later sections open the file with "a", so
  // this one has to come first.
  const UniqueFile file = OpenFile(path, "w");
  if (!file) return;
  FilePrint(file.get(), "%s", Heading(DumpSection::Parameters));
  WriteBanner(file.get(), "The \"area\" Parameter:");
  area.DumpTree(file.get(), 0, 0);
  // Prints the address of the reference itself, not of the run it refers to, so it says nothing
  // about whether the run is null.
  WriteBanner(file.get(), StrFormat("The \"defrun\" Parameter: %p", static_cast<const void*>(&defaultRun)));
  WriteBanner(file.get(), "The \"fontMap\" Parameter:");
  DumpNodeMap(fontMap, file.get());
}

void DumpInputs(const std::u16string& path, const NupaLArea& area, const Ref<NupaTextRun>& defaultRun,
                const PFontMap& fontMap) {
  const UniqueFile file = OpenFile(path, "a");
  if (!file) return;
  FilePrint(file.get(), "%s", Heading(DumpSection::Inputs));
  WriteBanner(file.get(), "The \"area\":");
  area.DumpTree(file.get(), 0, 0);
  WriteBanner(file.get(), "The \"defrun\":");
  // The default run may be null; its banner is then followed by nothing.
  if (defaultRun) defaultRun->DumpTree(file.get(), 0, 0);
  WriteBanner(file.get(), "The \"fontMap\":");
  DumpNodeMap(fontMap, file.get());
}

// An empty path means that dumping is off, and a file that cannot be opened skips the section.
// Neither affects the formatting.
void AppendNodeListDump(const NodeList& nodes, const std::u16string& path, DumpSection section) {
  const UniqueFile file = path.empty() ? nullptr : OpenFile(path, "a");
  if (!file) return;
  Quietly([&] {
    FilePrint(file.get(), "%s", Heading(section));
    for (const NupaNodePtr& node : nodes) node->DumpTree(file.get(), 0, 0);
  });
}

// Detaches the runs and words from the area and returns them in their order as children. Children
// of other types stay where they are.
NodeList TakeRunsAndWords(NupaLArea& area) {
  NodeList taken;
  for (const NupaNodePtr& child : NodesOf(area.m_list)) {
    if (!child.Is(NodeType::TextRun) && !child.Is(NodeType::PWordInfo)) continue;
    area.RemoveChild(child);
    taken.push_back(child);
  }
  return taken;
}

}  // namespace

RECERR AreaFormatter(PageFormatterImpl& formatter, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun,
                     const PFontMap& fontMap) {
  if (!formatter.m_settings || !area) return RECERR::FormatterFailed;
  FormatterSettingImpl& settings = *formatter.m_settings;
  // Bound to a named object so that the settings' identifier stays in force until the function
  // returns.
  const ScopedSID context(settings.m_sid);
  CPD detector(&settings);
  kWorkflowLog.Log("Begin AreaFormatter");

  const PageDumpGroup& dump = settings.m_debug.dump;
  const std::u16string dumpPath = MakePageDumpPath(dump, dump.mainWorkFlowParameters.Get(), u"txt");
  // Does nothing without a path, and runs the writer as a guarded step so that a failed dump does
  // not end the formatting.
  const auto dumpWith = [&](auto write) {
    if (dumpPath.empty()) return;
    GuardedStep(kWorkflowLog, settings, "Error in DUMP!", [&] { write(dumpPath, *area, defaultRun, fontMap); });
  };
  // Written before the type is tested, so that an area turned away below still leaves its
  // parameters in the file.
  dumpWith(DumpParameters);
  if (!area->IsText() && !area->IsTable()) {
    kAreaLog.Error("This Area is neither Text nor Table!", RECERR::FormatterFailed);
    return RECERR::FormatterFailed;
  }
  dumpWith(DumpInputs);

  // The markers that the edit spelled back are those that the page showed: a number that no longer follows on from
  // the item before, as "4." behind "2." where a picture took the third item, is still the item's marker.
  const std::map<int32_t, _LE_BULLETTYPE> spelledMarkers = std::exchange(area->m_spelledMarkers, {});
  // Taken out of the area by exchange, like the markers above, so a later run on the same area
  // does not use them a second time. Both locals have to outlive the detector calls, because the
  // inputs only point to them.
  const std::optional<NupaLArea::GoesOn> goesOn = std::exchange(area->m_goesOn, std::nullopt);
  // The initializers run in order: the runs leave the area before it is put into a list. Exactly
  // one of textAreas and tableAreas receives it, and the other starts empty.
  TextLineInput lines{.textElements = TakeRunsAndWords(*area),
                      .defaultRun = defaultRun,
                      .spelledMarkers = spelledMarkers.empty() ? nullptr : &spelledMarkers};
  (area->IsText() ? lines.textAreas : lines.tableAreas).push_back(area);
  AppendNodeListDump(lines.textElements, dumpPath, DumpSection::Runs);
  CollectPFontsOfKind4FromMap(fontMap, lines.dropFonts);
  AppendNodeListDump(lines.dropFonts, dumpPath, DumpSection::DropFonts);
  detector.AnalyzeTextLine(area->m_letterArray, lines);
  // These lists are dumped after the analysis and show what it left in them, whereas the runs and
  // drop fonts above were written as its input.
  AppendNodeListDump(lines.textAreas, dumpPath, DumpSection::TextAreas);
  AppendNodeListDump(lines.tableAreas, dumpPath, DumpSection::TableAreas);

  kWorkflowLog.Log("Begin CPD::PDMainWorkFlow");
  ParaDetectInput input{.owner = area,
                        .textAreas = lines.textAreas,
                        .tableAreas = lines.tableAreas,
                        .defaultRun = defaultRun,
                        .dropFonts = lines.dropFonts,
                        .goesOn = goesOn ? &*goesOn : nullptr};
  // The outcome is not passed on: a failure in this step is logged, and the function still returns
  // Ok.
  GuardedStep(kWorkflowLog, settings, "pPD.PDMainWorkFlow!", [&] { detector.PDMainWorkFlow(input); });
  kWorkflowLog.Log("End CPD::PDMainWorkFlow");
  kWorkflowLog.Log("End AreaFormatter");
  return RECERR::Ok;
}
