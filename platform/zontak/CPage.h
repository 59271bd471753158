// A page as the recogniser leaves it: images, zones, letters, rule lines and frames. BuildPage (PageContent.h) fills
// it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dibrel/Api.h"
#include "zontak/CImage.h"
#include "zontak/CLetterCont.h"
#include "zontak/CZone.h"

enum class IMAGEINDEX {
  Original = 0,  // as loaded; only a page with pixels has one
  Current = 2,
  BlackWhite = 3,
  Recognition = 4,  // when the letters were found on an image of their own
  Thumbnail = 5,
};

class ZONTAK_API CPage {
 public:
  // Null when the page has no such image.
  const CImage* GetImage(IMAGEINDEX index) const;
  CImage* GetImage(IMAGEINDEX index);
  void SetImage(IMAGEINDEX index, CImage image);
  void DropImage(IMAGEINDEX index);
  // Replaces all the images by this one and those derived from it.
  void SetPageImage(CImage image);

  // The image file in UTF-8 (empty when there is none) and the page in it, from 0.
  const std::string& GetPathName() const { return m_pathName; }
  int GetPage() const { return m_pageNumber; }
  void SetSource(std::string pathName, int pageNumber);

  bool TxtProtected() const { return m_textProtected; }
  void SetTxtProtected(bool textProtected) { m_textProtected = textProtected; }
  uint32_t GetPageDescriptor() const { return m_descriptor; }
  void SetPageDescriptor(uint32_t descriptor) { m_descriptor = descriptor; }
  uint32_t GetPageColor() const { return m_color; }

  // The zones that were recognised. Here and below, an index out of range gives null.
  int OCRZoneCount() const { return static_cast<int>(m_ocrZones.size()); }
  const CZone* OCRZone(int index) const { return At(m_ocrZones, index); }
  CZone* OCRZone(int index) { return At(m_ocrZones, index); }
  std::vector<CZone>& OCRZones() { return m_ocrZones; }
  const std::vector<CZone>& OCRZones() const { return m_ocrZones; }
  // Of the zones that hold text, each once.
  std::vector<int> GetLanguagesFromOCRZones() const;

  // The zones that the caller asked for.
  int UserZoneCount() const { return static_cast<int>(m_userZones.size()); }
  const CZone* UserZone(int index) const { return At(m_userZones, index); }
  std::vector<CZone>& UserZones() { return m_userZones; }
  const std::vector<CZone>& UserZones() const { return m_userZones; }
  void SetUserZoneZflags(int index, uint16_t flags, bool set);
  void SetUserZoneId(int index, int32_t appZoneId);

  const CRuleLine* Line(int index) const { return At(m_lines, index); }
  std::vector<CRuleLine>& Lines() { return m_lines; }
  const std::vector<CRuleLine>& Lines() const { return m_lines; }

  const CPageFrame* Frame(int index) const { return At(m_frames, index); }
  std::vector<CPageFrame>& Frames() { return m_frames; }
  const std::vector<CPageFrame>& Frames() const { return m_frames; }

  // Grouped by zone, in a table by cell, then by line.
  CLetterCont& Letters() { return m_letters; }
  const CLetterCont& Letters() const { return m_letters; }

  // The alternative characters of all letters, one after another.
  std::u16string& Alternatives() { return m_alternatives; }
  const std::u16string& Alternatives() const { return m_alternatives; }
  // The alternative words: after one unused unit, each is its length, its code units and a NUL.
  std::u16string& AlternativeWords() { return m_alternativeWords; }
  const std::u16string& AlternativeWords() const { return m_alternativeWords; }

  // Forgets what was recognised; the images and the user zones stay.
  void ClearRecognition();

 private:
  template <typename Items>
  static auto At(Items& items, int index) -> decltype(items.data()) {
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[index] : nullptr;
  }

  std::array<std::optional<CImage>, static_cast<size_t>(IMAGEINDEX::Thumbnail) + 1> m_images;
  std::string m_pathName;
  int m_pageNumber = 0;
  bool m_textProtected = false;
  uint32_t m_descriptor = 0;
  uint32_t m_color = kNoKernelColor;
  std::vector<CZone> m_ocrZones;
  std::vector<CZone> m_userZones;
  std::vector<CRuleLine> m_lines;
  std::vector<CPageFrame> m_frames;
  CLetterCont m_letters;
  std::u16string m_alternatives;
  std::u16string m_alternativeWords;
};

// Puts the letters of each table into the order of its cells.
ZONTAK_API void SortLettersByCells(CPage& page);
