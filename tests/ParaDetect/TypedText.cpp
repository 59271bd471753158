/*
 * Lays rows of text out as letters on a fixed grid, has the detector turn them into lines inside
 * one bare area, and runs the paragraph steps over that area. The constructor does the first two
 * and measures the lines. Cut and Detect then change the same area in place, and PieceSizes and
 * ParaSizes read what they have left there.
 */
#include "ParaDetect/TypedText.h"

#include "Nupa/physical/NupaPZone.h"
#include "ParaDetect/lines/PrepareLines.h"
#include "ParaDetect/paragraphs/CalcPara.h"
#include "ParaDetect/paragraphs/CutAreas.h"
#include "ParaDetect/paragraphs/FindPara.h"
#include "ParaDetect/paragraphs/Pieces.h"
#include "ParaDetect/paragraphs/SetAlignment.h"

LetterArray TypedText::Letters(const std::vector<std::string>& rows) {
  LetterArray letters;
  int32_t top = kOrigin;
  for (const std::string& row : rows) {
    // A blank row has no first letter, so it gives none but still takes up its pitch. Starting at
    // a non-blank also keeps row[column - 1] in range. In "ab   c" the blank in column 2 is kept,
    // those in 3 and 4 are dropped, and c stays at 1440 + 5 * 120 = 2040.
    for (size_t column = row.find_first_not_of(' '); column < row.size(); ++column) {
      if (row[column] == ' ' && row[column - 1] == ' ') continue;
      const int32_t left = kOrigin + static_cast<int32_t>(column) * kCell;
      letters.push_back({.l = left,
                         .t = top,
                         .r = left + kCell,
                         .b = top + kTypeHeight,
                         .charCode = static_cast<char16_t>(row[column]),
                         .makeUp = column + 1 == row.size() ? L_MU_ENDOFLINE : 0,
                         .baseLine = 160});
    }
    top += kPitch;
  }
  return letters;
}

Ref<NupaTextRun> TypedText::Run(_LS_COUNTRANGE range, int32_t cellHeight) {
  const Ref<NupaTextRun> run = MakeNode<NupaTextRun>();
  run->m_Range = range;
  run->m_cellHeight = cellHeight;
  return run;
}

Ref<NupaLArea> TypedText::Area(int32_t columns, int32_t rows) {
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->m_shape = NupaShape(tagRECT{kOrigin, kOrigin, kOrigin + columns * kCell, kOrigin + rows * kPitch});
  area->m_pZone = MakeNode<NupaPZone>();
  area->m_mostFontSize = 1000;
  return area;
}

TypedText::TypedText(const std::vector<std::string>& rows, int32_t columns) {
  // The argument is a lower bound: with a longest row of 4, passing 3 gives 4 columns and passing
  // 10 gives 10.
  for (const std::string& row : rows) columns = std::max(columns, static_cast<int32_t>(row.size()));
  settings.m_findBullets = false;
  area = Area(columns, static_cast<int32_t>(rows.size()));
  LetterArray letters = Letters(rows);
  detector.AnalyzeTextLine(letters, {.textAreas = Areas(), .textElements = {Run({0, letters.Count()})}});
  // Taken once AnalyzeTextLine has filled the area and before any cut, so Line() keeps counting in
  // this first order.
  lines = LinesOf(*area);
  tagRECT dropCapital;
  ReFreshLines(*area, detector, dropCapital);
  SetDistForLines(*area);
}

void TypedText::Cut() const {
  // Areas() builds a new list for each step, so the steps pass their results on through the area
  // alone.
  for (const auto step : {CutAreasLinesSize, CutAreasLSP, CutAreasDiffLineWidth, CutAreasByTabulators,
                          SetLeftSize_DropCap, CutAreasBulletTabsDropped, CutAreasLastLine, CutAreasFirstLine}) {
    step(Areas());
  }
}

void TypedText::Detect() const {
  Cut();
  SetAlignmentParas(Areas());
  GetBackTheLines(Areas());
  FindPara(Areas());
  SetAlignmentForArea(Areas());
  CalcPara(Areas(), nullptr);
}

std::vector<size_t> TypedText::PieceSizes() const {
  std::vector<size_t> sizes;
  for (const Ref<NupaLArea>& piece : AreasIn(area->m_secondList)) sizes.push_back(FlattenPiece(*piece).size());
  return sizes;
}

std::vector<size_t> TypedText::ParaSizes() const {
  std::vector<size_t> sizes;
  for (const Ref<NupaLPara>& para : ParasOf(*area)) sizes.push_back(LinesOf(*para).size());
  return sizes;
}
