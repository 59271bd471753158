/*
 * Writes the document's languages and then its tree to the store. Styles are renumbered and
 * headers and footers organized before that, so the tree is written with the result.
 */
#include "DFormat/logdoc/CHeaderFooterOrganizer.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/base/NupaStorage.h"
#include "Util/FeatureSettings.h"
#include "dorvu/Document.h"

namespace {

constexpr int kArrangementLogLevel = 1;

void WriteLanguages(const CLogDoc& document) {
  std::vector<int32_t> languages;
  for (const auto& [language, uses] : document.m_languages) languages.push_back(language);
  kLogDocReporter.Check(L_DDSetLanguages(document.m_ownID, languages.data(), static_cast<int32_t>(languages.size())),
                        "L_DDSetLanguages(m_ownID, languages, numberOfLanguages)");
}

}  // namespace

void CLogDoc::Save() {
  WriteLanguages(*this);
  if (!sts_DFNonincrementalModeEnabled) RenumberAutomaticStyles();

  CHeaderFooterOrganizer organizer(m_pages);
  for (const Ref<NupaDHdrFooter>& hdrFooter : m_hdrFooters) organizer.AddHdrFooter(hdrFooter, true);
  organizer.Organize();
  organizer.LogFinalHFs(kArrangementLogLevel);

  DumpToFile("Dump_Before_SaveLogDoc", static_cast<int>(m_savecount));
  WriteTree(m_storageID, NodeType::None);
  if (m_storage) m_storage->WritePendingLinks();

  organizer.Finalize();
  // Raised last, so a save that throws leaves the count as it was, and the next dump gets the same
  // number.
  ++m_savecount;
}
