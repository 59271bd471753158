// What page building hands on to layout and paragraph detection.
#pragma once

#include "Nupa/base/Ref.h"

struct PageLists {
  // Into the list of its type.
  void AddArea(const Ref<NupaLArea>& area);

  NodeList textAreas;
  NodeList tableAreas;
  NodeList pictureAreas;
  NodeList dropFonts;
  NodeList setAside;    // the logical rule lines, and the zones that are to be ignored
  NodeList formFields;  // then the text lines of the form groups
  NodeList runs;        // and word information; only until the text lines have their copies
};
