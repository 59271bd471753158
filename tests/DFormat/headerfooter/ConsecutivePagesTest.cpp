// Documents of consecutive real pages, worked on as a host would (a page moved, two swapped, one removed, every page
// formatted again, a second pass), compared with a fresh build of the same pages in the new order: the running
// headers and footers, the pages they are stored for, what each page shows of them, its headings and the styles of its
// paragraphs. The headings and styles of pages formatted again within a section are also compared with those of a
// fresh build made within a section.
//
//   MORVAT_CONSECUTIVE_PAGES=path/to/pages build/release/bin/DFormat_tests --gtest_filter='ConsecutivePages.*'
//
// prints a table of the documents that differ and each difference; MORVAT_CONSECUTIVE_PAGES_STRICT=1 also fails on
// them, and MORVAT_CONSECUTIVE_PAGES_MODE sets "Formatter.df.mode" (DFM_Essay).
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Nupa/base/StoreCall.h"
#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/Formatter.h"
#include "morvat/PageFormatter.h"
#include "morvat/QMVFormatterMgr.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr int kSid = 0;

// Report pages that share a running title, each series in page order. Book pages go together by their names.
const std::vector<std::vector<std::string>> kReportSeries = {
    {"dp001", "dp002", "dp003", "dp004"},
    {"dp005", "dp006", "dp007"},
    {"dp008", "dp009"},
    {"dp040", "dp041", "dp042", "dp043"},
    {"dp044", "dp045", "dp046"},
    {"dp048", "dp049", "dp050", "dp051", "dp052", "dp053"},
    {"dp054", "dp055", "dp056", "dp057", "dp058", "dp059"},
    {"dp100", "dp101", "dp102"},
    {"dp104", "dp105", "dp106", "dp107"},
};

// The pages of a series, each its file's only page or one of a file of several.
std::vector<std::vector<fs::path>> Series(const fs::path& folder) {
  std::map<std::string, fs::path> byStem;
  std::map<std::string, std::map<std::string, fs::path>> books;
  const std::regex bookPage("(.*)_([0-9]+)");
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".hocr") continue;
    const std::string stem = entry.path().stem().string();
    byStem[stem] = entry.path();
    std::smatch match;
    if (std::regex_match(stem, match, bookPage)) books[match[1]][match[2]] = entry.path();
  }
  std::vector<std::vector<fs::path>> series;
  for (const auto& [book, pages] : books) {
    series.emplace_back();
    for (const auto& [number, path] : pages) series.back().push_back(path);
  }
  for (const std::vector<std::string>& names : kReportSeries) {
    series.emplace_back();
    for (const std::string& name : names) {
      if (byStem.contains(name)) series.back().push_back(byStem[name]);
    }
  }
  // The report among the samples is a file of pages.
  series.push_back({SourceTree() / "samples" / "report.hocr"});
  return series;
}

std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(" \n") + 1); }

std::string ParagraphTexts(LS_OBJID parent) {
  std::string line;
  for (const LS_OBJID paragraph : from_store::Descendants(parent, L_OT_LPARA)) {
    std::string text;
    for (const from_store::Run& run : from_store::ReadRuns(paragraph)) text += run.text;
    line += (line.empty() ? "" : " | ") + Trimmed(text);
  }
  return line;
}

// What a host sees of a document's running headers and footers and headings.
struct Picture {
  Texts texts;     // "H: text | text" for each document header and footer
  Texts sets;      // "H odd 1 3: text", with the places of the pages it is stored for and where it shows
  Texts shown;     // "2 H: text" for each header or footer group on a page
  Texts headings;  // "2: Title, Heading 1" for each page
  Texts styles;    // "2: Title, Body Text, Body Text 2" for each page, the style of each paragraph in order

  bool operator==(const Picture&) const = default;
};

Picture Look(LS_OBJID storage) {
  Picture picture;
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  const from_store::Ids pages = from_store::Pages(storage);
  for (const TypedObjId& object : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE kind = L_HDRFOO_HEADER;
    LS_OBJID article;
    uint32_t where = 0;
    L_DHFGetType(object.id, &kind);
    L_DHFGetLArticleId(object.id, &article);
    L_DHFGetWhereVisible(object.id, &where);
    std::set<long> positions;
    for (const TypedObjId& page : StoreChildren(object.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      positions.insert(std::ranges::find(pages, page.id.pageId, &LS_OBJID::pageId) - pages.begin() + 1);
    }
    const std::string label = kind == L_HDRFOO_HEADER ? "H" : "F";
    const std::string text = ParagraphTexts(article);
    std::string set = label;
    if (!(where & L_WHERE_EVENPAGE)) set += " odd";
    if (!(where & L_WHERE_ODDPAGE)) set += " even";
    for (const long position : positions) set += StrFormat(" %d", position);
    picture.texts.push_back(label + ": " + text);
    picture.sets.push_back(set + ": " + text);
  }
  std::ranges::sort(picture.texts);
  std::ranges::sort(picture.sets);
  for (size_t i = 0; i < pages.size(); ++i) {
    const FormattedPage page(pages[i]);
    for (const auto& [type, label] : {std::pair{L_GT_DOC_HEADER, "H"}, std::pair{L_GT_DOC_FOOTER, "F"}}) {
      for (const FormattedBlock& group : page.Groups(type)) {
        picture.shown.push_back(StrFormat("%d %s: ", i + 1, label) + ParagraphTexts(group.id));
      }
    }
    std::string headings, styles;
    for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
      if (paragraph.style == "Title" || paragraph.style.starts_with("Heading")) {
        headings += (headings.empty() ? "" : ", ") + paragraph.style;
      }
      styles += (styles.empty() ? "" : ", ") + paragraph.style;
    }
    picture.headings.push_back(StrFormat("%d: ", i + 1) + headings);
    picture.styles.push_back(StrFormat("%d: ", i + 1) + styles);
  }
  return picture;
}

