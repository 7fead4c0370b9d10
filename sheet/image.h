// A plain 8-bit RGB picture: the sheet canvas and the shot buffers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "sheet/pixel_buffer.h"

namespace quenvik::sheet {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class RgbImage {
 public:
  RgbImage() = default;
  RgbImage(int width, int height, Rgb fill = {}) { Reset(width, height, fill); }

  // Reuses the buffer when it is large enough, so shot buffers are not reallocated per shot.
  void Reset(int width, int height, Rgb fill = {}) {
    width_ = width;
    height_ = height;
    const size_t n = static_cast<size_t>(width) * height * 3;
    if (fill.r == fill.g && fill.g == fill.b) {
      // One pass: resize would first clear what the fill then overwrites (a sheet canvas is
      // megabytes).
      pixels_.Fill(n + kPadding, fill.r);
      return;
    }
    pixels_.Resize(n + kPadding);
    for (size_t i = 0; i < n; i += 3) {
      pixels_[i] = fill.r;
      pixels_[i + 1] = fill.g;
      pixels_[i + 2] = fill.b;
    }
  }
  // Like Reset, without touching the contents (they are about to be overwritten).
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.Resize(static_cast<size_t>(width) * height * 3 + kPadding);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * 3; }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * Stride(); }
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * Stride(); }
  uint8_t* Data() { return pixels_.data(); }
  const uint8_t* Data() const { return pixels_.data(); }

  void Swap(RgbImage& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    pixels_.swap(other.pixels_);
  }

 private:
  // SIMD converters may write a little past the last pixel.
  static constexpr size_t kPadding = 256;
  int width_ = 0;
  int height_ = 0;
  PixelBuffer pixels_;
};

// Copies src into dst with its top-left corner at (x, y), clipped to dst.
void Blit(const RgbImage& src, RgbImage& dst, int x, int y);

// Rotates by a multiple of 90 degrees clockwise into out.
void RotateClockwise(const RgbImage& src, int quarter_turns, RgbImage& out);

void FillRect(RgbImage& img, int x, int y, int w, int h, Rgb color);

}  // namespace quenvik::sheet
