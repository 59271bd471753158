/*
 * Runs recognised pages through the formatter into a store in memory and answers questions about
 * what was stored. A document adds an empty page, lets the formatter fill it while the log is
 * watched, and then compares the words of input and result. The page view that it returns holds
 * just an id and a share of the document's state, so its readers ask the store anew at each call.
 * The readers of blocks and tables first index the page's paragraphs by id, then walk the layout
 * objects and look their paragraphs up there.
 */
#include "support/Format.h"

#include <gmock/gmock.h>

#include "Nupa/base/NodeOwner.h"
#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/Formatter.h"
#include "morvat/PageFormatter.h"
#include "store/Failures.h"
#include "store/Printers.h"

namespace {

using Strings = std::vector<std::string>;
using ParagraphTexts = std::map<LS_OBJID, from_store::Paragraph>;

// Collects the failures that are logged during a scope. A sink that was there before still gets every record.
class FailureWatch {
 public:
  // The sink captures this object's address, so the watch has to stay where it was made. The list
  // of failures is declared before the old sink and so exists by the time the new one is
  // installed.
  FailureWatch()
      : m_previous(L_SetLogSink([this](const _LS_LOGRECORD& record) {
          if (from_store::ReportsFailure(record)) failures.push_back(StrFormat("%s: %s", record.source, record.text));
          if (m_previous) m_previous(record);
        })) {}
  // Puts back the sink found at the start, so nested watches have to end in the reverse order of
  // their making.
  ~FailureWatch() { L_SetLogSink(m_previous); }

  Strings failures;

 private:
  L_LOGSINK m_previous;
};

std::string FirstWord(const std::string& text) {
  const std::vector<std::string_view> words = SplitAtAny(text, " \t");
  return words.empty() ? "" : std::string(words.front());
}

ParagraphTexts ById(const FormattedPage& page) {
  ParagraphTexts paragraphs;
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) paragraphs[paragraph.id] = paragraph;
  return paragraphs;
}

// The map isn't const because its operator[] adds an empty paragraph for an id that it lacks. Such
// a paragraph shows up in the block as an empty first word.
FormattedBlock ReadBlock(LS_OBJID id, ParagraphTexts& paragraphs) {
  FormattedBlock block{id, from_store::BoxOf(id)};
  for (const LS_OBJID paragraph : from_store::Descendants(id, L_OT_LPARA)) {
    block.firstWords.push_back(FirstWord(paragraphs[paragraph].text));
  }
  return block;
}

// Gives the text only at the top left slot of a cell and a mark at the others. For a cell over
// rows 0 to 1 and columns 0 to 1, slot (0,0) has the text, (0,1) gives "<", and both (1,0) and
// (1,1) give "^", because the row is tested first.
std::string SlotText(LS_OBJID table, int32_t row, int32_t column, ParagraphTexts& paragraphs) {
  LS_OBJID cell;
  _LS_COUNTRANGE rows, columns;
  L_LTGetLCell(table, row, column, &cell);
  L_LCGetRowRange(cell, &rows);
  L_LCGetColRange(cell, &columns);
  if (row > rows.low) return "^";
  if (column > columns.low) return "<";
  std::string text;
  for (const LS_OBJID paragraph : from_store::Descendants(cell, L_OT_LPARA)) {
    // The separator depends on the text so far, so paragraphs without text at the start of a cell
    // leave no empty line.
    text += (text.empty() ? "" : "\n") + paragraphs[paragraph].TextWithMarker();
  }
  return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FormattedBlock& block) {
  const tagRECT& box = block.box;
  return out << StrFormat("(%d,%d)-(%d,%d) ", box.left, box.top, box.right, box.bottom)
             << testing::PrintToString(block.firstWords);
}

std::ostream& operator<<(std::ostream& out, const FormattedPage& page) { return out << page.Outline(); }

_LS_SIZE FormattedPage::Size() const {
  _LS_SIZE size;
  L_LPGGetPageSize(LogicalPage(), &size);
  return size;
}

_LS_MARGIN FormattedPage::Margins() const {
  _LS_MARGIN margins;
  L_LPGGetMargin(LogicalPage(), &margins);
  return margins;
}

uint32_t FormattedPage::State() const {
  uint32_t state = 0;
  L_PGGetPageState(m_page, &state);
  return state;
}

from_store::Paragraph FormattedPage::Paragraph(std::string_view start) const {
  for (const from_store::Paragraph& paragraph : Paragraphs()) {
    if (paragraph.text.starts_with(start)) return paragraph;
  }
  // This records the failure but doesn't end the test; the caller goes on with an empty paragraph.
  ADD_FAILURE() << "No paragraph starts with \"" << start << "\":\n" << *this;
  return {};
}

std::vector<from_store::Run> FormattedPage::Runs(std::string_view paragraphStart) const {
  return from_store::ReadRuns(Paragraph(paragraphStart).id);
}

// Looks at one run at a time, so a text that spans a change of run is not found.
from_store::Run FormattedPage::RunWith(std::string_view text) const {
  for (const from_store::Paragraph& paragraph : Paragraphs()) {
    for (const from_store::Run& run : from_store::ReadRuns(paragraph.id)) {
      if (run.text.find(text) != std::string::npos) return run;
    }
  }
  ADD_FAILURE() << "No run holds \"" << text << "\":\n" << *this;
  return {};
}

