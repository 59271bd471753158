// A reader carries one stored object into the document formatter: it opens the object, runs readers on its children,
// hands over its own data and closes it. A failure among the children ends only the walk in which it happens.
#pragma once

#include "DFormat/core/CheckedChildren.h"

class CDocFormatter;

inline constexpr DFReporter kReaderReporter("DFormat/DFReader");
inline constexpr DFFailureTexts kReaderFailures{"Dorvu Error !", "Internal Error !"};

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
  // Makes no store call: what a failure has left open stays open.
  virtual ~CDFReader() = default;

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
