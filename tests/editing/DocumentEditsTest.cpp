// Editing a page of a document that the document pass has been over.
#include <gmock/gmock.h>

#include "EditSession.h"
#include "Nupa/logical/NupaLogPage.h"
#include "dibrel/Format.h"
#include "morvat/DocFormatter.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::HasSubstr;

TestDocument PassedDocument(std::initializer_list<const char*> samples) {
  TestDocument document;
  for (const char* sample : samples) {
    for (CPage& page : LoadHocrFile(SourceTree() / "samples" / sample)) document.Add(std::move(page));
  }
  EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  return document;
}

ObjIdList TopObjects(const EditSession& session) {
  ObjIdList ids;
  for (const NupaNodePtr& object : session.Editor().m_logPage->m_list) ids.push_back(object->m_ownID);
  return ids;
}

// The pass leaves the lines of the header and footer paragraphs in the store, and reads the body paragraphs line by
// line. Undo puts back what a deletion took, lines with their ranges.
TEST(DocumentEdits, DeletionsOnAPassedPageAreUndoneToThePageAsItWas) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document = PassedDocument({"report.hocr"});
  for (size_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(StrFormat("page %d", static_cast<int>(index)));
    EditSession session(document, index);
    const std::string start = session.State();
    ASSERT_THAT(start, HasSubstr("LTextLine"));
    for (size_t object = 0; object < TopObjects(session).size(); ++object) {
      session.Check(Command(MI_DeleteTLO).Ids({TopObjects(session).at(object)}));
      session.Undo();
      EXPECT_EQ(session.State(), start);
    }
  }
}

}  // namespace
