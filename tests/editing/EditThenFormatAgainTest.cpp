// Opt-in, over a folder of pages (MORVAT_EDIT_AGAIN_PAGES) and the samples: each of ten edits on each page, and the
// page read right after the edit against the page formatted again, into a fresh page and in place. An edit wins on
// every later run: the page reads as the edit left it, and no letter under a picture drawn over text reads as text.
// Prints each page and edit that reads otherwise, and a table of them by edit. Column "unlinked" counts the edits after
// which, or after formatting again, a paragraph no longer goes on in the one that it went on in on the first run,
// though the two still end and begin so on the page: a host reads the word or sentence across their seam parted.
// MORVAT_EDIT_AGAIN_SETTINGS='Key=value;Key=value' gives every run and edit those settings.

#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Names.h"
#include "dorvu/Paragraph.h"
#include "morvat/PageFormatter.h"
#include "support/HostSettings.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

// A paragraph as a host reads it: its marker and its letters, line breaks and soft hyphens shown.
struct ReadParagraph {
  std::string marker;
  std::string text;     // with the words that line ends split joined again
  std::string letters;  // as stored: a soft break behind its letter as '\n', a shown letter marked soft as '~'

  std::string Key() const { return marker + "|" + text; }
};

// MORVAT_EDIT_AGAIN_MARKS=1 prints each letter's code and marks where two readings part.
bool ShowsMarks() { return std::getenv("MORVAT_EDIT_AGAIN_MARKS") != nullptr; }

using Reading = std::vector<ReadParagraph>;
using Counts = std::map<std::string, int>;

Reading Read(LS_OBJID page) {
  Reading reading;
  for (const from_store::Paragraph& paragraph : FormattedPage(page).Paragraphs()) {
    ReadParagraph read{paragraph.marker, paragraph.text, {}};
    std::u16string letters;
    for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
      if (letter.charCode == 0) continue;
      if (ShowsMarks()) letters += Utf8toUtf16(StrFormat("<%x:%x>", letter.charCode, letter.makeUp));
      // The mark of a blank or a break is this run's own: only a shown letter's tells the host anything. A line break
      // reads the same whether a blank or a carriage return carries it.
      const bool breaks = (letter.makeUp & L_MU_SOFTBREAK) != 0;
      const bool isBreakLetter = letter.charCode == u' ' || letter.charCode == u'\r' || letter.charCode == u'\n';
      if (!breaks || !isBreakLetter) {
        letters += (letter.makeUp & L_MU_SOFTHYPHEN) != 0 && letter.charCode > u' ' ? u'~' : letter.charCode;
      }
      if (breaks) letters += u'\n';
    }
    read.letters = Utf8Str(letters);
    if (!read.text.empty() || !read.marker.empty()) reading.push_back(std::move(read));
  }
  return reading;
}

Counts WordsOf(const Reading& reading) {
  Counts words;
  for (const ReadParagraph& paragraph : reading) {
    std::istringstream in(paragraph.marker + " " + paragraph.text);
    for (std::string word; in >> word;) ++words[word];
  }
  return words;
}

// A paragraph that goes on in another: the last letters of the one and the first of the other.
using Link = std::pair<std::string, std::string>;

constexpr size_t kLinkLetters = 24;

std::string Head(const std::string& text) { return text.substr(0, kLinkLetters); }
std::string Tail(const std::string& text) { return text.substr(text.size() - std::min(text.size(), kLinkLetters)); }

std::set<Link> LinksOf(LS_OBJID page) {
  const std::vector<from_store::Paragraph> paragraphs = FormattedPage(page).Paragraphs();
  std::set<Link> links;
  for (const from_store::Paragraph& paragraph : paragraphs) {
    LS_OBJID next = L_NULL_ID;
    if (Failed(L_LPGetNextLPara(paragraph.id, &next)) || !next) continue;
    const auto found = std::ranges::find(paragraphs, next, &from_store::Paragraph::id);
    if (found != paragraphs.end()) links.insert({Tail(paragraph.text), Head(found->text)});
  }
  return links;
}

