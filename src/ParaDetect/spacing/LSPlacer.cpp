/*
 * Prepares the paragraphs of the given areas for line spacing and then has the spacing placed.
 * Each area's paragraphs are sorted by baseline, those without letters are removed, and the rest
 * are linked and measured into one record per area. Placement starts only after all records are
 * complete. Debug switches from an ini file can skip the work, draw the page before and after it,
 * or write a dump. An exception ends the work without reaching the caller.
 */
#include "ParaDetect/spacing/LSPlacer.h"

#include <ctime>
#include <filesystem>
#include <mutex>

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/spacing/MeasureLines.h"
#include "ParaDetect/spacing/PlaceLineSpacing.h"
#include "Util/FormatterSettingImpl.h"
#include "dibrel/Files.h"
#include "varno/Defaults.h"

namespace {

// The section "LSP" of "Formatter.ini".
struct LspDebugSwitches {
  bool skip = false;
  bool drawAfterInit = false;
  bool drawAfterLSP = false;
  bool dumpToFile = false;
  std::string dumpFile;  // empty for a file in the dump directory
};

// A key that the file no longer has keeps its last value, except "skip".
LspDebugSwitches ReadDebugSwitches() {
  static constexpr const char* kSection = "LSP";
  static std::mutex mutex;
  // Shared by all calls, so it is read and changed only under the lock. The caller gets a copy.
  static LspDebugSwitches last;

  const DefaultLocation ini("Formatter.ini");
  const std::scoped_lock lock(mutex);
  last.skip = GetDefaultValue(kSection, "skip", false, ini);
  last.drawAfterInit = GetDefaultValue(kSection, "drawAfterInit", last.drawAfterInit, ini);
  last.drawAfterLSP = GetDefaultValue(kSection, "drawAfterLSP", last.drawAfterLSP, ini);
  last.dumpToFile = GetDefaultValue(kSection, "dump_to_file", last.dumpToFile, ini);
  last.dumpFile = GetDefaultValue(kSection, "dumpFile", last.dumpFile.c_str(), ini);
  return last;
}

// A null result means that no dump is wanted. The time in seconds is appended to the whole base
// name, extension included, as in "lspdump.txt-1700000000.txt".
UniqueFile OpenDumpFile(const LspDebugSwitches& switches, const FormatterSettingImpl& settings) {
  if (!switches.dumpToFile) return nullptr;
  std::string base = switches.dumpFile;
  if (base.empty())
    base = (std::filesystem::path(Utf8Str(settings.m_debug.dump.dumpDir.Get())) / "lspdump.txt").string();
  return OpenFile(StrFormat("%s-%li.txt", base, std::time(nullptr)), "wt");
}

bool HasLetters(const NupaLPara& para) {
  return std::ranges::any_of(LinesOf(para), [](const Ref<NupaLTextLine>& line) { return !line->m_letters.empty(); });
}

// A gap of less than half a line is none.
void ChainParagraphs(NupaLPara& previous, NupaLPara& para) {
  previous.nextLspPara = &para;
  // A paragraph without a first line is linked all the same, but its space before is left as it
  // was.
  if (!para.m_firstLine) return;
  const tagRECT& first = para.m_firstLine->Box();
  if (previous.m_lastLine) para.m_physSpaceBefore = first.top - previous.m_lastLine->Box().bottom;
  if (2 * para.m_physSpaceBefore < Height(first)) para.m_physSpaceBefore = 0;
}

// Those without a letter leave the area. One that has letters stays, also when its first line has none: its words
// would be lost.
std::vector<Ref<NupaLPara>> CollectAreaParagraphs(NupaLArea& area, const LineMeasuring& measuring) {
  // The loop runs over this separate list, so paragraphs can be removed from the area on the way.
  // The list also keeps a removed paragraph alive for the ReleaseReferences call.
  std::vector<Ref<NupaLPara>> paras = ParasOf(area);
  // The links and the gaps are made between neighbours, so the paragraphs have to be in order down
  // the page first.
  SortNodeListByKey(paras, &NupaLPara::GetFirstBaseline);
  std::vector<Ref<NupaLPara>> kept;
  for (const Ref<NupaLPara>& para : paras) {
    if (!HasLetters(*para)) {
      area.RemoveChild(para);
      para->ReleaseReferences();
      continue;
    }
    if (!kept.empty()) ChainParagraphs(*kept.back(), *para);
    // Clears a link left from before. The next paragraph that is kept sets it again, and the last
    // one ends the chain with null.
    para->nextLspPara = nullptr;
    MeasureParagraphLines(*para, measuring);
    kept.push_back(para);
  }
  return kept;
}

std::vector<AreaLineSpacingRecord> CollectRecords(const NodeList& areas, const LineMeasuring& measuring) {
  std::vector<AreaLineSpacingRecord> records;
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    // An area whose paragraphs are all removed still gets a record, with an empty list.
    if (HasChildOfType(*area, NodeType::Para)) records.push_back({area, CollectAreaParagraphs(*area, measuring)});
  }
  return records;
}

}  // namespace

void UpdateParaLSP(const NodeList& areas, const Ref<NupaTextRun>& defaultRun, const Ref<NupaPhysPage>& physPage,
                   FormatterSettingImpl& settings, AreaEdges edges) {
  const auto drawIf = [&](bool enabled) {
    if (!enabled || !physPage) return;
    const PageDrawGroup& draw = settings.m_debug.draw;
    DrawNodeWindows(*physPage, areas,
                    {draw.screenWidth.Get(), draw.screenHeight.Get(), settings.m_pd.rotatedWinMan.Get()});
  };
  try {
    const LspDebugSwitches switches = ReadDebugSwitches();
    if (switches.skip) return;
    // The measuring gets only the plain pointer, so the file has to stay open in this scope while
    // the records are collected.
    const UniqueFile dump = OpenDumpFile(switches, settings);
    const std::vector<AreaLineSpacingRecord> records = CollectRecords(areas, {defaultRun.get(), &settings, dump.get()});
    drawIf(switches.drawAfterInit);
    PlaceLineSpacing(records, edges);
    drawIf(switches.drawAfterLSP);
  } catch (...) {
    // The paragraphs that were not reached get plain spacing from the final check of their formats.
  }
}
