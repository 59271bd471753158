// The result code that all the libraries return and throw. It is a type of its own, so that `catch (RECERR)` catches
// nothing else. A negative code is a failure; a positive one is information.
#pragma once

#include <cstdint>

// The bits of a code, which is written as an unsigned number, as the signed value they stand for.
constexpr int32_t ResultBits(uint32_t code) { return static_cast<int32_t>(code); }

enum class RECERR : int32_t {
  Ok = 0,
  NoMoreHits = 0x0004d103,  // a search has reached its end

  // The runtime (facility 0xc4).
  InvalidParameter = ResultBits(0x8004c402),
  Stopped = ResultBits(0x8004c405),  // the progress callback asked to stop
  NotInitialized = ResultBits(0x8004c40b),
  OpenFailed = ResultBits(0x8004c414),
  WriteFailed = ResultBits(0x8004c415),
  SyntaxError = ResultBits(0x8004c416),
  UnknownSetting = ResultBits(0x8004c417),
  ModuleMissing = ResultBits(0x8004c420),  // no such internal module, or no recogniser installed
  BadImage = ResultBits(0x8004c421),       // not an image of a supported format and size
  NoPixels = ResultBits(0x8004c422),
  RecognitionFailed = ResultBits(0x8004c423),

  // The store and the element model (facility 0xda).
  StoreError = ResultBits(0x8004da06),  // also the code of the document formatter's fault reports
  CreateFailed = ResultBits(0x8004da07),
  InvalidObject = ResultBits(0x8004da08),  // a null id, or a parent that cannot hold the object
  NotSupported = ResultBits(0x8004da09),   // not for an object of this type
  ConversionFailed = ResultBits(0x8004da0a),
  FileNotCreated = ResultBits(0x8004da0b),
  InvalidArgument = ResultBits(0x8004da11),
  UnexpectedException = ResultBits(0x8004da13),
  NoImage = ResultBits(0x8004da16),
  NoLogicalPage = ResultBits(0x8004da1c),
  NeverSupported = ResultBits(0x8004da1d),  // a store operation that the class has no use for
  SearchFailed = ResultBits(0x8004da1f),
  Warning = ResultBits(0x8004da23),  // the code of every warning of the document formatter

  // The formatter itself (facility 0xdb). The store never gives one of these.
  FormatterFailed = ResultBits(0x8004db01),
  OutOfMemory = ResultBits(0x8004db02),
  GeneralError = ResultBits(0x8004db03),
  TextProtected = ResultBits(0x8004db08),
};

constexpr bool Failed(RECERR code) { return static_cast<int32_t>(code) < 0; }
constexpr bool Succeeded(RECERR code) { return !Failed(code); }

// The code as it is printed, e.g. with "%08x".
constexpr uint32_t ResultValue(RECERR code) { return static_cast<uint32_t>(code); }

// Whether the formatter raised the code itself (bits 8 to 15 are 0xdb), as opposed to passing on a store failure.
constexpr bool IsFormatterError(RECERR code) { return ((ResultValue(code) >> 8) & 0xff) == 0xdb; }

inline void ThrowIfFailed(RECERR code) {
  if (Failed(code)) throw code;
}