// The first run's links whose two paragraphs still end and begin so on the page, and that the page does not show.
std::set<Link> LinksLost(const std::set<Link>& first, LS_OBJID page) {
  std::set<std::string> ends, starts;
  for (const from_store::Paragraph& paragraph : FormattedPage(page).Paragraphs()) {
    ends.insert(Tail(paragraph.text));
    starts.insert(Head(paragraph.text));
  }
  const std::set<Link> now = LinksOf(page);
  std::set<Link> lost;
  for (const Link& link : first) {
    if (ends.contains(link.first) && starts.contains(link.second) && !now.contains(link)) lost.insert(link);
  }
  return lost;
}

// From the coarsest: an edit counts once, in the first kind that tells the two readings apart.
constexpr std::array<const char*, 6> kDifferences = {"words", "markers", "paragraphs", "order", "lines", "failed"};

std::optional<size_t> Difference(const Reading& edited, const Reading& again) {
  if (WordsOf(edited) != WordsOf(again)) return 0;
  const auto counts = [](const Reading& reading, const std::function<std::string(const ReadParagraph&)>& key) {
    Counts counts;
    for (const ReadParagraph& paragraph : reading) {
      if (const std::string counted = key(paragraph); !counted.empty()) ++counts[counted];
    }
    return counts;
  };
  if (counts(edited, &ReadParagraph::marker) != counts(again, &ReadParagraph::marker)) return 1;
  if (counts(edited, &ReadParagraph::Key) != counts(again, &ReadParagraph::Key)) return 2;
  const auto keys = [](const Reading& reading, bool letters) {
    std::vector<std::string> keys;
    for (const ReadParagraph& paragraph : reading) keys.push_back(letters ? paragraph.letters : paragraph.Key());
    return keys;
  };
  if (keys(edited, false) != keys(again, false)) return 3;
  if (keys(edited, true) != keys(again, true)) return 4;
  return std::nullopt;
}

// The letters of the words that `again` reads more often than `edited`.
int LettersAdded(const Reading& edited, const Reading& again) {
  const Counts was = WordsOf(edited);
  int letters = 0;
  for (const auto& [word, count] : WordsOf(again)) {
    const auto found = was.find(word);
    const int more = count - (found == was.end() ? 0 : found->second);
    if (more > 0) letters += more * static_cast<int>(Utf8toUtf16(word).size());
  }
  return letters;
}

std::string FirstParting(const Reading& edited, const Reading& again) {
  size_t at = 0;
  while (at < edited.size() && at < again.size() && edited[at].Key() == again[at].Key() &&
         edited[at].letters == again[at].letters)
    ++at;
  // From a little before the first letter where the two part.
  size_t from = 0;
  if (at < edited.size() && at < again.size()) {
    const std::string &one = edited[at].letters, &other = again[at].letters;
    while (from < one.size() && from < other.size() && one[from] == other[from]) ++from;
    from = from > 40 ? from - 40 : 0;
  }
  const auto shown = [at, from](const Reading& reading) {
    std::string text =
        at < reading.size()
            ? reading[at].marker + "|" + reading[at].letters.substr(std::min(from, reading[at].letters.size()), 100)
            : "(none)";
    std::ranges::replace(text, '\n', '/');
    return StrFormat("[%zu] %s", at, text.c_str());
  };
  return "\n    edit  " + shown(edited) + "\n    again " + shown(again);
}

// The plain text zone that holds the most letters, and its neighbour in the page's order of zones.
struct Targets {
  Ref<NupaPZone> zone, other;
  NupaNodePtr object, nextObject;  // top-level objects of the logical page
};

Targets FindTargets(const EditSession& session) {
  Targets targets;
  std::vector<Ref<NupaPZone>> zones;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*session.Editor().m_physPage)) {
    if (IsPlainTextZone(zone->m_zoneType) && zone->m_Range.high > zone->m_Range.low && zone->m_pArea) {
      zones.push_back(zone);
    }
  }
  const auto size = [](const Ref<NupaPZone>& zone) { return zone->m_Range.high - zone->m_Range.low; };
  const auto largest = std::ranges::max_element(zones, {}, size);
  if (largest != zones.end()) {
    targets.zone = *largest;
    if (zones.size() > 1) targets.other = largest + 1 != zones.end() ? *(largest + 1) : *(largest - 1);
  }
  std::vector<NupaNodePtr> objects;
  for (const NupaNodePtr& object : session.Editor().m_logPage->m_list) {
    if (object.Is(NodeType::Area) || object.Is(NodeType::Column) || object.Is(NodeType::MultiColumn) ||
        object.Is(NodeType::Frame)) {
      objects.push_back(object);
    }
  }
  if (!objects.empty()) targets.object = objects.front();
  if (objects.size() > 1) targets.nextObject = objects[1];
  return targets;
}

