// Typewriter text as letters, lines and paragraphs of a bare area. A character cell is 120 by 240 twips.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/TextTree.h"
#include "Util/FormatterSettingImpl.h"

class TypedText {
 public:
  static constexpr int32_t kOrigin = 1440;
  static constexpr int32_t kCell = 120;
  static constexpr int32_t kPitch = 240;
  static constexpr int32_t kTypeHeight = 200;

  // Leading blanks indent a row; any other run of blanks is one space. Each row ends a line.
  static LetterArray Letters(const std::vector<std::string>& rows);
  static Ref<NupaTextRun> Run(_LS_COUNTRANGE range, int32_t cellHeight = kTypeHeight);
  // So many columns and rows from the origin.
  static Ref<NupaLArea> Area(int32_t columns, int32_t rows);

  // An area as wide as the longest row, or as `columns`, with its lines measured.
  explicit TypedText(const std::vector<std::string>& rows, int32_t columns = 0);

  NodeList Areas() const { return {area}; }
  NupaLTextLine& Line(size_t index) const { return *lines.at(index); }
  NupaLPara& Para(size_t index) const { return *ParasOf(*area).at(index); }

  void Cut() const;
  // Cuts, and makes and formats the paragraphs.
  void Detect() const;
  // The numbers of their lines.
  std::vector<size_t> PieceSizes() const;
  std::vector<size_t> ParaSizes() const;

  ScopedNodeOwner owner;
  FormatterSettingImpl settings;
  CPD detector{&settings};
  Ref<NupaLArea> area;
  TextLines lines;
};
