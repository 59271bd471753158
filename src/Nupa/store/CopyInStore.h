// Copies of stored paragraphs, areas and fonts, and of the articles of groups that hold them, made through the store
// alone on a page of the same document. The document pass copies a page's header or footer onto the virtual page, and
// the line numbers of a pleading page into a header; a redaction copies a document header that it parts from some of
// its pages. What they copy differently are the options, whose defaults are the pass's.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Util/DFTrace.h"
#include "dorvu/Types.h"

// The two layers of a stored page.
struct PageLayerIds {
  LS_OBJID physical;
  LS_OBJID logical;
};

// What copies made, to take away again.
struct MadeCopies {
  LS_OBJID article;
  std::vector<LS_OBJID> areas;  // with their paragraphs
  std::vector<LS_OBJID> fonts;
  std::vector<LS_OBJID> words;
};

// Deletes what `made` lists and the store still holds. The copies' letters stay on the page, as those of a header that
// a pass deletes do. Throws a RECERR.
void DeleteCopies(const MadeCopies& made);

// The other readings of the letters. A copy on the page of its source that kept them would name the source's readings:
// a change of the one's would change the other's.
enum class LetterChoices { Kept, Cleared };
// Whether the copy starts a page or column and keeps with the next paragraph or together as its source does, or just
// goes on from what stands before it.
enum class ParagraphFlow { Reset, Copied };
// What becomes of a copy that a failure left half made.
enum class HalfMadeCopy { Removed, Kept };

struct ParagraphCopyOptions {
  LetterChoices choices = LetterChoices::Kept;
  ParagraphFlow flow = ParagraphFlow::Reset;
  bool textLines = false;
  // The field codes, links and word records; a line number takes its text and runs alone.
  bool fieldsLinksAndWords = true;
  std::optional<LS_OBJID> after = {};  // its place in the area: first for the null id, last for nothing
  // The letters, runs and fonts may come from another paragraph than the format and the shape: from the paragraph
  // that most pages show in place of a misread line number.
  std::optional<LS_OBJID> textFrom = {};
  // How the texts of failed calls name the source, and the paragraph that gives the text.
  const char* sourceName = "para.id";
  const char* textSourceName = "para.id";
  // Each font made for the copy is tied, still open, to a font of the document: the pass ties it through its
  // document model, which a redaction does not have.
  std::function<void(LS_OBJID sourceFont, LS_OBJID copy)> tieFont;
  // Called behind the paragraph format, for what the store alone does not carry: the pass's document attribute.
  std::function<void(LS_OBJID source, LS_OBJID copy, int32_t textLength)> attribute = {};
  // A failure while the copy is filled is reported with these texts, and the copy given back, or the null id when it
  // was removed. Without them it is thrown. Either way the copy stays or goes as `halfMade` says.
  const DFFailureTexts* reportedAs = nullptr;
  HalfMadeCopy halfMade = HalfMadeCopy::Removed;
  // How a half-made copy is removed; without, through the store: the paragraph, its word records and its fonts.
  std::function<void(LS_OBJID copy)> remove = {};
  MadeCopies* made = nullptr;  // where the fonts and word records of a whole copy are listed
};

struct ParagraphCopy {
  LS_OBJID id;  // null when a failure removed it
  tagRECT box;
  std::optional<int32_t> lastFieldParam;  // the integer of its last field code
};

// Copies a paragraph into an area of a page: its letters are appended to those of the page. A failure to open, make or
// close a paragraph is thrown, and leaves what was opened open.
ParagraphCopy CopyParagraphInStore(const DFReporter& reporter, LS_OBJID source, LS_OBJID area, PageLayerIds page,
                                   const ParagraphCopyOptions& options);

// The font, on the page, with its attributes, listed in `made` as soon as it is made. A failure is thrown, and leaves
// the copy as far as it got, still open.
LS_OBJID CopyFontInStore(const DFReporter& reporter, LS_OBJID font, LS_OBJID logicalPage,
                         const std::function<void(LS_OBJID sourceFont, LS_OBJID copy)>& tie,
                         std::vector<LS_OBJID>* made = nullptr);

// Ties a copy to the document's font that stands for its source, in the store.
void TieFontInStore(LS_OBJID document, LS_OBJID sourceFont, LS_OBJID copy);

// The copy is a text area, or of the source's type; its shape is the store's default, or the source's.
enum class AreaType { Text, Copied };
enum class AreaShape { Omitted, Copied };

struct AreaCopyOptions {
  AreaShape shape = AreaShape::Omitted;
  AreaType type = AreaType::Text;
  // A failure while the copy gets its looks is reported with these, and the copy given back as far as it got.
  // Without them it is thrown, and the copy deleted.
  const DFFailureTexts* reportedAs = nullptr;
};

// An empty area with the source's background, border and flags. A failure to open, make or close an area is thrown.
LS_OBJID CopyAreaInStore(const DFReporter& reporter, LS_OBJID source, LS_OBJID logicalPage,
                         const AreaCopyOptions& options);

// Whether the article holds only groups of paragraphs, as a pass makes them: those the copy below can take.
bool CanCopyGroupArticle(LS_OBJID article);

// The article's groups, and their paragraphs in areas like their sources', made anew on the same page, listed in
// `made` as they are made. Failures are thrown.
LS_OBJID CopyGroupArticle(const DFReporter& reporter, LS_OBJID source, const ParagraphCopyOptions& paragraphs,
                          const AreaCopyOptions& areas, MadeCopies& made);
