/*
 * Turns raw bytes into one kind of input for each target, drives the library over it, and aborts
 * through Require when a promise does not hold. The targets that need a storage do it through
 * Session, which starts the library, holds the storage and checks at its end that no nodes were
 * left over. Input that has to be a file is first written to a scratch directory, which all runs
 * in the process share. A target's result only says whether the input was accepted; refusing it is
 * no failure.
 */
#include "FuzzTargets.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ranges>

#include "Nupa/base/NodeOwner.h"
#include "Tokenizer/BulletFinder.h"
#include "Tokenizer/CurrencyFinder.h"
#include "Tokenizer/DateFinder.h"
#include "Tokenizer/Tokenizer.h"
#include "Tokenizer/UrlFinder.h"
#include "dibrel/Files.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "dorvu/file/Envelope.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageExports.h"
#include "morvat/PageFormatter.h"
#include "store/Printers.h"
#include "store/StorePage.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"

namespace {

// The page for the targets whose bytes are not a page themselves. It has an accented letter, a web
// address and a word split by a line end, "inter-" and "national", so that searching and
// formatting have more than plain words to deal with.
constexpr std::string_view kSmallPage = R"(<html><body><div class="ocr_page" title="bbox 0 0 2550 3300">
<div class="ocr_carea" title="bbox 300 300 1500 420">
<span class="ocr_line" title="bbox 300 300 1500 350"><span class="ocrx_word" title="bbox 300 300 700 350">Crème</span>
<span class="ocrx_word" title="bbox 720 300 1100 350">www.abab.com</span>
<span class="ocrx_word" title="bbox 1120 300 1500 350">inter-</span></span>
<span class="ocr_line" title="bbox 300 370 700 420"><span class="ocrx_word" title="bbox 300 370 700 420">national</span></span>
</div></div></body></html>)";
// Keeps one input from taking long when its pattern hits nearly everywhere.
constexpr int kMaxHits = 20;

// Aborts instead of throwing, so that no handler on the way can swallow it and libFuzzer records
// the input as a crash. Unlike assert, it also works in a build with NDEBUG.
void Require(bool holds, const char* promise) {
  if (holds) return;
  std::cerr << "broken: " << promise << '\n';
  std::abort();
}

// The library, with settings of its own.
class Session {
 public:
  Session() { InitFormatter(); }
  // The order matters: nodes are counted only after the storage is closed and the formatter has
  // quit. The settings collection is alive at both counts, so it does not disturb the comparison.
  ~Session() {
    // Empty if Open failed, or if neither Open nor Format was called.
    if (m_storage) L_CloseDorvuStorage(m_storage);
    QuitFormatter();
    Require(LiveNodeCount() == m_nodesBefore, "no node is left alive");
  }

  LS_OBJID Storage() const { return m_storage; }

  bool Open(const std::u16string& path) {
    m_storage = L_OpenDorvuStorage(path.c_str(), L_OM_READ_ONLY);
    return static_cast<bool>(m_storage);
  }

  // Whether every page was formatted.
  bool Format(std::vector<CPage> pages) {
    m_storage = L_NewDorvuStorage();
    const LS_OBJID document = L_SAddNewLogicalDocument(m_storage);
    const UniquePageFormatter formatter(PageFormatter::Create());
    // Stops at the first page that fails, and the pages after it are not formatted.
    return std::ranges::all_of(pages, [&](CPage& page) {
      return Succeeded(formatter->FormatRecognizedPage(&page, L_DDAddPage(document, u"")));
    });
  }

  // The texts are thrown away. What counts is that walking through all the pages ends well.
  void Print() const {
    for (const LS_OBJID page : from_store::Pages(m_storage)) {
      from_store::PageText(page);
      from_store::PageOutline(page);
    }
  }

  // Whether there was a hit.
  bool Redact(const std::vector<std::u16string>& texts, int options) const {
    // These point into `texts`, which must stay unchanged until the search is closed. A null
    // pointer ends the list.
    std::vector<const char16_t*> patterns;
    for (const std::u16string& text : texts) patterns.push_back(text.c_str());
    patterns.push_back(nullptr);
    // A backward search starts from -1, any other from 0.
    const int start = (options & FindBackward) != 0 ? -1 : 0;
    RECFT* search = nullptr;
    _FoundText hit;
    RECERR result = DFFindTextFirst(m_storage, start, start, patterns.data(), options, 10, &search, &hit, false);
    int hits = 0;
    // After the twentieth hit one more is fetched, but it is neither checked nor redacted.
    for (; result == RECERR::Ok && hits < kMaxHits; result = DFFindTextNext(search, &hit, false), ++hits) {
      // With a context of 25 letters, a hit at 10 may be at most 15 long. An empty hit breaks the
      // promise too.
      Require(hit.hitLength > 0 && hit.hitOffset >= 0 && hit.hitOffset + hit.hitLength <= hit.contextLength,
              "a hit lies in its context");
      // The hits take turns, so that one input tries both ways: the first, third and so on are
      // marked for DFExecuteRedaction below, the others are redacted at once.
      if (hits % 2 == 0) {
        DFProcessText(search, &hit, FTA_MarkForRedaction, true);
      } else {
        DFRedactText(search, &hit);
      }
    }
    DFFindTextClose(search);
    DFExecuteRedaction(m_storage, -1);
    return hits > 0;
  }

 private:
  // Declared in front of m_nodesBefore, so that the first count is taken when the collection
  // already exists.
  ScopedSettingsCollection m_settings;
  int64_t m_nodesBefore = LiveNodeCount();
  LS_OBJID m_storage;
};

