#include "base/jpeg_comment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include "base/unique_fd.h"

namespace quenvik {
namespace {

// Markers past this offset are not looked at: our own comment follows the JFIF header, and a
// file whose header runs on this long is no sheet of ours.
constexpr off_t kLongestHeader = 1 << 20;

constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kComment = 0xFE;

// The file's bytes by offset: the first block is read once and serves the usual header (our
// comment follows the JFIF segment); anything further is read where it lies.
class HeaderBytes {
 public:
  explicit HeaderBytes(int fd) : fd_(fd) { have_ = ReadSome(0, block_, sizeof block_); }

  // Exactly n bytes at offset; false at the end of the file or on an error.
  bool Read(off_t offset, void* out, size_t n) const {
    auto* p = static_cast<char*>(out);
    if (offset >= 0 && static_cast<size_t>(offset) + n <= have_) {
      std::memcpy(p, block_ + offset, n);
      return true;
    }
    return ReadSome(offset, p, n) == n;
  }

 private:
  size_t ReadSome(off_t offset, char* p, size_t n) const {
    size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(fd_, p + done, n - done, offset + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

  int fd_;
  char block_[4096];
  size_t have_ = 0;
};

// Segments without a length: TEM and the restart markers.
bool StandsAlone(unsigned char marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the header's segments up to the first scan and hands `found` the text of every comment
// that begins with `prefix`, in file order, until it returns false. False when the file cannot
// be read as a JPEG header that far (not a JPEG, damaged, cut off).
template <typename Found>
bool WalkComments(const std::string& path, std::string_view prefix, Found found) {
  // O_NONBLOCK: opening a FIFO that happens to carry a sheet's name must not wait for a writer.
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return false;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

  const HeaderBytes bytes(fd.Get());
  unsigned char soi[2];
  if (!bytes.Read(0, soi, 2) || soi[0] != 0xFF || soi[1] != kStartOfImage) return false;
  off_t offset = 2;
  while (offset < kLongestHeader) {
    // A marker: 0xFF, any number of fill bytes 0xFF, then the marker's code.
    unsigned char b = 0;
    if (!bytes.Read(offset++, &b, 1) || b != 0xFF) return false;
    do {
      if (!bytes.Read(offset++, &b, 1)) return false;
    } while (b == 0xFF && offset < kLongestHeader);
    if (b == kStartOfScan) return true;
    if (b == 0xFF || b == kEndOfImage || b == kStartOfImage || b == 0x00) return false;
    if (StandsAlone(b)) continue;
    unsigned char len_bytes[2];
    if (!bytes.Read(offset, len_bytes, 2)) return false;
    const size_t length = (static_cast<size_t>(len_bytes[0]) << 8) | len_bytes[1];
    if (length < 2) return false;
    const size_t payload = length - 2;
    if (offset + static_cast<off_t>(length) > st.st_size) return false;  // cut off
    if (b == kComment && payload >= prefix.size()) {
      // Someone else's comment costs only the prefix's bytes.
      std::string text(prefix.size(), '\0');
      if (!bytes.Read(offset + 2, text.data(), text.size())) return false;
      if (text == prefix) {
        text.resize(payload);
        if (!bytes.Read(offset + 2 + static_cast<off_t>(prefix.size()), text.data() + prefix.size(),
                        payload - prefix.size())) {
          return false;
        }
        if (!found(std::move(text))) return true;
      }
    }
    offset += static_cast<off_t>(length);
  }
  return false;
}

}  // namespace

std::optional<std::string> ReadJpegComment(const std::string& path, std::string_view prefix) {
  std::optional<std::string> first;
  WalkComments(path, prefix, [&first](std::string text) {
    first = std::move(text);
    return false;
  });
  return first;
}

std::optional<std::vector<std::string>> ReadJpegComments(const std::string& path,
                                                         std::string_view prefix) {
  std::vector<std::string> all;
  if (!WalkComments(path, prefix, [&all](std::string text) {
        all.push_back(std::move(text));
        return true;
      })) {
    return std::nullopt;
  }
  return all;
}

}  // namespace quenvik