tagRECT Part(const tagRECT& box, int left, int top, int right, int bottom) {  // in quarters of the box
  const int width = box.right - box.left, height = box.bottom - box.top;
  return {box.left + width * left / 4, box.top + height * top / 4, box.left + width * right / 4,
          box.top + height * bottom / 4};
}

using Edit = std::function<std::optional<QMVMessage>(const Targets&)>;

const std::vector<std::pair<const char*, Edit>>& Edits() {
  static const std::vector<std::pair<const char*, Edit>> edits = {
      {"zone resized",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         const tagRECT box = t.zone->Box();
         return Command(MI_ChangeZoneShape, t.zone->m_ownID)
             .Shape({{box.left, box.top, box.right - (box.right - box.left) / 5, box.bottom}});
       }},
      {"half as wide",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         return Command(MI_ChangeZoneShape, t.zone->m_ownID).Shape({Part(t.zone->Box(), 0, 0, 2, 4)});
       }},
      {"area type",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.object) return std::nullopt;
         return Command(MI_ChangeAreaType).Ids({t.object->m_ownID}).Int(L_GT_HEADER);
       }},
      {"made a table",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         return Command(MI_ChangeZoneType, t.zone->m_ownID).Int(L_ZONE_TABLE);
       }},
      {"zone deleted",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         return Command(MI_DeleteZone, t.zone->m_ownID);
       }},
      {"cut in two",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         const tagRECT box = t.zone->Box();
         const int middle = (box.top + box.bottom) / 2;
         return Command(MI_SubRect).Rect({box.left - 20, middle - 30, box.right + 20, middle + 30});
       }},
      {"areas joined",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.object || !t.nextObject) return std::nullopt;
         return Command(MI_CreateTextArea).Ids({t.object->m_ownID, t.nextObject->m_ownID});
       }},
      {"picture over text",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         return Command(MI_CreateNewGraphicZone).Shape({Part(t.zone->Box(), 1, 1, 2, 2)});
       }},
      {"small picture",
       [](const Targets&) -> std::optional<QMVMessage> {
         return Command(MI_CreateNewGraphicZone).Shape({{200, 200, 600, 600}});  // in the margin, over no text
       }},
      {"text cut out",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.zone) return std::nullopt;
         return Command(MI_SubRect).Rect(Part(t.zone->Box(), 2, 1, 3, 2));
       }},
      {"object deleted",
       [](const Targets& t) -> std::optional<QMVMessage> {
         if (!t.object) return std::nullopt;
         return Command(MI_DeleteTLO).Ids({t.object->m_ownID});
       }},
  };
  return edits;
}

struct Row {
  int edits = 0, skipped = 0, differ = 0, covered = 0, unlinked = 0;
  std::array<int, kDifferences.size()> counts{};
};

