// Reads one stored page into its record: zones, fonts and styles, articles, layout and languages.
#pragma once

#include "DFormat/reader/CDFReader.h"

class CDFReaderPageHeader final : public CDFReader {
 public:
  CDFReaderPageHeader(CDocFormatter* formatter, LS_OBJID pageId);

  // With the layers that the page has. After a failure, what was opened stays open.
  void Open() override;
  void Close() override;
  // A failure among the zones is thrown; one in the logical page is only reported.
  void ReadChildren() override;
  void ReadData() override;

 private:
  void ReadZones() const;
  void ReadFontsAndStyles() const;
  void ReadArticlesAndLayout() const;

  LS_OBJID m_logpageID;
  LS_OBJID m_physpageID;
};