// The lines of `a` that `b` lacks, and those of `b` that `a` lacks.
std::string Difference(const Texts& a, const Texts& b) {
  std::multiset<std::string> left(a.begin(), a.end()), right(b.begin(), b.end());
  std::string text;
  for (const std::string& line : a) {
    if (const auto found = right.find(line); found != right.end()) {
      right.erase(found);
      left.erase(left.find(line));
    }
  }
  for (const std::string& line : left) text += "\n      - " + line;
  for (const std::string& line : right) text += "\n      + " + line;
  return text;
}

// A document's pages, each formatted from its recognised page, then one pass. Within an incremental section a page
// run takes the page size and margins that the section's formatter estimates for it, which a run outside one lacks.
class Document {
 public:
  enum class Build { Alone, InSection };

  Document(const std::vector<CPage>& scans, const std::vector<size_t>& order, Build build = Build::Alone) {
    if (build == Build::Alone) {
      for (const size_t index : order) {
        CPage scan = scans.at(index);
        m_document.Formatter().FormatRecognizedPage(&scan, m_document.AddEmptyPage());
      }
      return;
    }
    std::vector<LS_OBJID> pages;
    for (size_t i = 0; i < order.size(); ++i) pages.push_back(m_document.AddEmptyPage());
    EXPECT_EQ(StartIncrementalSection(kSid, Storage(), nullptr, nullptr), RECERR::Ok);
    for (size_t i = 0; i < order.size(); ++i) {
      CPage scan = scans.at(order[i]);
      m_document.Formatter().FormatRecognizedPage(&scan, pages[i]);
      EXPECT_EQ(UpdatePage(kSid, Storage(), pages[i], nullptr, nullptr, nullptr, 0), RECERR::Ok);
    }
    EXPECT_EQ(EndIncrementalSection(Storage(), nullptr, nullptr), RECERR::Ok);
  }
  LS_OBJID Storage() const { return m_document.Storage(); }
  from_store::Ids Pages() const { return from_store::Pages(Storage()); }
  RECERR Pass() const { return DocFormatter(kSid, Storage(), nullptr, nullptr); }
  RECERR FormatAgain(LS_OBJID page) { return m_document.Formatter().FormatPageInPlace(page); }
  RECERR FormatInto(CPage scan, LS_OBJID page) { return m_document.Formatter().FormatRecognizedPage(&scan, page); }
  RECERR FormatCopy(LS_OBJID source, LS_OBJID page) { return m_document.Formatter().FormatPage(source, page); }

 private:
  TestDocument m_document;
};

RECERR Chain(std::initializer_list<std::function<RECERR()>> calls) {
  for (const auto& call : calls) {
    if (const RECERR result = call(); Failed(result)) return result;
  }
  return RECERR::Ok;
}

RECERR FormatAllAgain(Document& document) {
  for (const LS_OBJID page : document.Pages()) {
    if (const RECERR result = document.FormatAgain(page); Failed(result)) return result;
  }
  return RECERR::Ok;
}

struct Operation {
  const char* name;
  std::function<RECERR(Document&, const from_store::Ids&)> apply;
  std::function<std::vector<size_t>(size_t)> order;  // of the pages it leaves
  bool inSection = false;                            // its pages are formatted again within a section
};

std::vector<size_t> Unchanged(size_t count) {
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  return order;
}

const Operation kOperations[] = {
    {"last page behind the first",
     [](Document& d, const from_store::Ids& p) {
       return MovePage(kSid, d.Storage(), p.back(), p[0], nullptr, nullptr);
     },
     [](size_t count) {
       std::vector<size_t> order = Unchanged(count);
       std::rotate(order.begin() + 1, order.end() - 1, order.end());
       return order;
     }},
    {"first two swapped",
     [](Document& d, const from_store::Ids& p) {
       return ChangePageOrder(kSid, d.Storage(), p[0], p[1], nullptr, nullptr);
     },
     [](size_t count) {
       std::vector<size_t> order = Unchanged(count);
       std::swap(order[0], order[1]);
       return order;
     }},
    {"first removed",
     [](Document& d, const from_store::Ids& p) {
       return RemovePageFromStorage(kSid, d.Storage(), p[0], nullptr, nullptr, nullptr, 0);
     },
     [](size_t count) {
       std::vector<size_t> order = Unchanged(count);
       order.erase(order.begin());
       return order;
     }},
    {"formatted again, a pass",
     [](Document& d, const from_store::Ids&) {
       return Chain({[&] { return FormatAllAgain(d); }, [&] { return d.Pass(); }});
     },
     Unchanged},
    {"again in a section, page by page",
     [](Document& d, const from_store::Ids& p) {
       const LS_OBJID storage = d.Storage();
       return Chain({[&] { return StartIncrementalSection(kSid, storage, nullptr, nullptr); },
                     [&] {
                       for (const LS_OBJID page : p) {
                         if (const RECERR result = d.FormatAgain(page); Failed(result)) return result;
                         if (const RECERR result = UpdatePage(kSid, storage, page, nullptr, nullptr, nullptr, 0);
                             Failed(result))
                           return result;
                       }
                       return RECERR::Ok;
                     },
                     [&] { return EndIncrementalSection(storage, nullptr, nullptr); }});
     },
     Unchanged, true},
    {"again in a section, pages listed",
     [](Document& d, const from_store::Ids& p) {
       const LS_OBJID storage = d.Storage();
       std::vector<DF_TUpdatePageStruct> listed;
       for (const LS_OBJID page : p) listed.push_back({page, DFM_Essay});
       return Chain({[&] { return StartIncrementalSection(kSid, storage, nullptr, nullptr); },
                     [&] { return FormatAllAgain(d); },
                     [&] {
                       return UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, listed.data(),
                                         static_cast<int>(listed.size()));
                     },
                     [&] { return EndIncrementalSection(storage, nullptr, nullptr); }});
     },
     Unchanged, true},
    {"a second pass", [](Document& d, const from_store::Ids&) { return d.Pass(); }, Unchanged},
};

