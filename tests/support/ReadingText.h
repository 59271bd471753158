// A page as a host reads it, paragraph by paragraph, and the coarsest way in which two readings of it differ: the
// measures of pages formatted again compare readings so.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dibrel/Strings.h"
#include "store/Printers.h"
#include "support/Format.h"

using Counts = std::map<std::string, int>;

// The page as a host reads it: each paragraph's marker and text, its line breaks and tabs as they are, in reading
// order.
struct HostParagraph {
  std::string marker;
  std::string text;     // the letters as they are
  std::string oneLine;  // as `from_store::Paragraph` gives it

  bool IsEmpty() const { return marker.empty() && oneLine.empty(); }
  std::string Key() const { return marker + "|" + oneLine; }
};
using ReadingText = std::vector<HostParagraph>;

inline ReadingText ReadText(const FormattedPage& page) {
  ReadingText text;
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
    std::u16string letters;
    for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
      if (letter.charCode != 0) letters += letter.charCode;
    }
    text.push_back({paragraph.marker, Utf8Str(letters), paragraph.text});
  }
  return text;
}

// From the coarsest: a page counts once, in the first kind that tells the two readings apart.
inline constexpr std::array<const char*, 6> kTextDifferences = {"words",      "markers", "empty",
                                                                "paragraphs", "order",   "lines"};

inline Counts CountOf(const ReadingText& text, const std::function<void(const HostParagraph&, Counts&)>& add) {
  Counts counts;
  for (const HostParagraph& paragraph : text) add(paragraph, counts);
  return counts;
}

inline std::vector<std::string> KeysOf(const ReadingText& text, bool raw) {
  std::vector<std::string> keys;
  for (const HostParagraph& paragraph : text) {
    if (!paragraph.IsEmpty()) keys.push_back(raw ? paragraph.marker + "|" + paragraph.text : paragraph.Key());
  }
  return keys;
}

// The kind of the first difference, or -1 where the page reads the same.
inline int TextDifference(const ReadingText& first, const ReadingText& now) {
  const auto words = [](const HostParagraph& paragraph, Counts& counts) {
    std::istringstream in(paragraph.marker + " " + paragraph.oneLine);
    for (std::string word; in >> word;) ++counts[word];
  };
  const auto markers = [](const HostParagraph& paragraph, Counts& counts) {
    if (!paragraph.marker.empty()) ++counts[paragraph.marker];
  };
  const auto empty = [](const HostParagraph& paragraph, Counts& counts) { counts["empty"] += paragraph.IsEmpty(); };
  const auto paragraphs = [](const HostParagraph& paragraph, Counts& counts) {
    if (!paragraph.IsEmpty()) ++counts[paragraph.Key()];
  };
  int kind = 0;
  for (const auto& count :
       {std::function(words), std::function(markers), std::function(empty), std::function(paragraphs)}) {
    if (CountOf(first, count) != CountOf(now, count)) return kind;
    ++kind;
  }
  if (KeysOf(first, false) != KeysOf(now, false)) return kind;
  if (KeysOf(first, true) != KeysOf(now, true)) return kind + 1;
  return -1;
}

// The first paragraph at which the two readings part, each side as it reads.
inline std::string FirstParting(const ReadingText& first, const ReadingText& now) {
  size_t at = 0;
  while (at < first.size() && at < now.size() && first[at].marker == now[at].marker && first[at].text == now[at].text)
    ++at;
  const auto shown = [at](const ReadingText& text) {
    if (at >= text.size()) return std::string("(none)");
    std::string shown = text[at].marker + "|" + text[at].text.substr(0, 160);
    for (char& code : shown) {
      if (code == '\n' || code == '\r') code = '/';
    }
    return "[" + std::to_string(at) + "] " + shown;
  };
  return "\n    was " + shown(first) + "\n    now " + shown(now);
}

struct TextColumn {
  std::string name;
  std::array<int, kTextDifferences.size()> counts{};
  int failed = 0;

  void Count(const std::string& page, const ReadingText& first, const ReadingText& now) {
    const int kind = TextDifference(first, now);
    if (kind < 0) return;
    ++counts[kind];
    std::printf("%s, %s: reads otherwise (%s)%s\n", page.c_str(), name.c_str(), kTextDifferences[kind],
                FirstParting(first, now).c_str());
  }
};
