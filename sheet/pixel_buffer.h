// Memory for pictures. A large one (the sheet canvas) lies in transparent huge pages where
// the system offers them: filling a fresh canvas of a few megabytes page by page costs
// hundreds of page faults, about as much CPU as decoding a frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quenvik::sheet {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(const PixelBuffer& other);
  PixelBuffer& operator=(const PixelBuffer& other);
  ~PixelBuffer();

  // size() becomes n; what was there stays, new bytes are zero.
  void Resize(size_t n);
  // size() becomes n, every byte `value`.
  void Fill(size_t n, uint8_t value);

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  uint8_t& operator[](size_t i) { return data_[i]; }

  void swap(PixelBuffer& other) noexcept;

 private:
  void Reserve(size_t n);  // capacity for n bytes; contents kept
  void Release();

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  bool mapped_ = false;  // from mmap (large) rather than calloc
};

}  // namespace quenvik::sheet