struct Row {
  std::set<std::string> texts, sets, shown, headings, headingsInSection, styles, stylesInSection, again, failed;
};

TEST(ConsecutivePages, Table) {
  const char* folder = std::getenv("MORVAT_CONSECUTIVE_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_CONSECUTIVE_PAGES to a folder of pages";
  const bool strict = std::getenv("MORVAT_CONSECUTIVE_PAGES_STRICT") != nullptr;
  const char* modeFlags = std::getenv("MORVAT_CONSECUTIVE_PAGES_MODE");
  const ScopedSetting mode{"Formatter.df.mode", modeFlags ? modeFlags : std::to_string(DFM_Essay).c_str()};

  std::map<std::string, Row> rows;
  int documents = 0;
  for (const std::vector<fs::path>& series : Series(folder)) {
    std::vector<CPage> scans;
    std::vector<std::string> names, files;
    for (const fs::path& file : series) {
      std::vector<CPage> loaded = LoadHocrFile(file.string());
      for (size_t i = 0; i < loaded.size(); ++i) {
        scans.push_back(std::move(loaded[i]));
        names.push_back(file.stem().string() + (loaded.size() > 1 ? StrFormat("_%03d", i + 1) : ""));
        files.push_back(file.string() + (loaded.size() > 1 ? StrFormat("#%d", i + 1) : ""));
      }
    }
    for (size_t first = 0; first < scans.size(); ++first) {
      for (size_t count = 2; count <= 6 && first + count <= scans.size(); ++count) {
        ++documents;
        const std::vector<CPage> pages(scans.begin() + first, scans.begin() + first + count);
        const std::string name =
            names[first] + "-" + names[first + count - 1].substr(names[first + count - 1].size() - 3);
        std::printf("document %s:", name.c_str());
        for (size_t i = first; i < first + count; ++i) std::printf(" %s", files[i].c_str());
        std::printf("\n");
        std::map<std::pair<std::vector<size_t>, Document::Build>, Picture> fresh;
        const auto freshBuild = [&](const std::vector<size_t>& order,
                                    Document::Build build = Document::Build::Alone) -> const Picture& {
          const auto key = std::pair{order, build};
          if (!fresh.contains(key)) {
            const Document document(pages, order, build);
            EXPECT_EQ(document.Pass(), RECERR::Ok) << name;
            fresh[key] = Look(document.Storage());
          }
          return fresh[key];
        };
        for (const Operation& operation : kOperations) {
          Row& row = rows[operation.name];
          const auto report = [&](std::set<std::string>& column, const char* what, const std::string& detail) {
            column.insert(name);
            std::printf("  %s, %s: %s%s\n", operation.name, what, name.c_str(), detail.c_str());
          };
          const Picture& expected = freshBuild(operation.order(count));
          Document document(pages, Unchanged(count));
          const LogCapture log;
          RECERR result = document.Pass();
          if (Succeeded(result)) result = operation.apply(document, document.Pages());
          if (Succeeded(result)) result = document.Pass();
          const Picture seen = Look(document.Storage());
          if (Failed(result) || !log.errors.empty()) {
            report(row.failed, "failed",
                   StrFormat(" %s %s", L_GetErrorName(result), log.errors.empty() ? "" : log.errors.front().c_str()));
          }
          if (seen.texts != expected.texts) report(row.texts, "texts", Difference(expected.texts, seen.texts));
          if (seen.sets != expected.sets) report(row.sets, "page sets", Difference(expected.sets, seen.sets));
          if (seen.shown != expected.shown) report(row.shown, "pages show", Difference(expected.shown, seen.shown));
          // Headings belong to the document as a whole: a page moved or removed may change them elsewhere.
          const bool sameOrder = operation.order(count) == Unchanged(count);
          if (sameOrder && seen.headings != expected.headings) {
            report(row.headings, "headings", Difference(expected.headings, seen.headings));
          }
          if (sameOrder && seen.styles != expected.styles) {
            report(row.styles, "styles", Difference(expected.styles, seen.styles));
          }
          if (operation.inSection) {
            const Picture& inSection = freshBuild(operation.order(count), Document::Build::InSection);
            if (seen.headings != inSection.headings) {
              report(row.headingsInSection, "headings against a build in a section",
                     Difference(inSection.headings, seen.headings));
            }
            if (seen.styles != inSection.styles) {
              report(row.stylesInSection, "styles against a build in a section",
                     Difference(inSection.styles, seen.styles));
            }
          }
          EXPECT_EQ(document.Pass(), RECERR::Ok);
          const Picture again = Look(document.Storage());
          if (!(again == seen)) {
            report(row.again, "a further pass changes",
                   Difference(seen.sets, again.sets) + Difference(seen.shown, again.shown) +
                       Difference(seen.headings, again.headings) + Difference(seen.styles, again.styles));
          }
        }
      }
    }
  }

  std::printf("\n%-34s %6s %6s %6s %8s %10s %6s %10s %8s %6s   (%d documents)\n", "documents that differ in", "texts",
              "page", "pages", "headings", "headings", "styles", "styles", "further", "failed", documents);
  std::printf("%-34s %6s %6s %6s %8s %10s %6s %10s %8s\n", "", "", "sets", "show", "", "in section", "", "in section",
              "pass");
  for (const Operation& operation : kOperations) {
    const Row& row = rows[operation.name];
    const auto inSection = [&](const std::set<std::string>& column) {
      return operation.inSection ? std::to_string(column.size()) : "";
    };
    std::printf("%-34s %6zu %6zu %6zu %8zu %10s %6zu %10s %8zu %6zu\n", operation.name, row.texts.size(),
                row.sets.size(), row.shown.size(), row.headings.size(), inSection(row.headingsInSection).c_str(),
                row.styles.size(), inSection(row.stylesInSection).c_str(), row.again.size(), row.failed.size());
    if (strict) {
      EXPECT_EQ(row.texts.size() + row.sets.size() + row.shown.size() + row.headings.size() +
                    row.headingsInSection.size() + row.styles.size() + row.stylesInSection.size() + row.again.size() +
                    row.failed.size(),
                0u)
          << operation.name;
    }
  }
}

// The header and footer groups that each page shows ("H: text"), in page order, with the page they are on.
using ShownGroups = std::vector<std::pair<LS_OBJID, std::multiset<std::string>>>;

ShownGroups ShownByPage(LS_OBJID storage) {
  ShownGroups shown;
  for (const LS_OBJID id : from_store::Pages(storage)) {
    std::multiset<std::string>& groups = shown.emplace_back(id, std::multiset<std::string>{}).second;
    const FormattedPage page(id);
    for (const auto& [type, label] : {std::pair{L_GT_DOC_HEADER, "H"}, std::pair{L_GT_DOC_FOOTER, "F"}}) {
      for (const FormattedBlock& group : page.Groups(type))
        groups.insert(std::string(label) + ": " + ParagraphTexts(group.id));
    }
  }
  return shown;
}

// A change of the pages made within an incremental section, as a host makes it.
struct SectionOperation {
  const char* name;
  std::function<RECERR(Document&, const from_store::Ids&, const std::vector<CPage>&)> apply;
  std::function<std::vector<size_t>(size_t)> start;  // the pages of the document it is made on
  std::function<std::vector<size_t>(size_t)> order;  // of the pages it leaves
  bool edits = false;  // it edits a page: the document has a manager from before the section on
};

// An edit of one of the pages, done through the document's manager as an editor does it and undone, that the section's
// formatter has not read yet: the host keeps the page open. The first paragraph of the page's body loses three letters
// and gets them back, so that the page reads as before. False when no page has a body paragraph.
bool EditAndUndo(LS_OBJID storage, const from_store::Ids& pages) {
  struct Editor final : QMVSendNotification {
    bool Send(const QMVMessageList&) override { return true; }
  } editor;
  QMVFormatterMgr& manager = *QMVFormatterMgr::GetFormatterMgr(storage);
  const unsigned client = manager.RegisterClient(&editor);
  bool edited = false;
  // The middle page first.
  std::vector<LS_OBJID> candidates(pages.begin() + static_cast<std::ptrdiff_t>(pages.size() / 2), pages.end());
  candidates.insert(candidates.end(), pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(pages.size() / 2));
  for (const LS_OBJID page : candidates) {
    const std::vector<FormattedBlock> body = FormattedPage(page).Groups(L_GT_BODY);
    if (body.empty()) continue;
    const from_store::Ids paragraphs = from_store::Descendants(body.front().id, L_OT_LPARA);
    if (paragraphs.empty()) continue;
    const auto run = [&](QMVMessage message) {
      QMVMessageList results;
      manager.DoCommand(client, QMVMessageList{message}, results);
    };
    run(QMVMessage(MT_Command, MI_LoadPage, page, L_OT_PAGE));
    QMVMessage redaction(MT_Command, MI_RedactTextRegion, paragraphs.front(), L_OT_LPARA);
    redaction.m_attrs.Add<QMVIntMsgAttr>(0);
    redaction.m_attrs.Add<QMVIntMsgAttr>(3);
    run(redaction);
    run(QMVMessage(MT_Command, MI_Undo));
    edited = true;
    break;
  }
  manager.UnRegisterClient(client);
  QMVFormatterMgr::ReleaseFormatterMgr(storage);
  return edited;
}

std::vector<size_t> AllButTheLast(size_t count) { return Unchanged(count - 1); }

uint32_t ModeFlags() {
  const char* flags = std::getenv("MORVAT_CONSECUTIVE_PAGES_MODE");
  return flags ? static_cast<uint32_t>(std::stoul(flags)) : DFM_Essay;
}

// Adds a page behind `behind`, formats the first page into it and lists it in an UpdatePage call.
RECERR FormatFirstIntoAnAddedPageAndList(Document& d, const from_store::Ids& p, LS_OBJID behind) {
  LS_OBJID added;
  return Chain({[&] { return AddPageToStorage(kSid, d.Storage(), u"", behind, &added, nullptr, nullptr, nullptr, 0); },
                [&] { return d.FormatCopy(p.front(), added); },
                [&] {
                  const DF_TUpdatePageStruct listed{added, ModeFlags()};
                  return UpdatePage(kSid, d.Storage(), L_NULL_ID, nullptr, nullptr, &listed, 1);
                }});
}

const SectionOperation kSectionOperations[] = {
    {"last page behind the first",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>&) {
       return MovePage(kSid, d.Storage(), p.back(), p[0], nullptr, nullptr);
     },
     Unchanged, kOperations[0].order},
    {"first two swapped",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>&) {
       return ChangePageOrder(kSid, d.Storage(), p[0], p[1], nullptr, nullptr);
     },
     Unchanged, kOperations[1].order},
    {"first removed",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>&) {
       return RemovePageFromStorage(kSid, d.Storage(), p[0], nullptr, nullptr, nullptr, 0);
     },
     Unchanged, kOperations[2].order},
    {"last page added and updated",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>& scans) {
       LS_OBJID added;
       return Chain(
           {[&] { return AddPageToStorage(kSid, d.Storage(), u"", p.back(), &added, nullptr, nullptr, nullptr, 0); },
            [&] { return d.FormatInto(scans.back(), added); },
            [&] {
              const DF_TUpdatePageStruct listed{added, ModeFlags()};
              return UpdatePage(kSid, d.Storage(), L_NULL_ID, nullptr, nullptr, &listed, 1);
            }});
     },
     AllButTheLast, Unchanged},
    {"first page formatted into one added last, listed",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>&) {
       return FormatFirstIntoAnAddedPageAndList(d, p, p.back());
     },
     Unchanged,
     [](size_t count) {
       std::vector<size_t> order = Unchanged(count);
       order.push_back(0);
       return order;
     }},
    {"first page formatted into one added behind it, listed",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>&) {
       return FormatFirstIntoAnAddedPageAndList(d, p, p.front());
     },
     Unchanged,
     [](size_t count) {
       std::vector<size_t> order = Unchanged(count);
       order.insert(order.begin(), 0);
       return order;
     }},
    {"an edit waiting, last page behind the first",
     [](Document& d, const from_store::Ids& p, const std::vector<CPage>&) {
       if (!EditAndUndo(d.Storage(), p)) return RECERR::Ok;  // no edit: the move alone, as above
       return MovePage(kSid, d.Storage(), p.back(), p[0], nullptr, nullptr);
     },
     Unchanged, kOperations[0].order, true},
};

