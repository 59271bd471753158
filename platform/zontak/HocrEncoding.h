// How an hOCR file is encoded, and its text in UTF-8, which is all that the reading of it understands. Private to the
// library.
#pragma once

#include <string>
#include <string_view>

namespace hocr {

enum class Encoding { Utf8, Latin1, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian };

// As many bytes as the start of a file shows its encoding in.
constexpr size_t kEncodingShownIn = 1024;

// The fault of a letter that the file's encoding does not hold, which its reading completes with the encoding's name.
constexpr std::string_view kLetterOutsideEncoding = "a letter that is not in the file's encoding";

// As a fault names it.
std::string_view NameOf(Encoding encoding);

// Told by its byte order mark, by the form of its first letters, or else by the encoding that its XML declaration
// names; UTF-8 where it names none. Throws HocrError for one that is not read.
Encoding EncodingOf(std::string_view start, const std::string& nameInErrors);

// Turns a file's bytes into UTF-8, piece by piece. A letter that is not well formed in the file's encoding becomes a
// byte that is not UTF-8, so that the reading refuses it where it stands.
class Decoder {
 public:
  explicit Decoder(Encoding encoding) : m_encoding(encoding) {}

  Encoding GetEncoding() const { return m_encoding; }

  // The bytes of a letter that the piece cuts wait for the next piece; after the last, they stand for no letter.
  std::string Decode(std::string_view bytes, bool isLast);

 private:
  void DecodeUnits(std::string_view bytes, std::string& text);

  Encoding m_encoding;
  std::string m_cut;             // the start of a unit that the last piece cut
  char32_t m_highSurrogate = 0;  // of UTF-16, which waits for its other half
};

}  // namespace hocr
