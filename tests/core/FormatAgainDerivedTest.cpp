// Pages that users bring and the folder does not hold, made from the pages it does hold, formatted again, opt-in:
//
//   MORVAT_DERIVED_PAGES=path/to/pages core_tests --gtest_filter='FormatAgainDerivedPages.*'
//
// MORVAT_DERIVED_ONLY=text keeps the pages whose name holds the text; MORVAT_DERIVED_WRITE=folder writes the hOCR of
// each page made there; MORVAT_DERIVED_SETTINGS='key=value;key=value' runs every run under those settings, as
// MORVAT_DERIVED_SETTINGS='Formatter.pf.simplePF=true'.
//
// Each page is cut into its halves and quarters, has zones dropped, moved or scaled, is set beside or above the next
// page of its folder, or keeps only its small zones (catchwords, marginal notes, page numbers). Each page so made is
// formatted, then again in place twice and into a new page, in a document of the pages made alike from one folder
// after a pass, and twice in a document after a pass; the measure prints each page that reads otherwise than it did,
// and a table by run and by kind of difference, as the table of the folder's own pages does.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageExports.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/HostSettings.h"
#include "support/ModelCheckLog.h"
#include "support/ReadingText.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

// The part of hOCR that recognised pages of the folder use: zones of lines of words, pictures and rule lines.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // The left and top edges count as inside, the right and bottom ones do not. A word whose centre
  // lies right on a cut therefore goes to one side only: with a cut at 500, a centre at 500
  // belongs to the right half.
  bool HoldsCentreOf(const Box& other) const {
    const int x = (other.left + other.right) / 2, y = (other.top + other.bottom) / 2;
    return x >= left && x < right && y >= top && y < bottom;
  }
  Box Within(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  Box Around(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
};

struct Word {
  Box box;
  std::string properties;  // of its title behind the box, as "; x_fsize 12"
  // Kept as it stands in the markup, entities included, so that HocrOf can write it back without
  // escaping.
  std::string text;
};

struct Line {
  Box box;
  std::string properties;
  std::vector<Word> words;
};

struct Zone {
  std::string kind;  // its class
  Box box;
  std::vector<Line> lines;

  bool IsText() const { return kind == "ocr_carea"; }
};

struct Page {
  std::string name;
  Box box;
  std::string properties;
  std::vector<Zone> zones;
};

std::string TitleOf(const std::string& tag) {
  const size_t at = tag.find("title=\"");
  if (at == std::string::npos) return {};
  // The 7 skips the name, the equals sign and the opening quote; the value then runs to the next
  // double quote.
  return tag.substr(at + 7, tag.find('"', at + 7) - at - 7);
}

// "bbox l t r b; rest" into the box and "; rest".
Box BoxOf(const std::string& title, std::string& properties) {
  Box box;
  std::istringstream in(title);
  std::string bbox;
  in >> bbox >> box.left >> box.top >> box.right >> box.bottom;
  // The semicolon stays at the front of the rest, so Title can put the properties straight behind
  // the box again.
  const size_t rest = title.find(';');
  properties = rest == std::string::npos ? "" : title.substr(rest);
  return box;
}

// A scan for tags, not a parser: each new part is added to the back of the last one read, so a
// page has to come before its zones, a zone before its lines and a line before its words. Closing
// tags and tags without a class are passed over.
std::vector<Page> ReadPages(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Page> pages;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const size_t end = text.find('>', at);
    const std::string tag = text.substr(at, end - at + 1);
    const size_t classAt = tag.find("class=\"");
    if (classAt == std::string::npos) continue;
    const std::string kind = tag.substr(classAt + 7, tag.find('"', classAt + 7) - classAt - 7);
    std::string properties;
    const Box box = BoxOf(TitleOf(tag), properties);
    if (kind == "ocr_page") {
      pages.push_back({file.parent_path().filename().string() + "/" + file.stem().string(), box, properties, {}});
    } else if (kind == "ocr_carea" || kind == "ocr_photo" || kind == "ocr_separator") {
      // Only the box of a zone is kept, which is why HocrOf writes zones with no properties.
      pages.back().zones.push_back({kind, box, {}});
    } else if (kind == "ocr_line") {
      pages.back().zones.back().lines.push_back({box, properties, {}});
    } else if (kind == "ocrx_word") {
      const size_t close = text.find("</span>", end);
      pages.back().zones.back().lines.back().words.push_back({box, properties, text.substr(end + 1, close - end - 1)});
    }
  }
  if (pages.size() > 1) {
    // Only a file of several pages needs the number, since the file name alone would name them all
    // alike.
    for (size_t index = 0; index < pages.size(); ++index) pages[index].name += " page " + std::to_string(index + 1);
  }
  return pages;
}