// Each page's paragraphs, in reading order, each as its text.
std::vector<Texts> ParagraphsByPage(LS_OBJID storage) {
  std::vector<Texts> pages;
  for (const LS_OBJID page : from_store::Pages(storage)) {
    Texts& texts = pages.emplace_back();
    for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
      texts.push_back(Trimmed(paragraph.TextWithMarker()));
    }
  }
  return pages;
}

std::multiset<std::string> WordsOf(const Texts& paragraphs) {
  std::multiset<std::string> words;
  for (const std::string& text : paragraphs) {
    std::istringstream in(text);
    for (std::string word; in >> word;) words.insert(word);
  }
  return words;
}

// How a page's paragraphs differ from those of the same page in a fresh build: not at all; the same paragraphs in
// another order; the same words, cut or joined into other paragraphs (an empty paragraph more or less among them);
// other words.
enum class ParagraphChange { None, Order, CutOrJoined, Words };

ParagraphChange Compare(const Texts& expected, const Texts& seen) {
  if (expected == seen) return ParagraphChange::None;
  if (std::multiset(expected.begin(), expected.end()) == std::multiset(seen.begin(), seen.end()))
    return ParagraphChange::Order;
  return WordsOf(expected) == WordsOf(seen) ? ParagraphChange::CutOrJoined : ParagraphChange::Words;
}

