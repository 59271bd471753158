/*
 * Goes from a storage to its logical document, loads that document and adds its pages to the
 * formatter. The storage is given either open or as a file name, and the id of its document is
 * looked up on construction for `ReadChildren` to use.
 */
#include "DFormat/reader/CDFReaderStorage.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/PageWithdrawal.h"
#include "dibrel/Files.h"
#include "dorvu/Document.h"
#include "dorvu/Files.h"
#include "dorvu/Storage.h"

namespace {

constexpr DFFailureTexts kDocumentFailures{"Dorvu Error ! - Stop reading the logical document",
                                           "Internal Error ! - Stop reading the logical document"};

class CDFReaderLogDoc final : public CDFReader {
 public:
  CDFReaderLogDoc(CDocFormatter* formatter, LS_OBJID id)
      : CDFReader(formatter, id,
                  {L_DDOpenDLogicalDocument, "L_DDOpenDLogicalDocument( m_objID )", L_DDCloseDLogicalDocument,
                   "L_DDCloseDLogicalDocument( m_objID )"}) {}

  void ReadChildren() override {
    // This guard lies inside that of the storage reader, so a load that fails is reported here and
    // the pages are still listed.
    kReaderReporter.Guard(kDocumentFailures, [this] { m_formatter->m_logDoc->Load(); });
  }
};

RECERR NextPage(LS_OBJID document, LS_OBJID* page) { return L_DDNextPage(document, page); }

}  // namespace

CDFReaderStorage::CDFReaderStorage(CDocFormatter* formatter, LS_OBJID storageId) : CDFReader(formatter, storageId) {
  FindLogicalDocument();
}

CDFReaderStorage::CDFReaderStorage(CDocFormatter* formatter, std::u16string storageName)
    : CDFReader(formatter, L_NULL_ID), m_storageName(std::move(storageName)) {
  if (!OpenFile(m_storageName, "rb")) return;
  _LS_STREAMINFO stream;
  // A file that opens but is not a storage of the expected format throws, unlike one that cannot
  // be opened.
  if (L_GetStreamType(m_storageName.c_str(), &stream) != L_STREAM_STORAGE || stream.format != L_FILE_FORMAT) {
    throw RECERR::NotSupported;
  }
  m_objID = kReaderReporter.CheckId(L_OpenDorvuStorage(m_storageName.c_str(), L_OM_OLD_ERROR),
                                    "m_objID = L_OpenDorvuStorage(storageName, L_OM_OLD_ERROR)");
  // The storage is open already, so `Open` has nothing left to do and only a closing call is
  // supplied. The other constructor supplies none, which is why a caller's storage is not closed
  // here.
  m_isOpen = true;
  m_calls = {nullptr, nullptr, L_CloseDorvuStorage, "L_CloseDorvuStorage( m_objID)"};
  FindLogicalDocument();
}

void CDFReaderStorage::FindLogicalDocument() {
  kReaderReporter.Check(L_SGetLogicalDocument(m_objID, &m_logDocId), "L_SGetLogicalDocument(m_objID, &m_logDocId)");
}

void CDFReaderStorage::ReadChildren() {
  kReaderReporter.Guard(kDocumentFailures, [this] {
    CDFReaderLogDoc document(m_formatter, m_logDocId);
    // Opened separately, because `Read` on a closed reader would close the document again before
    // its pages are walked.
    document.Open();
    document.ReadChildren();
    ForEachChild(kReaderReporter, m_logDocId, L_DDInitPageIterator, "L_DDInitPageIterator(m_logDocId)", NextPage,
                 "L_DDNextPage(m_logDocId, &pageheaderId, &streamname )",
                 [this](TypedObjId page) { m_formatter->AddPage(page.id); });
    DropUnshownHdrFooters(kReaderReporter, *m_formatter);
    document.Close();
  });
}