std::string Title(const Box& box, const std::string& properties) {
  return StrFormat("bbox %d %d %d %d%s", box.left, box.top, box.right, box.bottom, properties);
}

std::string HocrOf(const Page& page) {
  std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                     "\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title></title></head><body>\n";
  text += StrFormat("<div class=\"ocr_page\" title=\"%s\">\n", Title(page.box, page.properties));
  for (const Zone& zone : page.zones) {
    text += StrFormat("<div class=\"%s\" title=\"%s\">\n", zone.kind, Title(zone.box, ""));
    for (const Line& line : zone.lines) {
      text += StrFormat("<span class=\"ocr_line\" title=\"%s\">\n", Title(line.box, line.properties));
      for (const Word& word : line.words) {
        text += StrFormat("<span class=\"ocrx_word\" title=\"%s\">%s</span>\n", Title(word.box, word.properties),
                          word.text);
      }
      text += "</span>\n";
    }
    text += "</div>\n";
  }
  return text + "</div></body></html>\n";
}

// --- The ways a page is made from others ---

// The words whose middle lies in `part`, moved so that the part's corner is the page's; the lines and zones that
// hold them, cut to the part. Pictures and rule lines go with their middle.
Page Cut(const Page& page, const Box& part, const std::string& how) {
  Page cut{page.name + " " + how, {0, 0, part.Width(), part.Height()}, page.properties, {}};
  const auto moved = [&part](Box box) {
    // Cut to the part first and shifted after: for a part from 500 to 1000, a box from 400 to 700
    // becomes 500 to 700 and then 0 to 200.
    box = box.Within(part);
    return Box{box.left - part.left, box.top - part.top, box.right - part.left, box.bottom - part.top};
  };
  for (const Zone& zone : page.zones) {
    if (!zone.IsText()) {
      if (part.HoldsCentreOf(zone.box)) cut.zones.push_back({zone.kind, moved(zone.box), {}});
      continue;
    }
    Zone kept{zone.kind, moved(zone.box), {}};
    for (const Line& line : zone.lines) {
      Line keptLine{line.box, line.properties, {}};
      for (const Word& word : line.words) {
        if (part.HoldsCentreOf(word.box)) keptLine.words.push_back({moved(word.box), word.properties, word.text});
      }
      if (keptLine.words.empty()) continue;
      // A line that keeps all its words keeps its own box, cut to the part. Otherwise its sides
      // shrink to the words left, while top and bottom stay those of the line; Around then widens
      // it again for a word that stands out above or below.
      if (keptLine.words.size() == line.words.size()) {
        keptLine.box = moved(line.box);
      } else {
        Box around = keptLine.words.front().box;
        for (const Word& word : keptLine.words) around = around.Around(word.box);
        keptLine.box = {around.left, moved(line.box).top, around.right, moved(line.box).bottom};
        keptLine.box = keptLine.box.Around(around);
      }
      kept.box = kept.box.Around(keptLine.box);
      kept.lines.push_back(std::move(keptLine));
    }
    // A text zone left with no words is dropped; its box may not even lie in the part.
    if (!kept.lines.empty()) cut.zones.push_back(std::move(kept));
  }
  return cut;
}

// The page with the zones that `keeps` keeps, by their place.
Page Kept(const Page& page, const std::string& how, const std::function<bool(size_t, const Zone&)>& keeps) {
  Page kept{page.name + " " + how, page.box, page.properties, {}};
  for (size_t index = 0; index < page.zones.size(); ++index) {
    if (keeps(index, page.zones[index])) kept.zones.push_back(page.zones[index]);
  }
  return kept;
}

