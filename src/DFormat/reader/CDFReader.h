// A reader carries one stored object into the document formatter: it opens the object, runs readers on its children,
// hands over its own data and closes it. A failure among the children ends only the walk in which it happens.
#pragma once

#include "Nupa/base/StoreCall.h"
#include "Util/DFTrace.h"

class CDocFormatter;

inline constexpr DFReporter kReaderReporter("DFormat/DFReader");
inline constexpr DFFailureTexts kReaderFailures{"Dorvu Error !", "Internal Error !"};

// What an iterator of the store gives. Its failure is reported with the text of the call, and thrown.
template <class Init, class Next>
std::vector<TypedObjId> CheckedChildren(const DFReporter& reporter, LS_OBJID id, Init init, const char* initText,
                                        Next next, const char* nextText, int line = __builtin_LINE()) {
  return StoreChildren(id, init, next,
                       [&](RECERR code, bool started) { reporter.Check(code, started ? nextText : initText, line); });
}

class CDFReader {
 public:
  // How a kind of object is opened and closed.
  struct StoreCalls {
    RECERR (*open)(LS_OBJID);
    const char* openText;
    RECERR (*close)(LS_OBJID);
    const char* closeText;
  };

  CDFReader(const CDFReader&) = delete;
  // Closes what a failure has left open, silently.
  virtual ~CDFReader();

  // Both do nothing when the reader is in that state already.
  virtual void Open();
  virtual void Close();
  virtual void ReadChildren() = 0;
  virtual void ReadData() {}
  // All four; a reader that is open stays so.
  void Read();

  LS_OBJID m_objID;
  CDocFormatter* m_formatter;

 protected:
  // Without calls, opening and closing change only the state.
  CDFReader(CDocFormatter* formatter, LS_OBJID id, const StoreCalls& calls = {})
      : m_objID(id), m_formatter(formatter), m_calls(calls) {}

  bool m_isOpen = false;
  StoreCalls m_calls;
};
