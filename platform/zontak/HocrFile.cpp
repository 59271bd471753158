// A file is cut into its pages by their markup, and each page is parsed with the start tags of the elements around
// it, so that only one page is held at a time:
//
//   <html><body>  <div class="ocr_page">...</div>  <div class="ocr_page">...</div>  </body></html>
//   '- outside -' '---------- page 1 ----------' '---------- page 2 ----------' '-- outside -'
//   page 2 is parsed as  <html><body><div class="ocr_page">...</div></body></html>
//
// What lies outside the pages is kept, with an empty element for each page. Once the file has ended, or where the
// cutting stops at a fault or at markup that it does not understand, what was kept and the rest of the file are read
// as the whole file would be: that gives the pages and the fault that reading the whole file gives.
#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

#include "zontak/Hocr.h"
#include "zontak/HocrDocument.h"
#include "zontak/HocrEncoding.h"

namespace {

constexpr size_t kChunkSize = 1 << 16;     // bytes read at once
constexpr size_t kLongestMarkupStart = 9;  // "<![CDATA["
constexpr size_t kNone = std::string::npos;
constexpr std::string_view kStandIn = "<p/>";  // for a page that was given

enum class Markup { Text, StartTag, EmptyTag, EndTag, Skipped, Doctype, Unknown };

struct Token {
  Markup kind = Markup::Text;
  size_t end = kNone;  // none when the text ends first
};

Token EndingWith(Markup kind, std::string_view text, size_t from, std::string_view closing) {
  const size_t at = text.find(closing, from);
  return {kind, at == kNone ? kNone : at + closing.size()};
}

// A tag, or a document type, ends at the first '>' outside its quoted values.
Token EndingTag(Markup kind, std::string_view text, size_t from) {
  for (size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '>') return {kind == Markup::StartTag && text[at - 1] == '/' ? Markup::EmptyTag : kind, at + 1};
    if (c != '"' && c != '\'') continue;
    at = text.find(c, at + 1);
    if (at == kNone) break;
  }
  return {kind};
}

bool StartsName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The markup that starts at `at`, as the parser reads it. `text` holds at least kLongestMarkupStart bytes from
// there, or all that is left.
Token NextToken(std::string_view text, size_t at) {
  if (text[at] != '<') return {Markup::Text, text.find('<', at)};
  const std::string_view rest = text.substr(at);
  const char second = rest.size() > 1 ? rest[1] : '\0';
  switch (second) {
    case '/':
      return EndingWith(Markup::EndTag, text, at + 2, ">");
    case '?':
      return EndingWith(Markup::Skipped, text, at + 2, "?>");
    case '!':
      if (rest.starts_with("<!--")) return EndingWith(Markup::Skipped, text, at + 4, "-->");
      if (rest.starts_with("<![CDATA[")) return EndingWith(Markup::Skipped, text, at + 9, "]]>");
      if (rest.starts_with("<!DOCTYPE")) return EndingTag(Markup::Doctype, text, at + 1);
      return {Markup::Unknown, at};
    default:
      return StartsName(second) ? EndingTag(Markup::StartTag, text, at + 1) : Token{Markup::Unknown, at};
  }
}

// Of a start or an end tag.
std::string_view TagName(std::string_view tag) {
  const size_t start = tag.starts_with("</") ? 2 : 1;
  return tag.substr(start, std::min(tag.find_first_of(" \t\r\n/>", start), tag.size()) - start);
}

// As the reading of the whole file would tell, which decodes the class.
bool IsPage(std::string_view startTag, Markup kind) {
  std::string element(startTag);
  if (kind == Markup::StartTag) element.insert(element.size() - 1, "/");
  pugi::xml_document document;
  hocr::Parse(element, document);
  return hocr::Element(document.first_child()).HasClass({"ocr_page"});
}

// Whether the document is the elements around a page, each holding nothing but the next one and the last one the
// page, just as they were written.
bool HoldsOnlyAPage(const pugi::xml_document& document, size_t elementsAround) {
  pugi::xml_node node = document;
  for (size_t level = 0; level <= elementsAround; ++level) {
    node = node.first_child();
    if (!node || node.next_sibling()) return false;
  }
  return true;
}

std::string ReadAll(std::istream& file) {
  std::string text;
  std::array<char, kChunkSize> chunk;
  while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) text.append(chunk.data(), file.gcount());
  return text;
}

// Thrown where the cutting stops, so that the rest is read whole.
struct Uncut {};

}  // namespace