// Each box mapped, the font sizes and baselines of the lines scaled by `scale`.
std::string ScaledProperties(const std::string& properties, double scale) {
  if (scale == 1) return properties;
  std::string scaled;
  std::istringstream in(properties);
  for (std::string part; std::getline(in, part, ';');) {
    // The properties begin with a semicolon, so the first part is empty. Each other part is
    // written back with its semicolon in front, which gives the same form again.
    if (part.empty()) continue;
    std::istringstream fields(part);
    std::string key;
    fields >> key;
    if (key == "x_fsize") {
      double size;
      fields >> size;
      // No size falls below 4: at a scale of 0.7, 10 becomes 7, while 4 would give 3 and stays at
      // 4.
      part = StrFormat(" x_fsize %d", std::max(4, static_cast<int>(std::lround(size * scale))));
    } else if (key == "baseline") {
      double slope, offset;
      fields >> slope >> offset;
      // The slope is a ratio and stays; the offset is a length, so -10 at 0.7 becomes -7.
      part = StrFormat(" baseline %g %d", slope, static_cast<int>(std::lround(offset * scale)));
    }
    scaled += ";" + part;
  }
  return scaled;
}

Page Mapped(const Page& page, const std::string& how, const std::function<Box(size_t zone, const Box&)>& map,
            Box pageBox, double scale = 1) {
  Page mapped{page.name + " " + how, pageBox, page.properties, page.zones};
  for (size_t index = 0; index < mapped.zones.size(); ++index) {
    Zone& zone = mapped.zones[index];
    // The zone, its lines and its words all go through the map with the same zone index, so they
    // move together even where the map differs from zone to zone.
    zone.box = map(index, zone.box);
    for (Line& line : zone.lines) {
      line.box = map(index, line.box);
      line.properties = ScaledProperties(line.properties, scale);
      for (Word& word : line.words) {
        word.box = map(index, word.box);
        word.properties = ScaledProperties(word.properties, scale);
      }
    }
  }
  return mapped;
}

Page Scaled(const Page& page, const std::string& how, double across, double down) {
  const auto map = [across, down](size_t, const Box& box) {
    return Box{static_cast<int>(std::lround(box.left * across)), static_cast<int>(std::lround(box.top * down)),
               static_cast<int>(std::lround(box.right * across)), static_cast<int>(std::lround(box.bottom * down))};
  };
  // Fonts follow the smaller factor. Stretching by 1.3 across and 1 down therefore leaves sizes
  // and baselines as they are and only widens the boxes.
  return Mapped(page, how, map, map(0, page.box), std::min(across, down));
}

Box Shifted(const Box& box, int across, int down) {
  return {box.left + across, box.top + down, box.right + across, box.bottom + down};
}

// `second` beside or under `first`, on one page as large as both.
Page Joined(const Page& first, const Page& second, bool beside) {
  const int across = beside ? first.box.Width() : 0, down = beside ? 0 : first.box.Height();
  // The folder is cut from the second name, so folder/a and folder/b give "folder/a beside b".
  Page joined{first.name + (beside ? " beside " : " over ") + second.name.substr(second.name.find('/') + 1),
              {0, 0, std::max(first.box.Width(), across + second.box.Width()),
               std::max(first.box.Height(), down + second.box.Height())},
              first.properties,
              first.zones};
  // Mapped is called for its zones alone; the name and page box of the result are not used. The
  // page properties come from the first page.
  const Page moved = Mapped(
      second, "", [&](size_t, const Box& box) { return Shifted(box, across, down); }, second.box);
  joined.zones.insert(joined.zones.end(), moved.zones.begin(), moved.zones.end());
  return joined;
}

// A zone of a line or two, or a narrow one: a catchword, a marginal note, a page number, a running head.
bool IsSmall(const Page& page, const Zone& zone) {
  // On a page 1000 wide, a zone up to 200 wide is small whatever its number of lines. Pictures and
  // rule lines never are, so they stay in the pages made without small zones.
  return zone.IsText() && (zone.lines.size() <= 2 || zone.box.Width() * 5 <= page.box.Width());
}

