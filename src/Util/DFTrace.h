// The frame around an operation of the document formatter: its trace, its checked store calls and its handlers.
//
//   void CDocFormatter::Regroup(LS_OBJID group) {
//     const DFTrace trace(kDFFormatterSource, "CDocFormatter::Regroup");  // "... : Start" now, "... : End" on return
//     trace.Guard({"Dorvu Error - Unable to regroup", "Internal Error - Unable to regroup"}, [&] {
//       trace.Check(L_LGGetType(group, &type), "L_LGGetType( group , &type )");
//       const LS_OBJID child = trace.CheckId(L_LGInsertLGroup(group, last), "child = L_LGInsertLGroup( group , last
//       )");
//     });
//   }
//
// Code that writes no trace uses a DFReporter, usually one constant for its file.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "Util/DFMessages.h"

inline constexpr char kExportSource[] = "Formatter";
inline constexpr char kDFFormatterSource[] = "DFormat/DFFormatter";

// What a handler reports for a RECERR, for a CDFError and for anything else.
struct DFFailureTexts {
  constexpr DFFailureTexts(const char* store, const char* internal, const char* other)
      : store(store), internal(internal), other(other) {}
  constexpr DFFailureTexts(const char* store, const char* other) : DFFailureTexts(store, other, other) {}
  constexpr explicit DFFailureTexts(const char* any) : DFFailureTexts(any, any, any) {}

  const char* store;
  const char* internal;
  const char* other;
};

inline constexpr DFFailureTexts kDocFormatterFailures{"DocFormatter Dorvu Error !!!", "DocFormatter Internal Error !!!",
                                                      "DocFormatter Generic Error !!!"};

// The result of the last checked store call that gives one. Nothing resets it, so after a handled failure it still
// holds the failing code. The formatter's operations are free functions here: one word per thread, as for the last
// error, serves them all.
RECERR LastStoreResult();
void KeepStoreResult(RECERR result);

// Reports on behalf of one source file. With an operation's name, the texts of its faults begin with that name.
class DFReporter {
 public:
  constexpr explicit DFReporter(const char* file, const char* operation = nullptr)
      : m_file(file), m_operation(operation) {}

  // A store call that gave a result other than Ok, or the null id, is reported and its code thrown.
  void Check(RECERR result, const char* callText, int line = __builtin_LINE()) const {
    KeepStoreResult(result);
    if (result != RECERR::Ok) FailCall(result, callText, line);
  }
  LS_OBJID CheckId(LS_OBJID created, const char* callText, int line = __builtin_LINE()) const {
    if (created.IsNull()) FailCall(RECERR::InvalidObject, callText, line);
    return created;
  }

  // A fault report alone.
  void Fault(std::string_view text, RECERR code = RECERR::StoreError, int line = __builtin_LINE()) const;
  // An inconsistency that the operation survives: a fault report and a warning.
  void Warn(const std::string& text, int line = __builtin_LINE()) const;
  // One that it does not: a fault report and an error, whose code is thrown.
  [[noreturn]] void Fail(RECERR code, const std::string& text, int line = __builtin_LINE()) const;
  void Log(const std::string& text, int line = __builtin_LINE()) const { DFLog(m_file, line, text.c_str()); }

  // Inside `catch (...)`: warns with the text for what was caught. StoreError for a RECERR, else FormatterFailed.
  RECERR ReportCaught(const DFFailureTexts& texts, int line = __builtin_LINE()) const;

  // Runs the body; returns Ok, or what ReportCaught makes of its failure.
  template <class Body>
  RECERR Guard(const DFFailureTexts& texts, Body&& body, int line = __builtin_LINE()) const {
    try {
      body();
      return RECERR::Ok;
    } catch (...) {
      return ReportCaught(texts, line);
    }
  }

  // The same for a pass of the format run: a stop and the formatter's own codes abort the run, so they go on
  // unreported.
  template <class Body>
  RECERR GuardPass(const DFFailureTexts& texts, Body&& body, int line = __builtin_LINE()) const {
    try {
      body();
      return RECERR::Ok;
    } catch (RECERR code) {
      if (code == RECERR::Stopped || IsFormatterError(code)) throw;
      return ReportCaught(texts, line);
    } catch (...) {
      return ReportCaught(texts, line);
    }
  }

 protected:
  // The text behind the operation's name and the separator; alone when there is no name.
  std::string Prefixed(std::string_view separator, std::string_view text) const;

 private:
  [[noreturn]] void FailCall(RECERR code, const char* callText, int line) const;
  void WriteFault(RECERR code, std::string_view message, int line) const;

  const char* m_file;
  const char* m_operation;
};

// Also writes the operation's Start line, and its End line unless an exception ends the scope.
class DFTrace : public DFReporter {
 public:
  DFTrace(const char* file, const char* operation, int line = __builtin_LINE());
  DFTrace(const DFTrace&) = delete;
  ~DFTrace();

  // Writes the End line now, as before a throw.
  void End();
  // For a way out that writes no End line.
  void OmitEnd() { m_ended = true; }

 private:
  int m_line;
  int m_exceptionsAtStart = std::uncaught_exceptions();
  bool m_ended = false;
};