class HocrFile::Reader {
 public:
  explicit Reader(const std::string& path) : m_path(path), m_file(path, std::ios::binary) {
    std::error_code ignored;
    if (!m_file || std::filesystem::is_directory(path, ignored)) throw HocrError(path + ": cannot be opened");
    m_firstBytes.resize(hocr::kEncodingShownIn);
    m_file.read(m_firstBytes.data(), static_cast<std::streamsize>(m_firstBytes.size()));
    m_firstBytes.resize(static_cast<size_t>(m_file.gcount()));
    m_decoder = hocr::Decoder(hocr::EncodingOf(m_firstBytes, path));
  }

  std::optional<CPage> NextPage() {
    if (!m_hasEnded) {
      try {
        if (std::optional<CPage> page = ReadNextPage()) return page;
      } catch (const Uncut&) {
      } catch (const hocr::Fault&) {
      }
      ReadRest();
    }
    if (m_restNext == m_rest.size()) return std::nullopt;
    return std::move(m_rest[m_restNext++]);
  }

 private:
  struct OpenElement {
    std::string name;
    std::string startTag;
  };

  // How a page that was given stands in what lies outside the pages: by its lines.
  struct GivenPage {
    size_t outsideAt = 0;
    size_t lineBreaks = 0;
    size_t length = 0;  // after the last line break, or in all
  };

  // None at the end of the file.
  std::optional<CPage> ReadNextPage() {
    const std::optional<Token> startTag = FindPage();
    if (!startTag) return std::nullopt;
    size_t end = startTag->end;
    for (int depth = startTag->kind == Markup::StartTag ? 1 : 0; depth > 0;) {
      const std::optional<Token> token = NextToken(end);
      if (!token || token->kind == Markup::Doctype) throw Uncut{};
      depth += token->kind == Markup::StartTag ? 1 : token->kind == Markup::EndTag ? -1 : 0;
      end = token->end;
    }
    const std::string_view page = std::string_view(m_text).substr(m_at, end - m_at);
    std::string xml;
    for (const OpenElement& element : m_open) xml += element.startTag;
    xml += page;
    for (auto element = m_open.rbegin(); element != m_open.rend(); ++element) xml += "</" + element->name + ">";
    CPage read = ReadPage(xml);
    const size_t lastBreak = page.rfind('\n');
    m_givenPages.push_back({m_outside.size(), static_cast<size_t>(std::ranges::count(page, '\n')),
                            lastBreak == kNone ? page.size() : page.size() - lastBreak - 1});
    m_text.erase(0, end);
    m_at = 0;
    return read;
  }

  // Keeps what lies outside the pages, up to the start tag of the next one. None at the end of the file.
  std::optional<Token> FindPage() {
    for (;;) {
      const std::optional<Token> token = NextToken(m_at);
      if (!token || IsPageStart(*token)) return token;
      KeepOutside(*token);
    }
  }

  bool IsPageStart(const Token& token) const {
    const bool isTag = token.kind == Markup::StartTag || token.kind == Markup::EmptyTag;
    return isTag && IsPage(std::string_view(m_text).substr(m_at, token.end - m_at), token.kind);
  }

  void KeepOutside(const Token& token) {
    const std::string_view markup = std::string_view(m_text).substr(m_at, token.end - m_at);
    if (token.kind == Markup::StartTag) {
      if (m_open.size() == hocr::kMaxDepth) throw Uncut{};
      m_open.push_back({std::string(TagName(markup)), std::string(markup)});
    } else if (token.kind == Markup::EndTag) {
      if (m_open.empty() || m_open.back().name != TagName(markup)) throw Uncut{};
      m_open.pop_back();
    } else if (token.kind == Markup::Doctype) {
      // The parser reads the declarations of a document type as markup of their own.
      if (!m_open.empty() || markup.find_first_of("[<", 1) != kNone) throw Uncut{};
    }
    m_outside += markup;
    m_at = token.end;
    if (m_at > kChunkSize) {
      m_text.erase(0, m_at);
      m_at = 0;
    }
  }

  CPage ReadPage(std::string& xml) const {
    pugi::xml_document document;
    hocr::Parse(xml, document);
    if (!HoldsOnlyAPage(document, m_open.size())) throw Uncut{};
    std::optional<CPage> page;
    const int count =
        hocr::ReadPages(document, static_cast<int>(m_givenPages.size()), [&](CPage&& read) { page = std::move(read); });
    if (count != 1) throw Uncut{};
    return std::move(*page);
  }

