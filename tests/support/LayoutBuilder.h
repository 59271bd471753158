// Builds bare layout trees, with side lists and shapes in order, and prints them as outlines:
//
//   LayoutBuilder page;
//   const auto frame = page.Frame({page.Band({page.Column({page.Text("left", {100, 100, 500, 900})}),
//                                             page.Column({page.Text("right", {600, 100, 1000, 900})})})});
//   page.Add({frame});
//   EXPECT_EQ(page.Outline(), "Frame(Band(Column(left) Column(right)))");
//
// The builder owns every node that is made while it lives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "Util/NodeSettings.h"

class LayoutBuilder {
 public:
  static constexpr _LS_SIZE kLetterPage{12240, 15840};
  static constexpr _LS_LINEATTR kThinLine{L_LINE_SINGLE, 10, L_C_Black};

  explicit LayoutBuilder(_LS_SIZE pageSize = kLetterPage);
  ~LayoutBuilder();

  // Areas without parent, each with its zone on the physical page. Text runs from left to right.
  Ref<NupaLArea> Text(const std::string& name, const tagRECT& box);
  // Holds a picture of the same box.
  Ref<NupaLArea> Picture(const std::string& name, const tagRECT& box);
  // Without content.
  Ref<NupaLArea> Area(const std::string& name, const tagRECT& box, _LE_ZONETYPE zoneType);
  // A text area filled evenly with lines of its full width, each of that many letters.
  Ref<NupaLArea> Lines(const std::string& name, const tagRECT& box, int lineCount, int lettersPerLine = 40);
  // The area's new last line. It has letters with boxes, but no runs.
  Ref<NupaLTextLine> AddLine(NupaLArea& area, const tagRECT& box, int letters = 40);
  // Horizontal when the box is wider than high.
  Ref<NupaLRuleLine> RuleLine(const std::string& name, const tagRECT& box);

  // Containers without parent that just fit their content. A band or a frame sorts its nodes into its side lists.
  Ref<NupaLColumn> Column(const NodeList& nodes);
  Ref<NupaLMultiColumn> Band(const NodeList& nodes);
  Ref<NupaLFramed> Frame(const NodeList& nodes);
  Ref<NupaLFramed> Frame(const tagRECT& box, const NodeList& nodes);
  Ref<NupaLFramed> BorderedFrame(const NodeList& nodes);

  // Appends to the logical page.
  void Add(const NodeList& nodes);

  // Outlines show the name in place of the type.
  template <class T>
  Ref<T> Named(const std::string& name, Ref<T> node) {
    m_names[node->Serial()] = name;
    return node;
  }
  // Of the logical page's content, of one subtree, or of a list. The content of areas is left out.
  std::string Outline() const;
  std::string Outline(const NupaNode& node) const;
  template <class List>
  std::string OutlineOf(const List& nodes) const {
    std::string outline;
    for (const auto& node : nodes) outline += (outline.empty() ? "" : " ") + Outline(*node);
    return outline;
  }

  // What the checks find in the layout containers of a subtree, each as "message: name name".
  std::vector<std::string> Findings(NupaNode& root, NodeCheckSetting setting = WithSideLists()) const;
  static NodeCheckSetting WithSideLists();

 private:
  std::string NameOf(const NupaNode& node) const;

  NupaStorage m_storage;
  ScopedNodeOwner m_owner;
  std::map<uint64_t, std::string> m_names;

 public:
  const Ref<NupaPageHeader> header;
  const Ref<NupaPhysPage> physPage;
  const Ref<NupaPImage> image;
  const Ref<NupaLogPage> logPage;
};
