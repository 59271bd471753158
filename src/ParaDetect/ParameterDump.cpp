/*
 * Writes the workflow's input to a text file, first anew with all that was handed in, later
 * appended with what the steps made of the page or the areas. Both dumps go through WriteDump,
 * which opens the file and lets a callback choose the content. If the file does not open, there is
 * no dump and the run goes on.
 */
#include "ParaDetect/ParameterDump.h"

#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/Quietly.h"
#include "ParaDetect/CPD.h"
#include "dibrel/Files.h"

namespace {

class ParameterFile {
 public:
  ParameterFile(UniqueFile file, const char* title) : m_file(std::move(file)) { Write(title); }

  void Write(const char* text) { FilePrint(m_file.get(), "%s", text); }

  void Banner(const char* name, std::string_view tail = " Parameter:") {
    // The exchange returns the old value, so the first banner follows the title directly and later
    // ones get blank lines before them.
    if (std::exchange(m_hasBanner, true)) Write("\n\n");
    FilePrint(m_file.get(), "@@@@@@@@@@@@@ The \"%s\"%s @@@@@@@@@@@@@\n", name, tail);
  }

  void Tree(const NupaNodePtr& node) {
    if (node) node->DumpTree(m_file.get(), 0, 0);
  }

  void List(const char* name, const NodeList& nodes) {
    Banner(name);
    // Guards one list on its own: a node that fails to dump ends this list, and the next banner
    // still follows.
    Quietly([&] {
      for (const NupaNodePtr& node : nodes) Tree(node);
    });
  }

  void Page(const NupaNodePtr& page) {
    Banner("Page");
    // Tree writes nothing for null, so a lacking page gets a line of its own.
    page ? Tree(page) : Write(" Page == NULL! \n");
  }

 private:
  UniqueFile m_file;
  bool m_hasBanner = false;
};

template <class Content>
void WriteDump(std::u16string_view path, const char* mode, const char* title, Content content) {
  if (path.empty()) return;
  Quietly([&] {
    if (UniqueFile opened = OpenFile(path, mode)) {
      ParameterFile file(std::move(opened), title);
      content(file);
    }
  });
}

}  // namespace

void DumpParametersAtStart(std::u16string_view path, const ParaDetectInput& input) {
  WriteDump(path, "w", "\n\n=------ CHP1 ----------\n\n", [&input](ParameterFile& file) {
    file.Banner("owner");
    file.Tree(input.owner);
    file.List("TextAreas", input.textAreas);
    file.List("TableAreas", input.tableAreas);
    file.List("PictureAreas", input.pictureAreas);
    if (input.defaultRun) {
      file.Banner("defrun", ":");
      file.Tree(input.defaultRun);
    }
    file.List("DropFonts", input.dropFonts);
    file.Page(input.page);
    file.Banner("NormalWF", input.normalWorkflow ? " Parameter: true" : " Parameter: false");
  });
}

void DumpParametersAfterSteps(std::u16string_view path, const ParaDetectInput& input) {
  WriteDump(path, "a", "\n\n=------ CHP16 ----------\n\n", [&input](ParameterFile& file) {
    if (input.normalWorkflow) {
      file.Page(input.page);
    } else {
      file.List("TextAreas", input.textAreas);
      file.List("TableAreas", input.tableAreas);
    }
  });
}
