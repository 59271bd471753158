#include "zontak/XMLFileWriter.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <ctime>
#include <fstream>
#include <functional>
#include <utility>

namespace {

constexpr size_t kIndentWidth = 2;
constexpr char16_t kFirstControlPicture = u'\u2400';
constexpr UChar32 kAsciiEnd = 0x80;

bool CanStartName(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool CanContinueName(char c) { return CanStartName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

std::string LegalName(const XmlText& text) {
  std::string name = text.Utf8();
  std::ranges::replace_if(name, std::not_fn(CanContinueName), '_');
  return !name.empty() && CanStartName(name.front()) ? name : '_' + name;
}

// Hexadecimal attributes carry their digits only ("1800"); an address shows as one ("0x7F00A0").
std::string Hexadecimal(uint64_t value, const char* prefix = "") {
  char text[sizeof "0xFFFFFFFFFFFFFFFF"];
  std::snprintf(text, sizeof text, "%s%" PRIX64, prefix, value);
  return text;
}

std::string WithCharacterReferences(const std::string& utf8) {
  std::string ascii;
  for (size_t at = 0; at < utf8.size();) {
    UChar32 code = 0;
    U8_NEXT_UNSAFE(utf8, at, code);
    ascii += code < kAsciiEnd ? std::string(1, static_cast<char>(code)) : "&#" + std::to_string(code) + ';';
  }
  return ascii;
}

}  // namespace

XMLFileWriter::XMLFileWriter(const XmlText& path, CODEPAGE codePage)
    : m_file(std::make_unique<std::ofstream>(path.Utf8(), std::ios::binary)), m_codePage(codePage) {
  Write(R"(<?xml version="1.0" encoding="UTF-8"?>)");
}

XMLFileWriter::~XMLFileWriter() {
  while (!m_open.empty()) EndInnermost();
  Write("\n");
}

bool XMLFileWriter::IsGood() const { return m_file->good(); }

void XMLFileWriter::StartBeginNode(const XmlText& name) {
  CloseStartTag();
  if (m_open.empty() || m_open.back().breaksLines) BreakLine();
  if (!m_open.empty()) m_open.back().hasChildren = true;
  m_open.push_back({LegalName(name)});
  Write('<' + m_open.back().name);
  m_inStartTag = true;
  m_attributeNames.clear();
}

void XMLFileWriter::StopBeginNode(const XmlText& /*name*/, bool lineBreak) {
  if (m_inStartTag) m_open.back().breaksLines = lineBreak;
  CloseStartTag();
}

void XMLFileWriter::StopEmptyNode(const XmlText& name) { EndNode(name); }

void XMLFileWriter::BeginNode(const XmlText& name, bool lineBreak) {
  StartBeginNode(name);
  StopBeginNode(name, lineBreak);
}

void XMLFileWriter::EmptyNode(const XmlText& name) {
  StartBeginNode(name);
  EndInnermost();
}

void XMLFileWriter::EndNode(const XmlText& name) {
  const auto element = std::ranges::find(m_open.rbegin(), m_open.rend(), LegalName(name), &OpenElement::name);
  if (element == m_open.rend()) return;
  for (auto count = element - m_open.rbegin() + 1; count > 0; --count) EndInnermost();
}

void XMLFileWriter::AddAttribute(const XmlText& name, const XmlText& value) {
  std::string legalName = LegalName(name);
  if (!m_inStartTag || std::ranges::count(m_attributeNames, legalName) > 0) return;
  Write(' ' + legalName + "=\"" + value.Escaped() + '"');
  m_attributeNames.push_back(std::move(legalName));
}

void XMLFileWriter::AddAttribute(const XmlText& name, double value) {
  constexpr int kSignificantDigits = 7;
  char text[32];
  const char* end = std::to_chars(text, std::end(text), value, std::chars_format::general, kSignificantDigits).ptr;
  AddAttribute(name, std::string_view(text, end));
}

void XMLFileWriter::AddAttributeInHex(const XmlText& name, uint32_t value) { AddAttribute(name, Hexadecimal(value)); }

void XMLFileWriter::AddAttributeInHexIfNotZero(const XmlText& name, uint32_t value) {
  if (value != 0) AddAttributeInHex(name, value);
}

void XMLFileWriter::AddBoolAttribute(const XmlText& name, bool value) { AddAttribute(name, value ? "true" : "false"); }

void XMLFileWriter::AddBoolIfTrueAttribute(const XmlText& name, bool value) {
  if (value) AddBoolAttribute(name, value);
}

void XMLFileWriter::AddCharAttribute(const XmlText& name, char16_t value) {
  AddAttribute(name, std::u16string_view(&value, 1));
}

void XMLFileWriter::AddPtrAttribute(const XmlText& name, const void* value) {
  AddAttribute(name, Hexadecimal(reinterpret_cast<uintptr_t>(value), "0x"));
}

void XMLFileWriter::AddDateAttribute(const XmlText& name, std::chrono::system_clock::time_point value) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(value);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  AddAttribute(name, std::string_view(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc)));
}

void XMLFileWriter::AddStringAttributeIfNoEmpty(const XmlText& name, const XmlText& value) {
  if (!value.Utf8().empty()) AddAttribute(name, value);
}

void XMLFileWriter::WriteXmlText(const XmlText& text) {
  if (m_open.empty() || text.Utf8().empty()) return;
  CloseStartTag();
  m_open.back().breaksLines = false;
  Write(text.Escaped());
}

void XMLFileWriter::WriteOcrText(std::u16string_view text) {
  std::u16string shown(text);
  for (char16_t& code : shown) {
    if (code < u' ' && code != u'\t' && code != u'\n' && code != u'\r') code += kFirstControlPicture;
  }
  WriteXmlText(shown);
}

void XMLFileWriter::CloseStartTag() {
  if (std::exchange(m_inStartTag, false)) Write(">");
}

void XMLFileWriter::EndInnermost() {
  const OpenElement element = std::move(m_open.back());
  m_open.pop_back();
  if (std::exchange(m_inStartTag, false)) {
    Write("/>");
    return;
  }
  if (element.breaksLines && element.hasChildren) BreakLine();
  Write("</" + element.name + '>');
}

void XMLFileWriter::BreakLine() { Write('\n' + std::string(m_open.size() * kIndentWidth, ' ')); }

void XMLFileWriter::Write(const std::string& text) {
  *m_file << (m_codePage == CODEPAGE::Default ? text : WithCharacterReferences(text));
}