struct Derived {
  std::string kind;  // the way it was made, which names a document of its folder
  std::string folder;
  Page page;
};

std::vector<Derived> Derive(const std::vector<Page>& folderPages, const std::string& folder) {
  std::vector<Derived> derived;
  // Every page made goes through here, and one with no text zone is left out, as when the only
  // text zone of a page has been dropped.
  const auto add = [&](const std::string& kind, Page page) {
    const bool holdsText = std::ranges::any_of(page.zones, [](const Zone& zone) { return zone.IsText(); });
    if (holdsText) derived.push_back({kind, folder, std::move(page)});
  };
  for (size_t index = 0; index < folderPages.size(); ++index) {
    const Page& page = folderPages[index];
    const Box& all = page.box;
    const int midX = (all.left + all.right) / 2, midY = (all.top + all.bottom) / 2;
    add("top half", Cut(page, {all.left, all.top, all.right, midY}, "top half"));
    add("bottom half", Cut(page, {all.left, midY, all.right, all.bottom}, "bottom half"));
    add("left half", Cut(page, {all.left, all.top, midX, all.bottom}, "left half"));
    add("right half", Cut(page, {midX, all.top, all.right, all.bottom}, "right half"));
    add("top left quarter", Cut(page, {all.left, all.top, midX, midY}, "top left quarter"));
    add("bottom right quarter", Cut(page, {midX, midY, all.right, all.bottom}, "bottom right quarter"));
    add("middle third",
        Cut(page, {all.left, all.top + all.Height() / 3, all.right, all.bottom - all.Height() / 3}, "middle third"));
    // Places count from 0, so the even ones are the first, third and fifth zone.
    add("even zones", Kept(page, "even zones", [](size_t at, const Zone&) { return at % 2 == 0; }));
    add("odd zones", Kept(page, "odd zones", [](size_t at, const Zone&) { return at % 2 == 1; }));
    add("small zones alone",
        Kept(page, "small zones alone", [&](size_t, const Zone& zone) { return IsSmall(page, zone); }));
    add("without small zones",
        Kept(page, "without small zones", [&](size_t, const Zone& zone) { return !IsSmall(page, zone); }));
    add("text zones alone", Kept(page, "text zones alone", [](size_t, const Zone& zone) { return zone.IsText(); }));
    for (size_t zone = 0; zone < page.zones.size(); ++zone) {
      add("a zone dropped", Kept(page, "without zone " + std::to_string(zone + 1),
                                 [zone](size_t at, const Zone&) { return at != zone; }));
    }
    const int step = std::max(1, all.Width() / 60);
    add("zones nudged", Mapped(
                            page, "zones nudged",
                            [step](size_t zone, const Box& box) {
                              // Zones 0, 1 and 2 go left, stay and go right by one step, and so on
                              // in threes; every odd zone also goes down by one. On a page 1200
                              // wide the step is 20, so zone 1 moves by 0 and 20 and zone 2 by 20
                              // and 0.
                              return Shifted(box, (static_cast<int>(zone % 3) - 1) * step, (zone % 2 ? step : 0));
                            },
                            all));
    // A page from 0 to 1000 becomes 1200 wide and its zones move 100 to the right, so both sides
    // gain the same margin; top and bottom gain 40 each.
    add("moved in", Mapped(page, "moved in", [&](size_t, const Box& box) { return Shifted(box, all.Width() / 10, 40); },
                           {0, 0, all.Width() * 6 / 5, all.Height() + 80}));
    add("scaled down", Scaled(page, "scaled down", 0.7, 0.7));
    add("scaled up", Scaled(page, "scaled up", 1.4, 1.4));
    add("stretched across", Scaled(page, "stretched across", 1.3, 1));
    if (index + 1 < folderPages.size()) {
      add("beside the next", Joined(page, folderPages[index + 1], true));
      add("over the next", Joined(page, folderPages[index + 1], false));
    }
  }
  return derived;
}