const TempDirectory& Scratch() {
  // Made at the first call and kept until the process ends. Each run writes over the files of the
  // one before.
  static const TempDirectory directory;
  return directory;
}

// What the reading gives of a page.
std::string Described(const CPage& page) {
  // One string for a page, so that two readings can be compared with ==.
  std::ostringstream text;
  text << page.GetPage() << ' ' << page.OCRZoneCount() << ' ';
  page.Letters().Write(text);
  return text.str();
}

// Read a page at a time, a file gives the pages that it gives read whole, or the same fault after the pages before it.
void RequireReadAlikeByPage(const std::string& path, const std::vector<CPage>& whole, const std::string& wholeFault) {
  std::vector<std::string> pages;
  std::string fault;
  try {
    // Opened within the try, since a fault may show as early as here.
    HocrFile file(path);
    while (const std::optional<CPage> page = file.NextPage()) pages.push_back(Described(*page));
  } catch (const HocrError& error) {
    fault = error.what();
  }
  Require(fault == wholeFault, "a file read a page at a time has the fault that it has read whole");
  // After a fault there is nothing to compare: ParseHocr threw, so `whole` was never filled. Then
  // only the texts of the faults must agree.
  Require(!fault.empty() || std::ranges::equal(pages, whole | std::views::transform(Described)),
          "a file read a page at a time gives the pages that it gives read whole");
}

}  // namespace

bool FuzzHocr(std::string_view bytes) {
  const std::string path = Scratch().Path("input.hocr").string();
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read back.
  std::ofstream(path, std::ios::binary) << bytes;
  std::vector<CPage> pages;
  std::string fault;
  try {
    // The path goes in as well, since the fault must read the same as that of HocrFile. Only a
    // HocrError counts as a refusal; any other exception leaves the target and fails the run.
    pages = ParseHocr(bytes, path);
  } catch (const HocrError& error) {
    fault = error.what();
  }
  RequireReadAlikeByPage(path, pages, fault);
  if (!fault.empty()) return false;
  Session session;
  *sts_formatterDFMode = DFM_Full;
  Require(session.Format(std::move(pages)), "a page that was read can be formatted");
  DocFormatter(kGetSID(), session.Storage(), nullptr, nullptr);
  session.Print();
  return true;
}

bool FuzzStoreFile(std::string_view bytes) {
  dorvu::ReplaceFile(Scratch().Path("store"), L_STREAM_STORAGE, std::string(bytes));
  Session session;
  if (!session.Open(Scratch().WidePath("store"))) return false;
  session.Print();
  DumpStorage2Xml(session.Storage(), Scratch().WidePath("dump.xml").c_str());
  session.Redact({u"a"}, 0);
  return true;
}

bool FuzzFormFile(std::string_view bytes) {
  Session session;
  // Must come before Format, as the form file is to be used while the page is formatted.
  kRecSetSettingU8(kGetSID(), "Formatter.pf.readLFR", Utf8Str(Scratch().Write("form", std::string(bytes))));
  const bool accepted = session.Format(ParseHocr(kSmallPage, "page"));
  session.Print();
  return accepted;
}

bool FuzzSettingsFile(std::string_view bytes) {
  const ScopedSettingsCollection settings;
  // Faulty lines are expected here, so their messages are dropped; the empty handler below takes
  // this one away again.
  SetSettingsErrorHandler([](const std::string&) {});
  const bool accepted = Succeeded(kRecSettingLoadW(settings.Sid(), Scratch().Write("in.sts", std::string(bytes))));
  // Saved even when the input was refused: whatever the load left in the collection must survive a
  // save and a load.
  kRecSettingSaveW(settings.Sid(), nullptr, Scratch().WidePath("out.sts"));
  Require(Succeeded(kRecSettingLoadW(settings.Sid(), Scratch().WidePath("out.sts"))), "saved settings load again");
  SetSettingsErrorHandler({});
  return accepted;
}

bool FuzzTokenizer(std::string_view bytes) {
  std::vector<TokenCell> cells;
  // Two bytes make a cell, and an odd one at the end is dropped: 5 bytes give 2 cells. The casts
  // keep a byte such as 0xE9 at 233 where char is signed.
  for (; bytes.size() >= 2; bytes.remove_prefix(2))
    cells.push_back({static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1])});
  const CURLToken url;
  const CDateToken date;
  const CCurrencyToken amount;
  const CNumberToken number;
  const CBulletToken bullet;
  TokenList tokens;
  ResetTokenFormats();
  Require(Tokenize(cells, {&url, &date, &amount, &number, &bullet}, tokens, true) == RECERR::Ok,
          "any text is tokenized");
  for (const auto& token : tokens) {
    // `end` is one past the last cell. In a text of 2 cells a token may run from 0 to 2, but not
    // from 1 to 1.
    Require(0 <= token->first && token->first < token->end && token->end <= std::ssize(cells),
            "a token lies in the text");
  }
  return !tokens.empty();
}

bool FuzzSearch(std::string_view bytes) {
  // Without a first byte there are no options to read.
  if (bytes.empty()) return false;
  std::vector<std::u16string> patterns;
  // "a\nb" gives two patterns, and a line end at the very end adds an empty one.
  for (const auto line : std::views::split(bytes.substr(1), '\n'))
    patterns.push_back(Utf8toUtf16({line.begin(), line.end()}));
  Session session;
  session.Format(ParseHocr(kSmallPage, "page"));
  const bool found = session.Redact(patterns, bytes.front());
  session.Print();
  return found;
}
