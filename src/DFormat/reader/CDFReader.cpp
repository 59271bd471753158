/*
 * Opens one stored object, reads its children before its own data, and closes it again only if
 * `Read` itself opened it.
 */
#include "DFormat/reader/CDFReader.h"

void CDFReader::Open() {
  if (!m_isOpen && m_calls.open) kReaderReporter.Check(m_calls.open(m_objID), m_calls.openText);
  m_isOpen = true;
}

void CDFReader::Close() {
  if (m_isOpen && m_calls.close) kReaderReporter.Check(m_calls.close(m_objID), m_calls.closeText);
  m_isOpen = false;
}

void CDFReader::Read() {
  const bool wasOpen = m_isOpen;
  if (!wasOpen) Open();
  ReadChildren();
  ReadData();
  if (!wasOpen) Close();
}
