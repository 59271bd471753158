// A text line in its surroundings: what its container, its paragraph's indents and a drop capital leave to it.
#pragma once

#include "Nupa/logical/NupaLTextLine.h"

struct LineInParagraph {
  explicit LineInParagraph(const NupaLTextLine& line);

  // It has a paragraph and an area. Everything below relies on that.
  bool IsComplete() const { return para && area; }
  bool IsFirst() const { return firstLine == &line; }
  // Null when the child before or behind it is no text line.
  Ref<NupaLTextLine> Previous() const;
  Ref<NupaLTextLine> Next() const;

  // On the first line with the first-line indent and the room of the bullet.
  int32_t StartIndent() const;
  // `linesGoLeft`: the lines follow each other from right to left, not downwards.
  bool IsBesideDropCap(bool linesGoLeft) const;
  // The drop capital's typeset width, negative in reversed text, plus its distance from the text.
  int32_t DropCapRoom() const;

  const NupaLTextLine& line;
  TextFlow flow;
  Ref<NupaLPara> para;
  NupaNodePtr area;
  NupaNodePtr container;         // the cell, or else the area
  Ref<NupaLTextLine> firstLine;  // the paragraph's first child, when that is a line
};
