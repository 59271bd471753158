// Paragraph detection: turns the letters of a page into text lines and, once the layout is known, the lines into
// formatted paragraphs. A `CPD` lives for one run; the steps hand their findings on through the element model.
#pragma once

#include <map>
#include <vector>

#include "Nupa/base/Ref.h"
#include "Nupa/layout/NupaLArea.h"
#include "dorvu/Types.h"

class FormatterSettingImpl;
class LetterArray;
class MANWIN;
class StoredPage;

// Where new text lines go, and what they take along.
struct TextLineInput {
  NodeList dropFonts{};  // the physical fonts of drop capitals
  NodeList textAreas{};
  NodeList tableAreas{};
  NodeList textElements{};   // runs and word information; each line gets copies of those that it overlaps
  NupaNodePtr defaultRun{};  // stands in where a letter has no run
  NodeList madeLines{};      // form fields and their labels, which take the letters of their ranges as they are
  // Of the stored page whose letters these are, with the line ends of the run that stored it; null on a first run.
  const StoredPage* stored = nullptr;
  // The list markers that an edit spelled back into the letters, by their first letter; null where it spelled none.
  const std::map<int32_t, _LE_BULLETTYPE>* spelledMarkers = nullptr;
};

// What one run formats. A filled zone's area ends up last in `textAreas`.
struct ParaDetectInput {
  NupaNodePtr owner{};  // the physical page or the one area, whose letter array receives the text
  NodeList textAreas{};
  NodeList tableAreas{};
  NodeList pictureAreas{};
  NodeList formFields{};
  Ref<NupaTextRun> defaultRun{};
  NodeList dropFonts{};
  Ref<NupaPageHeader> page{};
  bool normalWorkflow = false;         // a whole page, not one area
  const StoredPage* stored = nullptr;  // of the stored page that the run formats again
  // Of the one area that an edit made anew, where its text went on in another column; null elsewhere.
  const NupaLArea::GoesOn* goesOn = nullptr;
};

class CPD {
 public:
  // Making text lines works without settings too; the workflow needs them.
  explicit CPD(FormatterSettingImpl* settings) : m_settings(settings) {}

  // Appends a new text line for every stretch of a form group's letters that none of its fields covers.
  static void CreateTextLines(const NupaPageHeader& page, NodeList& madeLines);
  // Moves all the letters into measured text lines, each in the area or cell that it lies in.
  void AnalyzeTextLine(LetterArray& letters, const TextLineInput& input) const;
  // Measures a line again from its own letters.
  void Refresh(NupaLTextLine& line) const;

  // Makes paragraphs of the areas' text lines and gives their letters to the owner. A step that throws ends the run.
  void PDMainWorkFlow(ParaDetectInput& input);

  FormatterSettingImpl* m_settings;
  MANWIN* m_debugWindow = nullptr;  // not owned
};
