/*
 * Wraps a body of bytes in a head that lets a reader recognise the file and notice damage, and
 * swaps files on disk in one step. Writing builds the head in memory, puts head and body into a
 * temporary file in the same directory, syncs it and renames it over the path. Reading takes the
 * head's fields in the order in which they were put, then compares size and checksum with the body
 * that is there. Creating a file first claims the name and then goes the same way as replacing.
 */
#include "dorvu/file/Envelope.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <fstream>

namespace dorvu {
namespace {

namespace fs = std::filesystem;

// Eight bytes. A copy that rewrites line ends alters the \r\n, so TakeHead turns it down.
constexpr std::string_view kMagic = "DORVU\r\n\x1a";
constexpr mode_t kNewFileMode = 0666;  // less the umask

// FNV-1a.
uint64_t Checksum(std::string_view bytes) {
  constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325;
  constexpr uint64_t kPrime = 0x100000001b3;
  uint64_t hash = kOffsetBasis;
  // The product wraps modulo 2^64. An empty body gives the offset basis.
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * kPrime;
  return hash;
}

// The numbers of the head are little-endian.
template <class Number>
void Put(std::string& bytes, Number number) {
  // Example: the 32-bit number 0x01020304 is appended as 04 03 02 01. The width comes from the
  // type, so each Put needs a Take of the same width.
  for (size_t i = 0; i < sizeof number; ++i) bytes += static_cast<char>(static_cast<uint64_t>(number) >> i * CHAR_BIT);
}

template <class Number>
void Take(std::istream& file, Number& number) {
  uint64_t value = 0;
  // Past the end, get() gives EOF and sets the stream's fail state, which TakeHead tests once
  // after the last field. The byte is widened before the shift because shifts go up to 56 bits.
  for (size_t i = 0; i < sizeof number; ++i) value |= uint64_t{static_cast<uint8_t>(file.get())} << i * CHAR_BIT;
  number = static_cast<Number>(value);
}

std::ifstream OpenToRead(const fs::path& path) {
  std::error_code ignored;
  std::ifstream file;
  // Refuses directories and pipes before opening; opening a pipe could block.
  if (fs::is_regular_file(path, ignored)) file.open(path, std::ios::binary);
  if (!file.is_open()) throw RECERR::OpenFailed;
  return file;
}

FileHead TakeHead(std::istream& file) {
  std::string magic(kMagic.size(), '\0');
  file.read(magic.data(), std::ssize(magic));
  FileHead head;
  Take(file, head.format);
  Take(file, head.type);
  Take(file, head.size);
  Take(file, head.checksum);
  // The format is left to ReadBody, so ReadHead can still report one that differs from
  // L_FILE_FORMAT.
  if (!file || magic != kMagic || (head.type != L_STREAM_PAGE && head.type != L_STREAM_STORAGE)) throw kDamagedFile;
  return head;
}

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : m_number(open(path.c_str(), flags | O_CLOEXEC, kNewFileMode)) {}
  // A copy would close the same number twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (IsOpen()) close(m_number);
  }

  bool IsOpen() const { return m_number >= 0; }
  bool Sync() const { return fsync(m_number) == 0; }

  bool Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      // May take only part: of 10 bytes it may write 4, and the loop goes on with the other 6. A
      // signal only means another try.
      const ssize_t written = write(m_number, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

 private:
  int m_number;
};

// A name beside the file that nothing has, not even what a crash left behind.
fs::path TemporaryBeside(const fs::path& path) {
  static std::atomic<uint64_t> serial;
  std::error_code ignored;
  fs::path temporary;
  do {
    // The process id keeps processes apart and the serial keeps threads apart. It lies in the same
    // directory because rename cannot cross file systems.
    temporary = path.parent_path() / (".dorvu-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  } while (fs::exists(fs::symlink_status(temporary, ignored)));
  return temporary;
}

}  // namespace

FileHead ReadHead(const fs::path& path) {
  std::ifstream file = OpenToRead(path);
  return TakeHead(file);
}

std::string ReadBody(const fs::path& path, _LE_STREAMTYPE type) {
  std::ifstream file = OpenToRead(path);
  const FileHead head = TakeHead(file);
  const std::streampos start = file.tellg();
  const uint64_t size = file.seekg(0, std::ios::end).tellg() - start;
  // Tested before the body is allocated, so the buffer has the size of the real file, not one that
  // the head claims.
  if (head.format != L_FILE_FORMAT || head.type != type || head.size != size) throw kDamagedFile;

  std::string body(size, '\0');
  if (!file.seekg(start).read(body.data(), std::ssize(body)) || Checksum(body) != head.checksum) throw kDamagedFile;
  return body;
}

void ReplaceFile(const fs::path& path, _LE_STREAMTYPE type, const std::string& body) {
  std::string head(kMagic);
  Put(head, L_FILE_FORMAT);
  Put(head, type);
  Put(head, uint64_t{body.size()});
  Put(head, Checksum(body));

  const fs::path temporary = TemporaryBeside(path);
  const Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL);
  if (!file.IsOpen()) throw RECERR::WriteFailed;
  std::error_code ignored;
  if (const fs::file_status old = fs::status(path, ignored); fs::exists(old)) {
    // The rename brings in a new file, which would otherwise lose the permissions of the old one.
    fs::permissions(temporary, old.permissions(), ignored);
  }
  // The sync must come before the rename, or a crash could leave the path naming a file whose
  // bytes never reached the disk.
  if (!file.Write(head) || !file.Write(body) || !file.Sync() || rename(temporary.c_str(), path.c_str()) != 0) {
    fs::remove(temporary, ignored);
    throw RECERR::WriteFailed;
  }
  // Makes the new name last. Not every file system can.
  Descriptor(path.parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

void CreateNewFile(const fs::path& path, _LE_STREAMTYPE type, const std::string& body) {
  // O_EXCL makes the test for an old file and the claim one step. The empty file is closed at once
  // and later replaced by the rename.
  if (!Descriptor(path, O_WRONLY | O_CREAT | O_EXCL).IsOpen()) throw RECERR::FileNotCreated;
  try {
    ReplaceFile(path, type, body);
  } catch (...) {
    std::error_code ignored;
    // Takes away the empty file that claimed the name.
    fs::remove(path, ignored);
    throw;
  }
}

}  // namespace dorvu