Strings FormattedPage::Texts() const {
  Strings texts;
  for (const from_store::Paragraph& paragraph : Paragraphs()) texts.push_back(paragraph.TextWithMarker());
  return texts;
}

// Skips paragraphs without text, so an index here can differ from the index of the same paragraph
// in Texts.
Strings FormattedPage::FirstWords() const {
  Strings words;
  for (const from_store::Paragraph& paragraph : Paragraphs()) {
    if (!paragraph.text.empty()) words.push_back(FirstWord(paragraph.text));
  }
  return words;
}

Strings FormattedPage::Markers() const {
  Strings markers;
  for (const from_store::Paragraph& paragraph : Paragraphs()) {
    if (!paragraph.marker.empty()) markers.push_back(paragraph.marker);
  }
  return markers;
}

// Counts direct children only. Frames beside the columns are left out, and the columns of a nested
// multi-column go into that one's own number.
std::vector<int> FormattedPage::ColumnCounts() const {
  std::vector<int> counts;
  for (const LS_OBJID id : from_store::Descendants(LogicalPage(), L_OT_LMULTICOLUMN)) {
    const auto isColumn = [](LS_OBJID child) { return L_GetObjType(child) == L_OT_LCOLUMN; };
    counts.push_back(static_cast<int>(std::ranges::count_if(from_store::Children(id), isColumn)));
  }
  return counts;
}

std::vector<FormattedBlock> FormattedPage::Blocks(L_OBJTYPE type) const {
  ParagraphTexts paragraphs = ById(*this);
  std::vector<FormattedBlock> blocks;
  for (const LS_OBJID id : from_store::Descendants(LogicalPage(), type)) blocks.push_back(ReadBlock(id, paragraphs));
  return blocks;
}

std::vector<FormattedTable> FormattedPage::Tables() const {
  ParagraphTexts paragraphs = ById(*this);
  std::vector<FormattedTable> tables;
  for (const LS_OBJID id : from_store::Descendants(LogicalPage(), L_OT_LTABLE)) {
    // This reference is good only until the next round, when adding another table may move the
    // elements.
    FormattedTable& table = tables.emplace_back(FormattedTable{id, from_store::BoxOf(id)});
    int32_t rows = 0, columns = 0;
    L_LTGetRowColNumber(id, &rows, &columns);
    for (int32_t row = 0; row < rows; ++row) {
      Strings& texts = table.rows.emplace_back();
      for (int32_t column = 0; column < columns; ++column) texts.push_back(SlotText(id, row, column, paragraphs));
    }
  }
  return tables;
}

std::vector<FormattedBlock> FormattedPage::Groups(_LE_GROUPTYPE type) const {
  ParagraphTexts paragraphs = ById(*this);
  std::vector<FormattedBlock> blocks;
  // Groups are looked up below the page's articles, not below the logical page where Blocks and
  // Tables start.
  for (const LS_OBJID article : from_store::Articles(m_page)) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      _LE_GROUPTYPE found = L_GT_NONE;
      L_LGGetType(group, &found);
      if (found == type) blocks.push_back(ReadBlock(group, paragraphs));
    }
  }
  return blocks;
}

std::string FormattedPage::Text() const { return from_store::PageText(m_page); }

std::string FormattedPage::Outline() const { return from_store::PageOutline(m_page); }

struct TestDocument::State {
  // The member initialisers have already made the storage and the document when this body runs.
  State() { InitFormatter(); }
  ~State() {
    // Left to its own destructor, the formatter would go only after this body, when the library
    // has been shut down and the storage closed.
    formatter.reset();
    QuitFormatter();
    L_CloseDorvuStorage(storage);
  }

  LS_OBJID storage = L_NewDorvuStorage();
  LS_OBJID document = L_SAddNewLogicalDocument(storage);
  UniquePageFormatter formatter;
};

TestDocument::TestDocument() : m_state(std::make_shared<State>()) {}

LS_OBJID TestDocument::Storage() const { return m_state->storage; }

LS_OBJID TestDocument::Document() const { return m_state->document; }

PageFormatter& TestDocument::Formatter() {
  if (!m_state->formatter) m_state->formatter.reset(PageFormatter::Create());
  return *m_state->formatter;
}

LS_OBJID TestDocument::AddEmptyPage() {
  const LS_OBJID page = L_DDAddPage(Document(), u"");
  L_PGClosePage(page);
  return page;
}

// The checks don't stop the test, so the page is returned even when one of them fails and can
// still be printed.
FormattedPage TestDocument::Add(CPage page) {
  const FormattedPage result(AddEmptyPage(), m_state);
  const int64_t nodesBefore = LiveNodeCount();
  {
    // The inner scope ends the watch before the words are compared, so records logged while
    // reading the result back don't count. A formatter made by this very call is created under the
    // watch.
    const FailureWatch watch;
    EXPECT_EQ(ResultValue(Formatter().FormatRecognizedPage(&page, result.Id())), ResultValue(RECERR::Ok));
    EXPECT_THAT(watch.failures, testing::IsEmpty());
  }
  // Only growth is an error; a run that leaves fewer nodes than before passes.
  EXPECT_LE(LiveNodeCount(), nodesBefore) << "nodes were left alive";
  EXPECT_THAT(WordDifferences(page, result), testing::IsEmpty()) << result;
  return result;
}

FormattedPage TestDocument::Page(size_t index) const {
  return FormattedPage(from_store::Pages(Storage()).at(index), m_state);
}
