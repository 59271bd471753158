// The style consolidation that looks at the whole document at once.
#pragma once

class CDocFormatter;

class CDocFormatterSimple {
 public:
  explicit CDocFormatterSimple(CDocFormatter& formatter) : m_formatter(formatter) {}

  // Whether the document's pages allow the whole-document passes.
  static bool HasPages(const CDocFormatter& formatter);
  void Run();

 private:
  [[maybe_unused]] CDocFormatter& m_formatter;
};
