// Collects an object dump as text: "Object{name=value }", with "!" for a flush.
#pragma once

#include <string>

#include "dibrel/Format.h"
#include "morvat/IObjDump.h"

// Calls append to text in the order they come and nothing clears it, so one dump can span several
// objects. A field ends in a space, also the last one before the brace, and an expected text must
// keep it.
struct TextDump : IObjDump {
  void Flush() override { text += "!"; }
  void BeginObject(const char* name) override { text += StrFormat("%s{", name); }
  void EndObject() override { text += "}"; }
  void AddString(const char* name, const char* value) override { text += StrFormat("%s=%s ", name, value); }
  void AddUInt(const char* name, uint32_t value) override { text += StrFormat("%s=%u ", name, value); }
  void AddInt(const char* name, int32_t value) override { text += StrFormat("%s=%d ", name, value); }
  // Goes through AddString, so a bool reads as a word: "name=true ".
  void AddBool(const char* name, bool value) override { AddString(name, value ? "true" : "false"); }
  void AddWideString(const char* name, const char16_t* value) override { text += StrFormat("%s=%S ", name, value); }

  std::string text;
};
