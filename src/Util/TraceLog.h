// Formatted lines for the numbered log modules. A line has a level, and is written only when its module exists and has
// at least that level; otherwise nothing is formatted.
//
//   constexpr TraceLog kTrace(TraceModule::DocFormatter, "DFormat/DFHeading");
//   kTrace.Piece(3, "Para %s at %s:", paraId, box);  // "%s" also takes an LS_OBJID or a tagRECT
//   kTrace.Line(3, " %d lines", count);              // ends the open line, or is a whole one
#pragma once

#include <string_view>

#include "Util/DFMessages.h"
#include "dibrel/Format.h"

enum class TraceModule {
  Manager = 8,
  Editing = 9,
  Exports = 11,
  DocFormatter = 12,  // paragraph detection writes here too
  HeaderFooterDump = 88,
  StyleDump = 89,
  HeadingDump = 90,
};

// Gives every module its level (10, or its "dumpLevel" setting) and forgets the lines left open.
void SetLogModuleLevels();
// Also asks for the three dump modules.
void InitLogModuleLevels();

int LogModuleLevel(TraceModule module);

// A format that knows the line it was written on.
struct TraceFormat {
  TraceFormat(const char* text, int line = __builtin_LINE()) : text(text), line(line) {}

  const char* text;
  int line;
};

class TraceLog {
 public:
  constexpr TraceLog(TraceModule module, const char* file) : m_module(module), m_file(file) {}

  bool IsOn(int level) const;

  template <class... Args>
  void Line(int level, TraceFormat format, const Args&... args) const {
    if (IsOn(level)) WriteLine(StrFormat(format.text, Printable(args)...), format.line);
  }

  template <class... Args>
  void Piece(int level, const char* format, const Args&... args) const {
    if (IsOn(level)) WritePiece(StrFormat(format, Printable(args)...));
  }

 private:
  template <class T>
  static const T& Printable(const T& value) {
    return value;
  }
  static std::string Printable(const LS_OBJID& id) { return ObjIdToString(id); }
  static std::string Printable(const tagRECT& rect) { return RectToString(rect); }

  void WriteLine(std::string_view text, int line) const;
  void WritePiece(std::string_view text) const;

  TraceModule m_module;
  const char* m_file;
};