TEST(EditThenFormatAgain, Table) {
  const char* folder = std::getenv("MORVAT_EDIT_AGAIN_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_EDIT_AGAIN_PAGES";
  const HostSettings host("MORVAT_EDIT_AGAIN_SETTINGS");
  std::vector<Row> rows(Edits().size());
  int pages = 0;
  for (const std::filesystem::path& file : PageFilesAndSamples(folder)) {
    const std::vector<CPage> scans = LoadHocrFile(file.string());
    for (size_t index = 0; index < scans.size(); ++index) {
      const std::string name = file.parent_path().filename().string() + "/" + file.stem().string() +
                               (scans.size() > 1 ? StrFormat(" page %zu", index + 1) : "");
      ++pages;
      for (size_t kind = 0; kind < Edits().size(); ++kind) {
        const auto& [editName, edit] = Edits()[kind];
        Row& row = rows[kind];
        TestDocument document;
        const FormattedPage page = document.Add(CPage(scans[index]));
        const std::set<Link> firstLinks = LinksOf(page.Id());
        std::optional<QMVMessage> command;
        bool failed = false;
        {
          // What the checks after the command find is the editing sweep's matter, not this table's.
          EditSession session(document, page.Id(), [](const std::string&, const std::string&) {});
          command = edit(FindTargets(session));
          if (command) {
            const EditSession::Codes codes = session.Do(*command);
            failed = std::ranges::any_of(codes, [](RECERR code) { return Failed(code); });
            if (failed && ShowsMarks()) {
              for (RECERR code : codes) std::printf("%s, %s: %s\n", name.c_str(), editName, L_GetErrorName(code));
            }
          }
        }
        if (!command || failed) {
          ++row.skipped;
          continue;
        }
        ++row.edits;
        const Reading edited = Read(page.Id());
        std::set<Link> lost = LinksLost(firstLinks, page.Id());
        if (ShowsMarks()) std::printf("OUTLINE edited\n%s\n", page.Outline().c_str());
        const LS_OBJID fresh = document.AddEmptyPage();
        const RECERR intoFresh = document.Formatter().FormatPage(page.Id(), fresh);
        const Reading copy = Read(fresh);
        lost.merge(LinksLost(firstLinks, fresh));
        if (ShowsMarks()) std::printf("OUTLINE again\n%s\n", FormattedPage(fresh).Outline().c_str());
        const RECERR inPlace = document.Formatter().FormatPageInPlace(page.Id());
        const Reading again = Read(page.Id());
        lost.merge(LinksLost(firstLinks, page.Id()));
        if (!lost.empty()) ++row.unlinked;
        for (const auto& [end, start] : lost) {
          std::printf("%s, %s: no longer goes on: \"%s\" | \"%s\"\n", name.c_str(), editName, end.c_str(),
                      start.c_str());
        }
        std::optional<size_t> differs;
        std::string parting;
        if (Failed(intoFresh) || Failed(inPlace)) {
          differs = kDifferences.size() - 1;
          parting = StrFormat(" %s, %s", L_GetErrorName(intoFresh), L_GetErrorName(inPlace));
        } else if ((differs = Difference(edited, copy))) {
          parting = " into a fresh page" + FirstParting(edited, copy);
        } else if ((differs = Difference(edited, again))) {
          parting = " in place" + FirstParting(edited, again);
        }
        if (std::string_view(editName) == "picture over text" && !Failed(intoFresh) && !Failed(inPlace)) {
          row.covered += std::max(LettersAdded(edited, copy), LettersAdded(edited, again));
        }
        if (differs && ShowsMarks()) {
          for (const Reading* reading : {&edited, &copy}) {
            std::printf("---\n");
            for (const ReadParagraph& p : *reading) std::printf("  [%s] %s\n", p.marker.c_str(), p.text.c_str());
          }
        }
        if (!differs) continue;
        ++row.differ;
        ++row.counts[*differs];
        std::printf("%s, %s: reads otherwise (%s)%s\n", name.c_str(), editName, kDifferences[*differs],
                    parting.c_str());
      }
    }
  }
  std::printf("\n%d pages\n%-18s %6s %8s %7s", pages, "edit", "edits", "skipped", "differ");
  for (const char* kind : kDifferences) std::printf(" %10s", kind);
  std::printf(" %8s %8s\n", "covered", "unlinked");
  Row total;
  for (size_t kind = 0; kind < rows.size(); ++kind) {
    const Row& row = rows[kind];
    std::printf("%-18s %6d %8d %7d", Edits()[kind].first, row.edits, row.skipped, row.differ);
    for (const int count : row.counts) std::printf(" %10d", count);
    std::printf(" %8d %8d\n", row.covered, row.unlinked);
    total.edits += row.edits;
    total.differ += row.differ;
    total.covered += row.covered;
    total.unlinked += row.unlinked;
  }
  std::printf("%-18s %6d %8s %7d   covered letters read as text: %d, edits that lose a link: %d\n", "all", total.edits,
              "", total.differ, total.covered, total.unlinked);
}

}  // namespace
