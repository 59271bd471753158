// Moves the blocks of a form file, in one direction: the same calls read and write it.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "dibrel/Geometry.h"

class CWZArchive {
 public:
  enum class Direction { Reading, Storing };

  // The file stays the caller's to close.
  CWZArchive(FILE* file, Direction direction, uint16_t version)
      : m_version(version), m_file(file), m_storing(direction == Direction::Storing) {}

  FILE* GetFile() const { return m_file; }
  bool IsStoring() const { return m_storing; }
  // Set by a block that was not moved whole, or by contents that make no sense. Never cleared.
  bool HasError() const { return m_error; }
  void SetError() { m_error = true; }

  bool MoveBytes(std::span<uint8_t> bytes);

  // Moves the fields as one block: little-endian, without padding.
  template <class... Fields>
  void MoveBlock(Fields&... fields) {
    std::array<uint8_t, (sizeof(Fields) + ...)> block{};
    uint8_t* position = block.data();
    if (m_storing) {
      (Code(position, fields), ...);
      MoveBytes(block);
    } else if (MoveBytes(block)) {
      (Code(position, fields), ...);
    }
  }

  // Moves a string whose length was moved before it.
  void MoveString(std::string& text, int32_t length);

  uint16_t m_version;  // the caller's when storing, the file's once its header is read

 private:
  template <std::integral Field>
  void Code(uint8_t*& position, Field& field) const {
    uint32_t bits = m_storing ? static_cast<uint32_t>(field) : 0;
    for (size_t i = 0; i < sizeof(Field); ++i, ++position) {
      if (m_storing) {
        *position = static_cast<uint8_t>(bits >> (8 * i));
      } else {
        bits |= uint32_t{*position} << (8 * i);
      }
    }
    field = static_cast<Field>(bits);
  }
  template <size_t kSize>
  void Code(uint8_t*& position, std::array<uint8_t, kSize>& bytes) const {
    for (uint8_t& byte : bytes) Code(position, byte);
  }
  void Code(uint8_t*& position, tagRECT& rect) const {
    for (int32_t* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom}) Code(position, *edge);
  }

  FILE* m_file;
  bool m_storing;
  bool m_error = false;
};

// Reads `length` bytes; a zero among them ends the string. A failure leaves it empty.
bool ReadArchiveString(CWZArchive& archive, std::string& text, int32_t length);
