/*
 * Pixel operations on packed 3-byte RGB images: copying one image into another at an offset with
 * clipping, rotating by quarter turns into a separate buffer, and filling a clipped rectangle with
 * one colour. Each one walks rows through Row(), whose rows lie Width() * 3 bytes apart.
 */
#include "sheet/image.h"

#include <algorithm>
#include <cstring>

namespace quenvik::sheet {

void Blit(const RgbImage& src, RgbImage& dst, int x, int y) {
  // The copied span is the overlap of dst with src placed at (x, y); a src 100 wide at x = -30
  // into a dst 50 wide gives x0 = 0, x1 = 50, reading from src column 30.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.Width(), x + src.Width());
  const int y1 = std::min(dst.Height(), y + src.Height());
  if (x1 <= x0 || y1 <= y0) return;
  for (int yy = y0; yy < y1; ++yy) {
    std::memcpy(dst.Row(yy) + x0 * 3, src.Row(yy - y) + (x0 - x) * 3,
                static_cast<size_t>(x1 - x0) * 3);
  }
}

void RotateClockwise(const RgbImage& src, int quarter_turns, RgbImage& out) {
  // Brings any count, negative ones included, into 0..3, so -1 turns into 3.
  const int q = ((quarter_turns % 4) + 4) % 4;
  const int w = src.Width(), h = src.Height();
  if (q == 0) {
    out.Resize(w, h);
    std::memcpy(out.Data(), src.Data(), static_cast<size_t>(w) * h * 3);
    return;
  }
  // A half turn keeps the size; one or three quarter turns swap width and height.
  if (q == 2) {
    out.Resize(w, h);
  } else {
    out.Resize(h, w);
  }
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src.Row(y);
    for (int x = 0; x < w; ++x) {
      int ox, oy;
      // One clockwise quarter turn sends (x, y) to column h-1-y, row x, so the top-left pixel
      // lands top-right.
      if (q == 1) {
        ox = h - 1 - y;
        oy = x;
      } else if (q == 2) {
        ox = w - 1 - x;
        oy = h - 1 - y;
      } else {
        ox = y;
        oy = w - 1 - x;
      }
      uint8_t* d = out.Row(oy) + ox * 3;
      d[0] = s[x * 3];
      d[1] = s[x * 3 + 1];
      d[2] = s[x * 3 + 2];
    }
  }
}

void FillRect(RgbImage& img, int x, int y, int w, int h, Rgb color) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(img.Width(), x + w), y1 = std::min(img.Height(), y + h);
  for (int yy = y0; yy < y1; ++yy) {
    uint8_t* p = img.Row(yy) + x0 * 3;
    for (int xx = x0; xx < x1; ++xx, p += 3) {
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
    }
  }
}

}  // namespace quenvik::sheet
