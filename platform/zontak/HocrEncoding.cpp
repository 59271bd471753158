/*
 * Tells a text's encoding from its first bytes and rewrites the text as UTF-8. EncodingOf tries
 * the byte forms first, then the declared name, and settles on UTF-8 when there is neither. A
 * Decoder carries a cut unit and a waiting high surrogate from one Decode call to the next, so the
 * pieces must come in file order, with `isLast` set on the final one.
 */
#include "zontak/HocrEncoding.h"

#include <optional>
#include <utility>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "zontak/Hocr.h"

namespace hocr {

namespace {

using namespace std::literals;

constexpr char kNoLetter = '\xff';  // never a byte of UTF-8
// High halves of a pair run from 0xd800 to 0xdbff, low halves from 0xdc00 to 0xdfff; no letter has
// a code point in either range.
constexpr char32_t kFirstHighSurrogate = 0xd800;
constexpr char32_t kFirstLowSurrogate = 0xdc00;
constexpr char32_t kLastSurrogate = 0xdfff;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10ffff;
constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

struct Form {
  // Written with the sv suffix in the table, since a plain literal would end at its first zero
  // byte.
  std::string_view start;
  Encoding encoding;
};

// The byte order marks, the longer first: that of UTF-32 in little-endian order starts as that of UTF-16. Without a
// mark, the first letters of the markup, "<?", show the width and the order of the code units.
constexpr Form kForms[] = {
    {"\x00\x00\xfe\xff"sv, Encoding::Utf32BigEndian},
    {"\xff\xfe\x00\x00"sv, Encoding::Utf32LittleEndian},
    {"\xfe\xff"sv, Encoding::Utf16BigEndian},
    {"\xff\xfe"sv, Encoding::Utf16LittleEndian},
    {"\x00\x00\x00<"sv, Encoding::Utf32BigEndian},
    {"<\x00\x00\x00"sv, Encoding::Utf32LittleEndian},
    {"\x00<\x00?"sv, Encoding::Utf16BigEndian},
    {"<\x00?\x00"sv, Encoding::Utf16LittleEndian},
    {kUtf8Mark, Encoding::Utf8},
};

// Compared without regard to case. A declared name that is not listed makes EncodingOf throw.
struct Name {
  std::string_view name;
  Encoding encoding;
};

// Declared in a text of single bytes, UTF-16 and UTF-32 cannot be what the declaration is written in, which reads as
// UTF-8.
constexpr Name kNames[] = {
    {"UTF-8", Encoding::Utf8},       {"UTF8", Encoding::Utf8},         {"US-ASCII", Encoding::Utf8},
    {"ASCII", Encoding::Utf8},       {"UTF-16", Encoding::Utf8},       {"UTF-16LE", Encoding::Utf8},
    {"UTF-16BE", Encoding::Utf8},    {"UTF-32", Encoding::Utf8},       {"UTF-32LE", Encoding::Utf8},
    {"UTF-32BE", Encoding::Utf8},    {"ISO-8859-1", Encoding::Latin1}, {"ISO_8859-1", Encoding::Latin1},
    {"ISO8859-1", Encoding::Latin1}, {"LATIN1", Encoding::Latin1},     {"L1", Encoding::Latin1},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The value of `encoding` in the declaration that opens the text, if any.
std::optional<std::string_view> DeclaredEncoding(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  // The blank after "<?xml" tells the declaration from other instructions, such as
  // "<?xml-stylesheet". The size is checked before the sixth byte is read.
  if (!text.starts_with("<?xml") || text.size() < 6 || !IsBlank(text[5])) return std::nullopt;
  const std::string_view declaration = text.substr(0, text.find("?>"));
  const size_t name = declaration.find("encoding");
  if (name == std::string_view::npos) return std::nullopt;
  std::string_view rest = SkipBlanks(declaration.substr(name + "encoding"sv.size()));
  if (!rest.starts_with('=')) return std::nullopt;
  rest = SkipBlanks(rest.substr(1));
  if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return std::nullopt;
  // The closing quote must be of the same kind as the opening one: for 'L1' in single quotes it is
  // found at 3, which leaves the two letters between.
  const size_t end = rest.find(rest.front(), 1);
  if (end == std::string_view::npos) return std::nullopt;
  return rest.substr(1, end - 1);
}

bool IsUtf16(Encoding encoding) {
  return encoding == Encoding::Utf16LittleEndian || encoding == Encoding::Utf16BigEndian;
}

bool IsLittleEndian(Encoding encoding) {
  return encoding == Encoding::Utf16LittleEndian || encoding == Encoding::Utf32LittleEndian;
}

bool IsSurrogate(char32_t unit) { return unit >= kFirstHighSurrogate && unit <= kLastSurrogate; }

}  // namespace

// The enumerator's value is the index, so a new encoding needs its name in the same position here.
std::string_view NameOf(Encoding encoding) {
  // In the order of the encodings.
  constexpr std::string_view kNamesOfEncodings[] = {"UTF-8",    "ISO-8859-1", "UTF-16LE",
                                                    "UTF-16BE", "UTF-32LE",   "UTF-32BE"};
  return kNamesOfEncodings[static_cast<size_t>(encoding)];
}

Encoding EncodingOf(std::string_view start, const std::string& nameInErrors) {
  // Gives a whole text the same answer as just its first bytes, which is what HocrFile::Reader
  // passes.
  start = start.substr(0, kEncodingShownIn);
  // Comes before the declaration, so a UTF-8 mark wins over whatever encoding the declaration
  // names.
  for (const auto& [form, encoding] : kForms) {
    if (start.starts_with(form)) return encoding;
  }
  const std::optional<std::string_view> declared = DeclaredEncoding(start);
  if (!declared) return Encoding::Utf8;
  for (const auto& [name, encoding] : kNames) {
    if (EqualsIgnoreCase(name, *declared)) return encoding;
  }
  throw HocrError(
      StrFormat("%s: the encoding \"%s\" that the XML declaration names is not read: hOCR is read in UTF-8, "
                "UTF-16, UTF-32 and ISO-8859-1",
                nameInErrors, std::string(*declared)));
}

std::string Decoder::Decode(std::string_view bytes, bool isLast) {
  // Passed on unchanged, with ill-formed letters and letters cut between pieces left as they are.
  if (m_encoding == Encoding::Utf8) return std::string(bytes);
  std::string text;
  if (m_encoding == Encoding::Latin1) {
    // Each byte is the code point of its letter.
    text.reserve(bytes.size());
    // Without the cast, a byte from 0x80 up could be a negative char and turn into a huge code
    // point. Byte 0xe9 becomes the two bytes c3 a9.
    for (const char byte : bytes) AppendUtf8(text, static_cast<unsigned char>(byte));
    return text;
  }
  // Bytes left over from the last piece go in front. In UTF-16, a piece of five bytes decodes four
  // and holds back one, which the next piece completes.
  std::string units = std::exchange(m_cut, {});
  units.append(bytes);
  const size_t unitSize = IsUtf16(m_encoding) ? 2 : 4;
  const size_t whole = units.size() - units.size() % unitSize;
  DecodeUnits(std::string_view(units).substr(0, whole), text);
  m_cut = units.substr(whole);
  // Nothing can complete a cut unit or a lone high half any more. One bad byte stands for both,
  // and the state is cleared.
  if (isLast && (!m_cut.empty() || m_highSurrogate != 0)) {
    text += kNoLetter;
    m_cut.clear();
    m_highSurrogate = 0;
  }
  return text;
}

// Takes whole units only, which Decode sees to; a remainder would be read past the end.
void Decoder::DecodeUnits(std::string_view bytes, std::string& text) {
  const size_t unitSize = IsUtf16(m_encoding) ? 2 : 4;
  text.reserve(text.size() + bytes.size() / unitSize);
  for (size_t at = 0; at < bytes.size(); at += unitSize) {
    char32_t unit = 0;
    for (size_t index = 0; index < unitSize; ++index) {
      // Picks the most significant byte first in either order: little-endian 41 00 is read as 00,
      // then 41, giving 0x41.
      const size_t byte = IsLittleEndian(m_encoding) ? at + unitSize - 1 - index : at + index;
      unit = (unit << 8) | static_cast<unsigned char>(bytes[byte]);
    }
    if (!IsUtf16(m_encoding)) {
      // UTF-32 holds each letter in one unit, so a surrogate is wrong here even as part of a pair.
      if (unit > kLastCodePoint || IsSurrogate(unit)) {
        text += kNoLetter;
      } else {
        AppendUtf8(text, unit);
      }
      continue;
    }
    const bool isLow = unit >= kFirstLowSurrogate && unit <= kLastSurrogate;
    if (m_highSurrogate != 0) {
      const char32_t high = std::exchange(m_highSurrogate, 0);
      if (isLow) {
        // Each half brings ten bits. For 0xd83d and 0xde00 that is 0x10000 + 0xf400 + 0x200 =
        // 0x1f600.
        AppendUtf8(text, kFirstSupplementary + ((high - kFirstHighSurrogate) << 10) + (unit - kFirstLowSurrogate));
        continue;
      }
      // The high half had no partner. The unit at hand is still read for itself below, and may be
      // a new high half.
      text += kNoLetter;
    }
    if (isLow) {
      text += kNoLetter;
    } else if (IsSurrogate(unit)) {
      m_highSurrogate = unit;
    } else {
      // A byte order mark takes this way too and comes out as the UTF-8 mark.
      AppendUtf8(text, unit);
    }
  }
}

}  // namespace hocr