  // What remains of the file from m_at is read as the whole file would be, after what lay outside the pages given,
  // with an empty element in the place of each: that gives the same fault at the same line and column, or the pages
  // that follow. At the end of the file, that checks what lay outside the pages.
  void ReadRest() {
    m_hasEnded = true;
    std::string text;
    // The columns of a page's last line are counted, not written out: a file without line breaks would be held
    // whole again.
    std::vector<hocr::Narrowing> narrowings;
    size_t outsideFrom = 0;
    for (const GivenPage& page : m_givenPages) {
      text.append(m_outside, outsideFrom, page.outsideAt - outsideFrom);
      text += kStandIn;
      text.append(page.lineBreaks, '\n');
      narrowings.push_back(
          {text.size(), page.length - (page.lineBreaks > 0 ? 0 : std::min(page.length, kStandIn.size()))});
      outsideFrom = page.outsideAt;
    }
    text.append(m_outside, outsideFrom);
    text.append(m_text, m_at);
    const std::string last = m_decoder.Decode(std::exchange(m_firstBytes, {}) + ReadAll(m_file), true);
    text += hocr::WithXmlEntities(std::exchange(m_heldBack, {}) + last);
    m_text = {};
    m_outside = {};
    std::vector<CPage> pages;
    const int pagesGiven = static_cast<int>(m_givenPages.size());
    hocr::ParseWhole(
        text, m_path, m_decoder.GetEncoding(), pagesGiven, [&](CPage&& page) { pages.push_back(std::move(page)); },
        narrowings);
    m_rest = std::move(pages);
  }

  // The markup at `at`, read on until it ends; none at the end of the file.
  std::optional<Token> NextToken(size_t at) {
    while (m_text.size() - at < kLongestMarkupStart && ReadMore()) {
    }
    if (at == m_text.size()) return std::nullopt;
    Token token = ::NextToken(m_text, at);
    while (token.end == kNone && token.kind != Markup::Unknown && ReadMore()) token = ::NextToken(m_text, at);
    if (token.kind == Markup::Text && token.end == kNone) token.end = m_text.size();
    if (token.kind == Markup::Unknown || token.end == kNone) throw Uncut{};
    return token;
  }

  // Appends the next chunk of the file, with XML entities. A long piece of markup is read in longer chunks, so that
  // it is not looked through too often. False once the file has ended, or cannot be read on, which the reading of
  // the whole file takes for its end too.
  bool ReadMore() {
    if (!m_file && m_firstBytes.empty()) return false;
    const size_t size = std::max(kChunkSize, m_text.size() - m_at);
    std::string bytes = std::exchange(m_firstBytes, {});
    const size_t start = bytes.size();
    bytes.resize(start + size);
    m_file.read(bytes.data() + start, static_cast<std::streamsize>(size));
    bytes.resize(start + static_cast<size_t>(m_file.gcount()));
    std::string chunk = std::exchange(m_heldBack, {}) + m_decoder.Decode(bytes, !m_file);
    // An entity that the chunk cuts is replaced with the next one.
    if (const size_t entity = chunk.rfind('&');
        m_file && entity != kNone && chunk.size() - entity < hocr::kLongestEntity) {
      m_heldBack = chunk.substr(entity);
      chunk.resize(entity);
    }
    m_text += hocr::WithXmlEntities(chunk);
    // The parser would take a zero byte for the end of the text.
    if (chunk.find('\0') != kNone) throw Uncut{};
    return true;
  }

  std::string m_path;
  std::ifstream m_file;
  std::string m_firstBytes;  // read to tell the encoding, and not yet decoded
  hocr::Decoder m_decoder{hocr::Encoding::Utf8};
  std::string m_text;               // read, with XML entities, from the first byte not yet cut off
  size_t m_at = 0;                  // in m_text: what comes next
  std::string m_heldBack;           // the end of the last chunk, which may start an entity
  std::vector<OpenElement> m_open;  // around m_at, outside the pages
  std::string m_outside;            // all that is outside the pages
  std::vector<GivenPage> m_givenPages;
  bool m_hasEnded = false;
  std::vector<CPage> m_rest;  // once what remains is read whole
  size_t m_restNext = 0;
};

HocrFile::HocrFile(const std::string& path) : m_reader(std::make_unique<Reader>(path)) {}

HocrFile::~HocrFile() = default;

std::optional<CPage> HocrFile::NextPage() { return m_reader->NextPage(); }

std::vector<CPage> LoadHocrFile(const std::string& path) {
  HocrFile file(path);
  std::vector<CPage> pages;
  while (std::optional<CPage> page = file.NextPage()) pages.push_back(std::move(*page));
  return pages;
}
