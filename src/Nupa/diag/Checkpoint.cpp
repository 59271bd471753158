#include "Nupa/diag/Checkpoint.h"

#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Util/DumpPath.h"
#include "Util/GlobalFormatterSettingImpl.h"

namespace {

constexpr char kReportSource[] = "Util/Setting";
constexpr int32_t kMessageRise = 150;  // twips above the node

std::string ListedText(std::string_view point, const NupaCheckError& finding) {
  return StrFormat(" - %s - %s", point, finding.message);
}

void DrawFindings(std::string_view point, const CheckList& findings, const MANWIN& pageWindow) {
  MANWIN* window = nullptr;
  for (const NupaCheckError& finding : findings) {
    for (const NupaNodePtr& node : finding.nodes) {
      if (!node || !node->m_shape.IsSet()) continue;
      if (!window) window = pageWindow.clone_window(StrFormat("Check - %s", point));
      if (!window) return;

      node->Draw(window, 0, 0, NodeDrawSetting());
      const tagRECT& box = node->m_shape.boundingRect;
      DrawLabelText(*window, box.left, box.top - kMessageRise, MW_COLOR::Red, finding.message);
    }
  }
  if (window) window->update();
}

// The page of the first finding that names a node.
NupaNodePtr PageOfFindings(const CheckList& findings) {
  for (const NupaCheckError& finding : findings) {
    for (const NupaNodePtr& node : finding.nodes) {
      if (node) return node->FindAncestorOfType(NupaPageHeader::kType);
    }
  }
  return nullptr;
}

template <class WriteLine, class MakePath>
void ReportFindings(DebugCheckGroup& check, std::string_view point, const CheckList& findings, const MANWIN* window,
                    WriteLine writeLine, MakePath makePath) {
  if (findings.empty()) return;
  Quietly([&] {
    check.numOfError = check.numOfError + 1;
    if (check.list) {
      for (const NupaCheckError& finding : findings) writeLine(ListedText(point, finding));
    }
    if (check.draw && window) DrawFindings(point, findings, *window);
    if (const NupaNodePtr page = check.dump ? PageOfFindings(findings) : nullptr) {
      DumpNodeTreeXmlDefault(*page, makePath(StrFormat("Check_%s", point)));
    }
  });
}

}  // namespace

void ShowCheckpoint(const PageDebugSetting& debug, const StageDebugSetting& stage, std::string_view name,
                    const NupaNodePtr& root, MANWIN* window) {
  if (!root || !stage.IsDumpPointEnabled(name)) return;
  if (stage.draw) DrawNodeTree(*root, window, name, stage.drawOptions);
  if (stage.dump) DumpNodeTreeXml(*root, MakePageDumpPathUtf8(debug.dump, name, "xml"), stage.dumpOptions);
}

void CheckCheckpoint(PageDebugSetting& debug, CheckedStageDebugSetting& stage, std::string_view name,
                     const NupaNodePtr& root, MANWIN* window) {
  if (!root || !stage.IsCheckPointEnabled(name) || !stage.check || !debug.check.enabled) return;
  CheckList findings;
  CheckNodeTree(*root, stage.checkOptions, findings);
  debug.Check(name, findings, window);
}

void Checkpoint(PageDebugSetting& debug, CheckedStageDebugSetting& stage, std::string_view name,
                const NupaNodePtr& root, MANWIN* window) {
  ShowCheckpoint(debug, stage, name, root, window);
  CheckCheckpoint(debug, stage, name, root, window);
}

MANWIN* OpenCheckpointWindow(const DebugDrawGroup& draw, const NupaNodePtr& pageHeader, std::string_view name) {
  const Ref<NupaPageHeader> page = pageHeader.As<NupaPageHeader>();
  if (!page || name.empty() || !draw.enabled) return nullptr;
  MANWIN* window = nullptr;
  Quietly([&] {
    window = page->OpenDebugWindow(std::string(name), {draw.xPos, draw.yPos}, {draw.screenWidth, draw.screenHeight},
                                   draw.drawImage);
  });
  return window;
}

MANWIN* OpenCheckpointWindowIf(const DebugDrawGroup& draw, const NupaNodePtr& pageHeader, bool wanted,
                               std::string_view name) {
  return wanted ? OpenCheckpointWindow(draw, pageHeader, name) : nullptr;
}

MANWIN* OpenGlobalCheckpointWindow(const NupaNodePtr& pageHeader, std::string_view name) {
  return OpenCheckpointWindow(GlobalSettings().m_debug.draw, pageHeader, name);
}

MANWIN* OpenGlobalCheckpointWindowIf(const NupaNodePtr& pageHeader, bool wanted, std::string_view name) {
  return wanted ? OpenGlobalCheckpointWindow(pageHeader, name) : nullptr;
}

void PageDebugSetting::Check(std::string_view point, const CheckList& findings, MANWIN* window) {
  ReportFindings(
      check, point, findings, window,
      [&](const std::string& text) { WritePageDebugLogLine("Check", PageName(), text, kReportSource, __LINE__); },
      [&](const std::string& name) { return MakePageDumpPathUtf8(dump, name, "xml"); });
}

void GlobalDebugSetting::Check(std::string_view point, std::u16string_view documentName, const CheckList& findings,
                               MANWIN* window) {
  ReportFindings(
      check, point, findings, window,
      [&](const std::string& text) {
        WriteDebugLogLine("Check", documentName, text, kReportSource, __LINE__, nullptr);
      },
      [](const std::string& name) { return MakeDumpPathUtf8(name, "xml"); });
}
