// A caller's writer of named values in nested objects. Messages and element nodes dump themselves into one.
#pragma once

#include <cstdint>

#include "dibrel/Api.h"

class MORVAT_API IObjDump {
 public:
  virtual ~IObjDump() = default;

  virtual void Flush() = 0;
  virtual void BeginObject(const char* name) = 0;
  virtual void EndObject() = 0;
  virtual void AddString(const char* name, const char* text) = 0;
  virtual void AddUInt(const char* name, uint32_t value) = 0;
  virtual void AddInt(const char* name, int32_t value) = 0;
  virtual void AddBool(const char* name, bool value) = 0;
  virtual void AddWideString(const char* name, const char16_t* text) = 0;
};
