// A bare page for the steps of column detection.
#pragma once

#include "DetectorFixture.h"

class ColumnFixture : public DetectorFixture {
 protected:
  using Band = Ref<NupaLMultiColumn>;

  ColumnFixture() { rod.m_pageRect = page.logPage->Box(); }

  // A column of one text area.
  Ref<NupaLColumn> Column(const std::string& name, const tagRECT& box, int lineCount = 10) {
    return page.Column({page.Lines(name, box, lineCount)});
  }

  // Columns 4000 wide with a gutter of 500, named by the prefix and "L" or "R".
  Band TwoColumns(const std::string& prefix, int32_t top, int32_t bottom) {
    return page.Band(
        {Column(prefix + "L", {1000, top, 5000, bottom}), Column(prefix + "R", {5500, top, 9500, bottom})});
  }

  // By the side lists: "[a b | c] + loose".
  std::string Sketch(const NupaLMultiColumn& band) const {
    std::string columns;
    for (const auto& column : band.m_columns)
      columns += (columns.empty() ? "" : " | ") + page.OutlineOf(column->m_areas);
    return "[" + columns + "]" + (band.m_frames.empty() ? "" : " + " + page.OutlineOf(band.m_frames));
  }

  // Its bands, then its loose objects: "[a] / [b | c] // loose".
  std::string Sketch(const NupaLFramed& frame) const {
    std::string bands;
    for (const Band& band : frame.m_multiColumns) bands += (bands.empty() ? "" : " / ") + Sketch(*band);
    return bands + (frame.m_frames.empty() ? "" : " // " + page.OutlineOf(frame.m_frames));
  }
};