// A measure rather than a check: differences and failed page runs are counted and printed, and do
// not fail the test. A document pass that fails does, and ends it before the table is printed.
TEST(FormatAgainDerivedPages, Table) {
  const char* folder = std::getenv("MORVAT_DERIVED_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_DERIVED_PAGES";
  const HostSettings host("MORVAT_DERIVED_SETTINGS");
  const ModelCheckLog check;
  std::map<std::string, std::vector<Page>> folders;
  for (const std::filesystem::path& file : PageFilesAndSamples(folder)) {
    // Keyed by the last part of the folder's path, so two folders of the same name are taken as
    // one. The order of the files decides which page is the next one for Joined.
    for (Page& page : ReadPages(file)) folders[file.parent_path().filename().string()].push_back(std::move(page));
  }
  std::vector<Derived> derived;
  for (const auto& [name, pages] : folders) {
    for (Derived& each : Derive(pages, name)) derived.push_back(std::move(each));
  }
  if (const char* only = std::getenv("MORVAT_DERIVED_ONLY")) {
    std::erase_if(derived, [only](const Derived& each) { return each.page.name.find(only) == std::string::npos; });
  }

  // The last of these must be the run into a new page, as the loop below tells it by its address.
  std::vector<TextColumn> texts{{"second"}, {"third"}, {"into a new page"}};
  std::map<std::string, int> otherwiseByKind, pagesByKind;
  std::map<std::string, std::vector<size_t>> documents;  // by folder and kind
  std::vector<CPage> scans;
  int firstFails = 0;
  const auto counted = [&](TextColumn& column, const Derived& each, const ReadingText& first, const ReadingText& now) {
    // The totals before and after Count are compared to learn whether it found a difference. A
    // page can raise the figure of its kind once for each run that reads otherwise.
    const int before = std::accumulate(column.counts.begin(), column.counts.end(), 0);
    column.Count(each.page.name, first, now);
    if (std::accumulate(column.counts.begin(), column.counts.end(), 0) != before) ++otherwiseByKind[each.kind];
  };
  for (size_t index = 0; index < derived.size(); ++index) {
    const Derived& each = derived[index];
    ++pagesByKind[each.kind];
    documents[each.folder + ", " + each.kind].push_back(index);
    const std::string hocr = HocrOf(each.page);
    if (const char* written = std::getenv("MORVAT_DERIVED_WRITE")) {
      std::string file = each.page.name;
      std::ranges::replace_if(
          file, [](char code) { return code == '/' || code == ' '; }, '_');
      std::ofstream(std::filesystem::path(written) / (file + ".hocr")) << hocr;
    }
    CPage scan = std::move(ParseHocr(hocr, each.page.name).front());
    // Stored before the first run can fail, so that scans[index] belongs to derived[index] in the
    // loops below.
    scans.push_back(scan);
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page(document.AddEmptyPage());
    if (formatter.FormatRecognizedPage(&scan, page.Id()) != RECERR::Ok) {
      ++firstFails;
      std::printf("%s: the first run fails\n", each.page.name.c_str());
      continue;
    }
    const ReadingText first = ReadText(page);
    // The runs build on each other: the third works on what the second left, and the new page is
    // made from the page after both. All are compared with the first reading, so a change that
    // stays is counted in each later column.
    for (TextColumn& column : texts) {
      const bool intoNewPage = &column == &texts.back();
      const FormattedPage formatted = intoNewPage ? FormattedPage(document.AddEmptyPage()) : page;
      const RECERR result =
          intoNewPage ? formatter.FormatPage(page.Id(), formatted.Id()) : formatter.FormatPageInPlace(page.Id());
      if (result != RECERR::Ok) {
        ++column.failed;
        std::printf("%s, %s: %s\n", each.page.name.c_str(), column.name.c_str(), L_GetErrorName(result));
        continue;
      }
      counted(column, each, first, ReadText(formatted));
    }
  }

  // The pages made alike from one folder as a document: passed, each page formatted again in place, passed again;
  // and each formatted again in place beside the others with no pass.
  texts.push_back({"pass, in place"});
  texts.push_back({"second pass"});
  texts.push_back({"in a document"});
  // Holds to the end of the test, so the documents of two equal pages below run under it too.
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  for (const auto& [name, members] : documents) {
    for (const bool pass : {true, false}) {
      TestDocument document;
      PageFormatter& formatter = document.Formatter();
      // Pages whose first run fails are left out, so each page carries its index into derived with
      // it, and the readings in before follow the places in this list.
      std::vector<std::pair<size_t, FormattedPage>> formatted;
      for (const size_t index : members) {
        CPage scan = scans[index];
        const FormattedPage page(document.AddEmptyPage());
        if (formatter.FormatRecognizedPage(&scan, page.Id()) == RECERR::Ok) formatted.emplace_back(index, page);
      }
      if (pass) ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok) << name;
      std::vector<ReadingText> before;
      // Read after the pass where there is one, so the pass's own changes do not count as
      // differences of the run that follows.
      for (const auto& [index, page] : formatted) before.push_back(ReadText(page));
      // Six columns exist by now: the third from the back is "pass, in place", the last is "in a
      // document", and the second pass below takes the one between. A column pushed behind them
      // before this point would shift these places.
      TextColumn& column = texts[texts.size() - (pass ? 3 : 1)];
      for (size_t at = 0; at < formatted.size(); ++at) {
        const auto& [index, page] = formatted[at];
        if (formatter.FormatPageInPlace(page.Id()) != RECERR::Ok) {
          ++column.failed;
          std::printf("%s, %s: fails\n", derived[index].page.name.c_str(), column.name.c_str());
          continue;
        }
        counted(column, derived[index], before[at], ReadText(page));
      }
      if (!pass) continue;
      ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok) << name;
      // Compared with the reading after the first pass, so what shows here may come from the
      // formatting in place or from the second pass.
      for (size_t at = 0; at < formatted.size(); ++at) {
        counted(texts[texts.size() - 2], derived[formatted[at].first], before[at], ReadText(formatted[at].second));
      }
    }
  }

  // Each page twice in a document, passed, and the second formatted again in place.
  texts.push_back({"twice, in place"});
  for (size_t index = 0; index < derived.size(); ++index) {
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page(document.AddEmptyPage()), again(document.AddEmptyPage());
    // Two copies of one scan, so neither run sees what the other may have done to its own.
    CPage scan = scans[index], copy = scans[index];
    if (formatter.FormatRecognizedPage(&scan, page.Id()) != RECERR::Ok ||
        formatter.FormatRecognizedPage(&copy, again.Id()) != RECERR::Ok)
      continue;
    ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok) << derived[index].page.name;
    // Only the second page is read and formatted again; the first is there to stand before it in
    // the document with the same content.
    const ReadingText afterPass = ReadText(again);
    if (formatter.FormatPageInPlace(again.Id()) != RECERR::Ok) {
      ++texts.back().failed;
      std::printf("%s, %s: fails\n", derived[index].page.name.c_str(), texts.back().name.c_str());
      continue;
    }
    counted(texts.back(), derived[index], afterPass, ReadText(again));
  }

  std::printf("\nreading text differs: %zu derived pages (%d fail a first run), %zu documents\n%-16s", derived.size(),
              firstFails, documents.size(), "run");
  // The headings and column.counts are printed one above the other, so both must list the kinds of
  // difference in the same order.
  for (const char* kind : kTextDifferences) std::printf(" %10s", kind);
  std::printf(" %6s\n", "failed");
  for (const TextColumn& column : texts) {
    std::printf("%-16s", column.name.c_str());
    for (const int count : column.counts) std::printf(" %10d", count);
    std::printf(" %6d\n", column.failed);
  }
  std::printf("\n%-24s %8s %10s\n", "made as", "pages", "otherwise");
  // Indexing the map gives 0 for a kind that never read otherwise. The figure can exceed the
  // number of pages, since a page that differs in three runs adds three.
  for (const auto& [kind, count] : pagesByKind)
    std::printf("%-24s %8d %10d\n", kind.c_str(), count, otherwiseByKind[kind]);
  Counts findings;
  for (std::string finding : check.Findings()) {
    // With the digits gone, findings that differ only in their numbers fall together and are
    // counted as one.
    std::erase_if(finding, [](char code) { return code >= '0' && code <= '9'; });
    ++findings[finding];
  }
  for (const auto& [finding, count] : findings) std::printf("model check: %d x %s\n", count, finding.c_str());
}

}  // namespace
