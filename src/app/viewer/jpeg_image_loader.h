// Decodes JPEG files straight into 32-bit pixels for the sheet view.
//
// Only JPEG is read (recognised by its content, whatever the file's extension): the sheets
// the viewer shows are always JPEG. The pixel buffer is kept and reused from file to file
// while it is large enough, because first-touching a fresh buffer of a tall sheet costs
// more than decoding it. After a much smaller image the unused part of a huge buffer is
// given back to the system, the buffer itself stays.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quenvik {

struct LoadResult {
  bool ok = false;
  std::string error;  // why the load failed; empty on success
  explicit operator bool() const { return ok; }
};

class JpegImageLoader {
 public:
  // Images beyond these are refused from their header, before any pixel memory is taken.
  // The side is the JPEG format's own limit: the sheet tool makes sheets up to that tall.
  static constexpr int kMaxSide = 65500;
  static constexpr std::int64_t kMaxPixels = 400'000'000;
  // Unused buffer memory beyond this is given back after a smaller image.
  static constexpr std::size_t kKeepSpareBytes = 64u << 20;

  JpegImageLoader();
  ~JpegImageLoader();
  JpegImageLoader(const JpegImageLoader&) = delete;
  JpegImageLoader& operator=(const JpegImageLoader&) = delete;

  // Reads the file at `fileName` (bytes, as given). On success Image() holds the picture
  // (QImage::Format_RGB32, opaque). On failure the reason is returned; Image() keeps the
  // previous picture when the failure came before any pixel was written (open, header,
  // size refusal) and is null otherwise. Never throws.
  LoadResult Load(const std::string& fileName) noexcept;

  // The last decoded picture. It shares this loader's buffer, so it is valid only until the
  // next Load; copy it (QImage::copy) to keep it longer.
  const QImage& Image() const { return image_; }

  // The pixel buffer and its size in bytes (for tests and benchmarks).
  const unsigned char* BufferData() const { return buffer_.data(); }
  std::size_t BufferCapacity() const { return buffer_.size(); }

 private:
  // Anonymous memory mapping for the pixels; asks for transparent huge pages, which make
  // the first touch of a big buffer several times cheaper.
  class PixelBuffer {
   public:
    PixelBuffer() = default;
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    bool Allocate(std::size_t bytes) noexcept;  // replaces the old mapping
    void Release() noexcept;
    // Returns the memory past the first `keep` bytes to the system; the mapping stays.
    void DropTail(std::size_t keep) noexcept;
    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

   private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
  };

  // Makes the buffer hold at least `bytes`, keeping it when it already does.
  bool Reserve(std::size_t bytes) noexcept;
  friend struct DecodeJob;

  PixelBuffer buffer_;
  QImage image_;
};

}  // namespace quenvik