// What one reading of a document, as the section ends or after a further pass, finds against a fresh build.
struct SectionCounts {
  int losing = 0, lacking = 0, cut = 0, order = 0, words = 0;  // pages
  // Pages that the operation added, whose paragraphs differ in any way: formatted within the section, a page takes the
  // page size and margins that the section's formatter estimates for it, which a page formatted alone lacks.
  int added = 0;
  std::set<std::string> differ;  // documents whose headers and footers differ
};

struct SectionRow {
  SectionCounts end, pass;
  std::set<std::string> failed;
};

// Each page operation within a section, over documents of consecutive pages and the same with one page of another
// series behind their first page or their last, read as the section ends and again after a pass, each page against the
// same page of a fresh build of the new order.
//
//   MORVAT_CONSECUTIVE_PAGES=path/to/pages build/release/bin/DFormat_tests --gtest_filter='ConsecutivePages.InASection'
//
// "lose" counts the pages that no longer show a header or footer group that they showed before the change and that a
// fresh build shows on them; "lack" those without a group of the fresh build; "cut" those whose paragraphs hold the
// words of the fresh build's but are cut or joined otherwise, "order" those with its paragraphs in another order,
// "words" those with other words, "added" the pages that the operation added whose paragraphs differ at all; "docs"
// the documents whose headers and footers are not those of the fresh build. MORVAT_CONSECUTIVE_PAGES_STRICT=1 fails on
// a page that loses a group or whose paragraphs are cut or joined, and on a document that differs after the pass.
TEST(ConsecutivePages, InASection) {
  const char* folder = std::getenv("MORVAT_CONSECUTIVE_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_CONSECUTIVE_PAGES to a folder of pages";
  const bool strict = std::getenv("MORVAT_CONSECUTIVE_PAGES_STRICT") != nullptr;
  const ScopedSetting mode{"Formatter.df.mode", std::to_string(ModeFlags()).c_str()};
  const char* only = std::getenv("MORVAT_CONSECUTIVE_PAGES_ONLY");  // one document, by its name

  struct Source {
    CPage scan;
    std::string name;
  };
  std::vector<std::vector<Source>> allSeries;
  for (const std::vector<fs::path>& series : Series(folder)) {
    std::vector<Source>& sources = allSeries.emplace_back();
    for (const fs::path& file : series) {
      std::vector<CPage> loaded = LoadHocrFile(file.string());
      for (size_t i = 0; i < loaded.size(); ++i) {
        sources.push_back(
            {std::move(loaded[i]), file.stem().string() + (loaded.size() > 1 ? StrFormat("_%03d", i + 1) : "")});
      }
    }
  }
  std::erase_if(allSeries, [](const std::vector<Source>& series) { return series.empty(); });

  std::map<std::string, SectionRow> rows;
  int documents = 0;
  // One document: each operation on it, against a fresh build.
  const auto work = [&](const std::string& name, const std::vector<CPage>& pages) {
    std::printf("document %s\n", name.c_str());
    struct Fresh {
      Picture picture;
      ShownGroups shown;
      std::vector<Texts> paragraphs;
    };
    std::map<std::vector<size_t>, Fresh> fresh;
    const auto freshBuild = [&](const std::vector<size_t>& order) -> const Fresh& {
      if (!fresh.contains(order)) {
        const Document document(pages, order);
        EXPECT_EQ(document.Pass(), RECERR::Ok) << name;
        fresh[order] = {Look(document.Storage()), ShownByPage(document.Storage()),
                        ParagraphsByPage(document.Storage())};
      }
      return fresh[order];
    };
    for (const SectionOperation& operation : kSectionOperations) {
      SectionRow& row = rows[operation.name];
      const auto report = [&](std::set<std::string>& column, const char* what, const std::string& detail) {
        column.insert(name);
        std::printf("  %s, %s: %s%s\n", operation.name, what, name.c_str(), detail.c_str());
      };
      const size_t total = pages.size();
      const auto& [expected, expectedShown, expectedParagraphs] = freshBuild(operation.order(total));
      Document document(pages, operation.start(total));
      const LogCapture log;
      RECERR result = document.Pass();
      const ShownGroups before = ShownByPage(document.Storage());
      const LS_OBJID storage = document.Storage();
      // The section's formatter hears of an edit only from a manager that was there before it.
      if (operation.edits) QMVFormatterMgr::GetFormatterMgr(storage);
      if (Succeeded(result)) {
        result = Chain({[&] { return StartIncrementalSection(kSid, storage, nullptr, nullptr); },
                        [&] { return operation.apply(document, document.Pages(), pages); },
                        [&] { return EndIncrementalSection(storage, nullptr, nullptr); }});
      }
      if (operation.edits) QMVFormatterMgr::ReleaseFormatterMgr(storage);
      if (Failed(result) || !log.errors.empty()) {
        report(row.failed, "failed",
               StrFormat(" %s %s", L_GetErrorName(result), log.errors.empty() ? "" : log.errors.front().c_str()));
      }
      // Reads the document against the fresh build; false when the pages are not those of the fresh build.
      const auto read = [&](SectionCounts& counts, const char* when) {
        const ShownGroups now = ShownByPage(storage);
        if (now.size() != expectedShown.size()) {
          report(row.failed, "page count", StrFormat(" %zu, a fresh build %zu", now.size(), expectedShown.size()));
          return false;
        }
        std::string losses, lacks, paragraphs;
        for (size_t i = 0; i < now.size(); ++i) {
          const auto& [pageId, groups] = now[i];
          const auto shownBefore = std::ranges::find(before, pageId, &ShownGroups::value_type::first);
          bool lost = false, lacked = false;
          for (const std::string& group : expectedShown[i].second) {
            if (groups.contains(group)) continue;
            lacked = true;
            lacks += StrFormat("\n      %zu lacks %s", i + 1, group.c_str());
            if (shownBefore != before.end() && shownBefore->second.contains(group)) {
              lost = true;
              losses += StrFormat("\n      %zu lost %s", i + 1, group.c_str());
            }
          }
          counts.losing += lost;
          counts.lacking += lacked;
        }
        const std::vector<Texts> seenParagraphs = ParagraphsByPage(storage);
        for (size_t i = 0; i < seenParagraphs.size() && i < expectedParagraphs.size(); ++i) {
          const ParagraphChange change = Compare(expectedParagraphs[i], seenParagraphs[i]);
          if (change == ParagraphChange::None) continue;
          const bool added = std::ranges::find(before, now[i].first, &ShownGroups::value_type::first) == before.end();
          (added                                    ? counts.added
           : change == ParagraphChange::Order       ? counts.order
           : change == ParagraphChange::CutOrJoined ? counts.cut
                                                    : counts.words)++;
          const char* kinds[] = {"", "reordered", "cut or joined", "other words"};
          paragraphs += StrFormat("\n      %zu %s:", i + 1, kinds[static_cast<int>(change)]) +
                        Difference(expectedParagraphs[i], seenParagraphs[i]);
        }
        for (const auto& [what, detail] : {std::pair{"pages lose", &losses}, std::pair{"pages lack", &lacks}}) {
          if (detail->empty()) continue;
          std::printf("  %s, %s %s: %s%s\n", operation.name, what, when, name.c_str(), detail->c_str());
        }
        if (!paragraphs.empty()) {
          std::printf("  %s, paragraphs %s: %s%s\n", operation.name, when, name.c_str(), paragraphs.c_str());
        }
        const Picture seen = Look(storage);
        if (seen.texts != expected.texts || seen.sets != expected.sets || seen.shown != expected.shown) {
          counts.differ.insert(name);
          std::printf("  %s, differ %s: %s%s%s\n", operation.name, when, name.c_str(),
                      Difference(expected.sets, seen.sets).c_str(), Difference(expected.shown, seen.shown).c_str());
        }
        return true;
      };
      if (!read(row.end, "as the section ends")) continue;
      EXPECT_EQ(document.Pass(), RECERR::Ok);
      read(row.pass, "after a further pass");
    }
  };
  for (size_t s = 0; s < allSeries.size(); ++s) {
    const std::vector<Source>& series = allSeries[s];
    const Source& stranger = allSeries[(s + 1) % allSeries.size()].front();
    for (size_t first = 0; first < series.size(); ++first) {
      for (size_t count = 2; count <= 6 && first + count <= series.size(); ++count) {
        // Where the page of another series goes: nowhere, behind the first page, or last.
        for (const size_t strangerPlace : {size_t{0}, size_t{1}, count}) {
          const bool withStranger = strangerPlace != 0;
          ++documents;
          std::vector<CPage> pages;
          const std::string& last = series[first + count - 1].name;
          std::string name = series[first].name + "-" + last.substr(last.size() - 3);
          for (size_t i = first; i < first + count; ++i) pages.push_back(series[i].scan);
          if (withStranger) {
            pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(strangerPlace), stranger.scan);
            name += StrFormat(" with %s at %zu", stranger.name.c_str(), strangerPlace + 1);
          }
          if (only && name != only) continue;
          work(name, pages);
        }
      }
    }
  }

  // Longer documents, of three series one behind the other: the operations at their ends leave pages far off in them.
  for (size_t s = 0; s + 2 < allSeries.size(); ++s) {
    std::vector<CPage> pages;
    for (size_t k = s; k < s + 3; ++k) {
      for (const Source& source : allSeries[k]) pages.push_back(source.scan);
    }
    if (pages.size() < 12) continue;
    const std::string name = allSeries[s].front().name + " and the next two series";
    if (only && name != only) continue;
    ++documents;
    work(name, pages);
  }

  std::printf("\n%-44s %-34s %-34s %6s   (%d documents, mode %u)\n",
              "pages in a section that differ from a fresh build", "as the section ends", "after a further pass", "",
              documents, ModeFlags());
  std::printf("%-44s", "");
  for (int i = 0; i < 2; ++i) std::printf(" %5s %5s %5s %5s %5s %5s", "lose", "lack", "cut", "order", "words", "added");
  std::printf(" %6s %6s %6s\n", "docs", "docs", "failed");
  for (const SectionOperation& operation : kSectionOperations) {
    const SectionRow& row = rows[operation.name];
    std::printf("%-44s", operation.name);
    for (const SectionCounts* counts : {&row.end, &row.pass}) {
      std::printf(" %5d %5d %5d %5d %5d %5d", counts->losing, counts->lacking, counts->cut, counts->order,
                  counts->words, counts->added);
    }
    std::printf(" %6zu %6zu %6zu\n", row.end.differ.size(), row.pass.differ.size(), row.failed.size());
    if (strict) {
      EXPECT_EQ(row.end.losing + row.pass.losing + row.end.cut + row.pass.cut, 0) << operation.name;
      EXPECT_THAT(row.pass.differ, testing::IsEmpty()) << operation.name;
      EXPECT_THAT(row.failed, testing::IsEmpty()) << operation.name;
    }
  }
}

