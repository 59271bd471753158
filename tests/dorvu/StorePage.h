// A storage with one page that has both layers and an area, and ways to read the store back.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dorvu/Store.h"

// A failure is recorded and the test goes on, so the helpers below still return a value after a
// failed call.
#define EXPECT_OK(call) EXPECT_EQ(call, RECERR::Ok)

// Googletest looks PrintTo up in the namespace of the argument's type, so these overloads stand
// outside from_store.
inline void PrintTo(const LS_OBJID& id, std::ostream* out) {
  *out << '(' << id.sectionId << ',' << id.pageId << ',' << id.localId << ')';
}

inline void PrintTo(const _LS_COUNTRANGE& range, std::ostream* out) { *out << range.low << ".." << range.high; }

namespace from_store {

using Ids = std::vector<LS_OBJID>;
using Range = _LS_COUNTRANGE;
using testing::ElementsAre;
using testing::IsEmpty;

template <class Value>
Value Read(RECERR (*get)(LS_OBJID, Value*), LS_OBJID id) {
  // Value-initialised, so a getter that fails without writing gives zero or null instead of
  // garbage.
  Value value{};
  EXPECT_OK(get(id, &value));
  return value;
}

// Steps with `next` until it gives the null id.
Ids Rest(auto next) {
  Ids ids;
  // The walk must have been started before. A failing step ends the list just as the null id does.
  for (LS_OBJID id; next(&id) == RECERR::Ok && id;) ids.push_back(id);
  return ids;
}

Ids Members(LS_OBJID owner, auto start, auto next, bool backwards = false) {
  EXPECT_OK(start(owner, nullptr, backwards));
  return Rest([&](LS_OBJID* id) {
    // Default arguments are lost when a function is passed as a pointer, so the call has to supply
    // every parameter; the form with three is tried first, then the one with four.
    if constexpr (requires { next(owner, id, nullptr); }) {
      return next(owner, id, nullptr);
    } else {
      return next(owner, id, nullptr, nullptr);
    }
  });
}

inline Ids InArea(LS_OBJID area) { return Members(area, L_LAInitLParlikeIterator, L_LANextLParlikeId); }
inline Ids InGroup(LS_OBJID group) { return Members(group, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId); }

inline Ids PagesOf(LS_OBJID document) {
  EXPECT_OK(L_DDInitPageIterator(document));
  return Rest([&](LS_OBJID* id) { return L_DDNextPage(document, id); });
}

inline std::u16string TextOf(LS_OBJID paragraph) { return Read(L_LPGetText, paragraph); }

// The texts of the runs, each followed by a bar.
inline std::u16string RunsOf(LS_OBJID paragraph) {
  std::u16string runs;
  EXPECT_OK(L_LPInitTextRunIterator(paragraph));
  for (bool isRun; L_LPNextTextRun(paragraph, nullptr, &isRun) == RECERR::Ok && isRun;) {
    runs.append(Read(L_LPGetTextRunText, paragraph)).append(u"|");
  }
  return runs;
}

// The mask in `set` names the fields that count, so applying this leaves a font size that was set
// earlier.
constexpr _LS_CHARACTERFORMAT kBold{.set = L_CF_FONTSTYLE, .fontStyle = L_FS_BOLD};

// Members are built in the order of declaration, each from the ones above it, so `storage` must
// stay first and `area` after `logical`. The destructor closes the storage, also when a test makes
// a second Page of its own.
struct Page {
  explicit Page(const char16_t* path = nullptr) : storage(L_NewDorvuStorage(path)) {}
  ~Page() { L_CloseDorvuStorage(storage); }

  // Appends the text to the page's letters. A line feed ends a line.
  LS_OBJID AddParagraph(std::u16string_view text) {
    std::vector<_LS_LETTER> letters;
    for (const char16_t code : text)
      letters.push_back({.charCode = code, .makeUp = code == u'\n' ? L_MU_ENDOFLINE : 0});
    // The count has to be read before the letters are appended, as it is where the new text
    // starts. On an empty page "Top\n" gets the region {0, 4}, and twelve more letters get {4,
    // 16}; the end is exclusive.
    const int32_t first = Read(L_PPGGetNumberOfLetters, physical);
    const auto count = static_cast<int32_t>(letters.size());
    EXPECT_OK(L_LPGAddLetters(logical, letters.data(), count));
    const LS_OBJID paragraph = L_LAAddLPara(area);
    EXPECT_OK(L_LPSetTextRegion(paragraph, {first, first + count}));
    return paragraph;
  }

  LS_OBJID AddTable(int32_t rows, int32_t columns) {
    const LS_OBJID table = L_LAAddLTable(area);
    EXPECT_OK(L_LTSetRows(table, rows, std::vector<int32_t>(rows, 200).data()));
    EXPECT_OK(L_LTSetCols(table, columns, std::vector<int32_t>(columns, 900).data()));
    return table;
  }

  LS_OBJID AddGroup() { return L_LARTAddLGroup(L_LPGAddLArticle(logical)); }

  const LS_OBJID storage;
  const LS_OBJID document = L_SAddNewLogicalDocument(storage);
  const LS_OBJID page = L_DDAddPage(document, u"first");
  const LS_OBJID physical = L_PGAddEmptyPhysicalPage(page);
  const LS_OBJID logical = L_PGAddLogicalPage(page);
  const LS_OBJID area = L_LPGAddLArea(logical);
};

// Page is a base, so the members of a derived fixture can already use the open page in their
// initialisers.
struct PageTest : testing::Test, Page {};

}  // namespace from_store
