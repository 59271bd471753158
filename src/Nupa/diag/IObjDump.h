// A caller's writer for object dumps of nodes and format records. Objects nest.
#pragma once

#include <cstdint>

class IObjDump {
 public:
  virtual ~IObjDump() = default;

  virtual void BeginObject(const char* name) = 0;
  virtual void EndObject() = 0;
  virtual void TextValue(const char* name, const char* text) = 0;
  virtual void IntValue(const char* name, int32_t value) = 0;
  virtual void WideTextValue(const char* name, const char16_t* text) = 0;
};
