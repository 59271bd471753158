// The style consolidation that looks at the whole document at once.
#pragma once

class CDocFormatter;

class CDocFormatterSimple {
 public:
  explicit CDocFormatterSimple(CDocFormatter& formatter) : m_formatter(formatter) {}

  // Whether the document's pages allow the whole-document passes.
  static bool HasPages(const CDocFormatter& formatter);
  // Only a stop and the formatter's own codes get out; any other failure is logged, and what was done stays.
  void Run();

 private:
  void FormatStyle();

  CDocFormatter& m_formatter;
};
