// Formats a page through the public interface and reads the result back from the store.
//
//   const FormattedPage result = Format(page);
//   EXPECT_THAT(result.ColumnCounts(), ElementsAre(1, 2));
//   EXPECT_THAT(result.FirstWords(), ElementsAre("Title", "Left", "Right")) << result;  // prints the outline
//   EXPECT_EQ(result.Paragraph("Title").format.alignment, L_ALIGN_CENTERED);
//
// Every call also checks that the run succeeded, that no step logged a failure, that each word of the input is in the
// reading order exactly once (list markers aside) and that no node is left alive. Steer it with `ScopedSetting`.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dorvu/Types.h"
#include "store/StorePage.h"
#include "support/PageBuilder.h"

class PageFormatter;

// A frame, column, area, picture, rule line or group.
struct FormattedBlock {
  LS_OBJID id;
  tagRECT box;
  std::vector<std::string> firstWords;  // of the paragraphs in it

  friend std::ostream& operator<<(std::ostream& out, const FormattedBlock& block);
};

struct FormattedTable {
  LS_OBJID id;
  tagRECT box;
  // As `PageBuilder::Table` takes them: "<" is part of the cell to the left, "^" of the one above. The paragraphs of a
  // cell are joined by "\n".
  std::vector<std::vector<std::string>> rows;
};

// A view of a stored page as it is now. It keeps its storage open, so the ids in it can be given to any store call.
class FormattedPage {
 public:
  explicit FormattedPage(LS_OBJID page, std::shared_ptr<const void> keptAlive = nullptr)
      : m_page(page), m_keptAlive(std::move(keptAlive)) {}

  LS_OBJID Id() const { return m_page; }
  LS_OBJID LogicalPage() const { return from_store::LogicalPageOf(m_page); }
  _LS_SIZE Size() const;
  _LS_MARGIN Margins() const;
  uint32_t State() const;

  // --- Paragraphs, in reading order and with those of table cells ---

  std::vector<from_store::Paragraph> Paragraphs() const { return from_store::ReadParagraphs(m_page); }
  // The first one that starts with the text, marker aside; the test fails when there is none.
  from_store::Paragraph Paragraph(std::string_view start) const;
  std::vector<from_store::Run> Runs(std::string_view paragraphStart) const;
  // The first run that holds the text; the test fails when there is none.
  from_store::Run RunWith(std::string_view text) const;
  std::vector<std::string> Texts() const;       // with their markers
  std::vector<std::string> FirstWords() const;  // without them
  std::vector<std::string> Markers() const;     // of the list items only

  // --- Layout, at every depth and in the order of the layout tree ---

  // One number for each multi-column.
  std::vector<int> ColumnCounts() const;
  std::vector<FormattedBlock> Columns() const { return Blocks(L_OT_LCOLUMN); }
  std::vector<FormattedBlock> Frames() const { return Blocks(L_OT_LFRAMED); }
  std::vector<FormattedBlock> Areas() const { return Blocks(L_OT_LAREA); }
  std::vector<FormattedBlock> Pictures() const { return Blocks(L_OT_LPICTURE); }
  std::vector<FormattedBlock> RuleLines() const { return Blocks(L_OT_LRULELINE); }
  std::vector<FormattedBlock> Blocks(L_OBJTYPE type) const;
  std::vector<FormattedTable> Tables() const;
  // The groups of the reading order, such as `L_GT_PAGE_HEADER`.
  std::vector<FormattedBlock> Groups(_LE_GROUPTYPE type) const;

  // What the `morvat` command prints.
  std::string Text() const;
  std::string Outline() const;
  friend std::ostream& operator<<(std::ostream& out, const FormattedPage& page);

 private:
  LS_OBJID m_page;
  std::shared_ptr<const void> m_keptAlive;
};

// A document in memory, with the library initialised for as long as it or one of its pages lives.
class TestDocument {
 public:
  TestDocument();

  LS_OBJID Storage() const;
  LS_OBJID Document() const;
  // Made at first use, with the settings of that moment.
  PageFormatter& Formatter();

  // These add a last page. Two of them format it, with all the checks.
  LS_OBJID AddEmptyPage();
  FormattedPage Add(const PageBuilder& page) { return Add(page.Build()); }
  FormattedPage Add(CPage page);

  // From 0.
  FormattedPage Page(size_t index) const;

 private:
  struct State;

  std::shared_ptr<State> m_state;
};

inline FormattedPage Format(const PageBuilder& page) { return TestDocument().Add(page); }
inline FormattedPage Format(CPage page) { return TestDocument().Add(std::move(page)); }

// The check of the words on its own: "lost: word" and "extra: word" for each difference.
std::vector<std::string> WordDifferences(const CPage& input, const FormattedPage& result);