// The documents named when the loss was found, each changed within a section: every page shows the headers and footers
// that a fresh build of the new order shows on it, those it showed before among them.
TEST(ConsecutivePages, NamedDocumentsInASection) {
  const char* folder = std::getenv("MORVAT_CONSECUTIVE_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_CONSECUTIVE_PAGES to a folder of pages";
  const ScopedSetting mode{"Formatter.df.mode", std::to_string(DFM_Essay).c_str()};
  const fs::path pages = folder;
  const auto load = [](const std::vector<fs::path>& files) {
    std::vector<CPage> scans;
    for (const fs::path& file : files) {
      for (CPage& page : LoadHocrFile(file.string())) scans.push_back(std::move(page));
    }
    return scans;
  };
  const std::vector<fs::path> yarrow = {pages / "modern/dp001.hocr", pages / "modern/dp002.hocr",
                                        pages / "modern/dp003.hocr", pages / "modern/dp004.hocr",
                                        pages / "modern/dp109.hocr"};
  std::vector<fs::path> barriers;
  for (int number = 48; number <= 53; ++number) barriers.push_back(pages / StrFormat("modern/dp%03d.hocr", number));
  const struct {
    const char* name;
    std::vector<CPage> scans;
    const SectionOperation& operation;
    Texts shown;  // "2 H: text", among what the pages show afterwards
  } cases[] = {
      {"dp109 moved behind dp001", load(yarrow), kSectionOperations[0], {"1 H: 314\tYARROW", "3 H: 316\tYARROW"}},
      {"dp048 and dp049 swapped",
       load(barriers),
       kSectionOperations[1],
       {"1 H: Overcoming Barriers to Filipino Women's Political Representation 9",
        "3 H: Overcoming Barriers to Filipino Women's Political Representation 11"}},
      {"the report's third page added",
       load({SourceTree() / "samples" / "report.hocr"}),
       kSectionOperations[3],
       {"1 H: Annual report of the harbour board", "3 H: Annual report of the harbour board", "3 F: Page 13"}},
  };
  for (const auto& [name, scans, operation, shown] : cases) {
    SCOPED_TRACE(name);
    const Document fresh(scans, operation.order(scans.size()));
    ASSERT_EQ(fresh.Pass(), RECERR::Ok);
    Document document(scans, operation.start(scans.size()));
    ASSERT_EQ(document.Pass(), RECERR::Ok);
    const LogCapture log;
    const LS_OBJID storage = document.Storage();
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(operation.apply(document, document.Pages(), scans), RECERR::Ok);
    ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    EXPECT_THAT(log.errors, testing::IsEmpty());

    const Picture seen = Look(storage);
    EXPECT_THAT(seen.shown, testing::IsSupersetOf(shown));
    EXPECT_THAT(seen.shown, testing::IsSupersetOf(Look(fresh.Storage()).shown));
  }
}

// The sequences named when they were found, on the pages named: the pages that the section did not touch read as a
// fresh build of the pages in their order, and what each page shows of the document's footer is that footer.
TEST(ConsecutivePages, NamedSequencesInASection) {
  const char* folder = std::getenv("MORVAT_CONSECUTIVE_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_CONSECUTIVE_PAGES to a folder of pages";
  const fs::path pages = folder;
  const auto load = [&](const std::vector<std::string>& names) {
    std::vector<CPage> scans;
    for (const std::string& name : names) {
      for (CPage& page : LoadHocrFile((pages / (name + ".hocr")).string())) scans.push_back(std::move(page));
    }
    return scans;
  };
  const auto fresh = [](const std::vector<CPage>& scans, const std::vector<size_t>& order) {
    const Document document(scans, order);
    EXPECT_EQ(document.Pass(), RECERR::Ok);
    return std::pair{ParagraphsByPage(document.Storage()), Look(document.Storage())};
  };
  const LogCapture log;
  {
    SCOPED_TRACE("a title page and its copy beside it, in a document of copies");
    const ScopedSetting mode{"Formatter.df.mode", std::to_string(DFM_Full).c_str()};
    const std::vector<CPage> scans = load({"columns/dp040", "modern/dp049", "books/luz_blitz_1784_0007", "modern/dp059",
                                           "books/blumenbach_anatomie_1805_0049"});
    Document document(scans, Unchanged(scans.size()));
    const LS_OBJID storage = document.Storage();
    const from_store::Ids p = document.Pages();
    for (const auto& [after, source] : {std::pair{p[2], p[2]}, std::pair{p[0], p[1]}}) {
      LS_OBJID added;
      ASSERT_EQ(AddPageToStorage(kSid, storage, u"", after, &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
      ASSERT_EQ(document.FormatCopy(source, added), RECERR::Ok);
    }
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    LS_OBJID added;
    ASSERT_EQ(AddPageToStorage(kSid, storage, u"", document.Pages()[5], &added, nullptr, nullptr, nullptr, 0),
              RECERR::Ok);
    ASSERT_EQ(document.FormatCopy(p[0], added), RECERR::Ok);
    const DF_TUpdatePageStruct listed{added, DFM_Full};
    ASSERT_EQ(UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, &listed, 1), RECERR::Ok);
    ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    const auto [paragraphs, picture] = fresh(scans, {0, 1, 1, 2, 2, 3, 0, 4});
    for (const size_t luz : {3, 4}) EXPECT_EQ(ParagraphsByPage(storage)[luz], paragraphs[luz]);
    ASSERT_EQ(document.Pass(), RECERR::Ok);
    for (const size_t luz : {3, 4}) EXPECT_EQ(ParagraphsByPage(storage)[luz], paragraphs[luz]);
    EXPECT_EQ(Look(storage).shown, picture.shown);
  }
  {
    SCOPED_TRACE("a page given twice, and a copy of the second added");
    const ScopedSetting mode{"Formatter.df.mode", std::to_string(DFM_Essay).c_str()};
    const std::vector<CPage> scans = load({"columns/aventinus_grammatica_1515_0007"});
    Document document(scans, {0, 0});
    const LS_OBJID storage = document.Storage();
    const std::vector<Texts> firstRun = ParagraphsByPage(storage);
    LS_OBJID added;
    ASSERT_EQ(AddPageToStorage(kSid, storage, u"", document.Pages()[1], &added, nullptr, nullptr, nullptr, 0),
              RECERR::Ok);
    ASSERT_EQ(document.FormatCopy(document.Pages()[1], added), RECERR::Ok);
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    for (const size_t page : {0, 1}) EXPECT_EQ(ParagraphsByPage(storage)[page], firstRun[page]);
    ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(document.Pass(), RECERR::Ok);
    const auto [paragraphs, picture] = fresh(scans, {0, 0, 0});
    EXPECT_EQ(ParagraphsByPage(storage), paragraphs);
    const Picture seen = Look(storage);
    EXPECT_EQ(seen.texts, picture.texts);
    EXPECT_EQ(seen.shown, picture.shown);
  }
  {
    SCOPED_TRACE("a copy of the middle page added and listed, then moved behind the first");
    const ScopedSetting mode{"Formatter.df.mode", std::to_string(DFM_Essay).c_str()};
    const std::vector<CPage> scans = load({"modern/dp005", "modern/dp006", "modern/dp007"});
    Document document(scans, Unchanged(scans.size()));
    const LS_OBJID storage = document.Storage();
    ASSERT_EQ(document.Pass(), RECERR::Ok);
    ASSERT_EQ(StartIncrementalSection(kSid, storage, nullptr, nullptr), RECERR::Ok);
    const from_store::Ids p = document.Pages();
    LS_OBJID added;
    ASSERT_EQ(AddPageToStorage(kSid, storage, u"", p.back(), &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    ASSERT_EQ(document.FormatCopy(p[1], added), RECERR::Ok);
    const DF_TUpdatePageStruct listed{added, DFM_Essay};
    ASSERT_EQ(UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, &listed, 1), RECERR::Ok);
    ASSERT_EQ(MovePage(kSid, storage, added, p[0], nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
    const auto [paragraphs, picture] = fresh(scans, {0, 1, 1, 2});
    const Picture seen = Look(storage);
    EXPECT_EQ(seen.texts, picture.texts);
    EXPECT_EQ(seen.shown, picture.shown);
    for (const size_t page : {0, 2, 3}) EXPECT_EQ(ParagraphsByPage(storage)[page], paragraphs[page]);
  }
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
