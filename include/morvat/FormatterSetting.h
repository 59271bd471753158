// The two settings interfaces: one for the library, and one for each page formatter. The library owns the objects.
#pragma once

#include <string>

#include "dibrel/Api.h"
#include "morvat/Progress.h"

class MORVAT_API GlobalFormatterSetting {
 public:
  // The settings "Formatter.global.*" of the current collection. Each value is both stored and returned.
  virtual int GetHorizontalMetric(int& value) const = 0;
  virtual int GetVerticalMetric(int& value) const = 0;
  virtual int GetLinespacingMetric(int& value) const = 0;
  virtual int GetDropcapDistfromtextMetric(int& value) const = 0;
  virtual int GetFontsizeMetric(int& value) const = 0;
  virtual int GetCharspacingMetric(int& value) const = 0;

  // The names of the standard styles. Set them before formatting begins.
  virtual void SetCharacterStyleName(const char16_t* name) = 0;
  virtual const char16_t* GetCharacterStyleName() const = 0;
  virtual void SetBodyTextStyleName(const char16_t* name) = 0;
  virtual const char16_t* GetBodyTextStyleName() const = 0;
  virtual void SetNormalStyleName(const char16_t* name) = 0;
  virtual const char16_t* GetNormalStyleName() const = 0;

 protected:
  ~GlobalFormatterSetting() = default;
};

// A page formatter copies its switches from the settings when it is made; afterwards they change only through here.
// Every operation works in the page formatter's own settings collection, whichever is current.
class MORVAT_API PageFormatterSetting {
 public:
  virtual void SetProgressCallback(ProgressCallback callback, void* context) = 0;
  // Keeping the zone order, by this call or by "Formatter.pf.rod.keepZoneOrder", also turns off layout tables, graphics
  // in tables, text on images and the joining of areas.
  virtual void SetKeepZoneOrder(bool keep) = 0;
  virtual void GetCrossrefFind(bool& find) const = 0;
  virtual void GetStyleSwitches(bool& characterStyles, bool& paragraphStyles) const = 0;
  virtual void SetJoinAreaOnFontSizeDiff(bool join) = 0;
  virtual void GetJoinAreaOnFontSizeDiff(bool& join) const = 0;
  virtual void SetDetectLayoutTable(bool detect) = 0;
  virtual void GetDetectLayoutTable(bool& detect) const = 0;
  virtual void SetGraphicsInTable(bool allow) = 0;
  virtual void GetGraphicsInTable(bool& allow) const = 0;
  virtual void SetTextOnImage(bool allow) = 0;
  virtual void GetTextOnImage(bool& allow) const = 0;

  // What dumps and reports call the page. Image and storage share the page number.
  virtual void SetDebugImage(const char16_t* path, int pageNumber) = 0;
  virtual void GetDebugImage(std::u16string& path, int& pageNumber) const = 0;
  virtual void SetDebugStorage(const char16_t* path, int pageNumber) = 0;
  virtual void GetDebugStorage(std::u16string& path, int& pageNumber) const = 0;
  // The names of three dumps; an empty name turns its dump off.
  virtual void SetDumpBeforePF(const char16_t* name) = 0;
  virtual void SetDumpAfterFM(const char16_t* name) = 0;
  virtual void SetDumpAfterPF(const char16_t* name) = 0;

  virtual void SetSimplePF(bool simple) = 0;
  // The form file whose fields are added to the page.
  virtual void SetReadLFR(const char16_t* path) = 0;
  virtual void GetFindBullets(bool& find) const = 0;

  // A step that fails is logged and the run goes on; with this set, its exception leaves the call instead.
  virtual void SetRethrowOnError(bool rethrow) = 0;

 protected:
  ~PageFormatterSetting() = default;
};
