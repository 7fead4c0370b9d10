#include "sheet/frame_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace quenvik::sheet {

ShotQuality MeasureShot(const RgbImage& shot) {
  ShotQuality q;
  const int w = shot.Width(), h = shot.Height();
  if (w <= 0 || h <= 0) return q;

  // Colours in 16 levels per channel; "near one colour" is the densest 3x3x3 block of them.
  constexpr int kLevels = 16;
  static_assert(kLevels * kLevels * kLevels == 4096);
  std::array<int, 4096> hist{};
  std::vector<int> luma_prev(w), luma_cur(w);
  long edges = 0;
  // Every second row is plenty for shares of the picture and halves the work.
  long sampled = 0;
  for (int y = 0; y < h; y += 2) {
    sampled += w;
    const uint8_t* p = shot.Row(y);
    for (int x = 0; x < w; ++x, p += 3) {
      hist[(p[0] >> 4) * 256 + (p[1] >> 4) * 16 + (p[2] >> 4)]++;
      luma_cur[x] = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
    }
    for (int x = 1; x < w; ++x) {
      const int dx = std::abs(luma_cur[x] - luma_cur[x - 1]);
      const int dy = y > 0 ? std::abs(luma_cur[x] - luma_prev[x]) : 0;
      if (dx + dy > 40) ++edges;
    }
    luma_prev.swap(luma_cur);
  }
  long best = 0;
  for (int r = 0; r < kLevels; ++r) {
    for (int g = 0; g < kLevels; ++g) {
      for (int b = 0; b < kLevels; ++b) {
        if (hist[r * 256 + g * 16 + b] == 0) continue;
        long sum = 0;
        for (int dr = std::max(0, r - 1); dr <= std::min(kLevels - 1, r + 1); ++dr)
          for (int dg = std::max(0, g - 1); dg <= std::min(kLevels - 1, g + 1); ++dg)
            for (int db = std::max(0, b - 1); db <= std::min(kLevels - 1, b + 1); ++db)
              sum += hist[dr * 256 + dg * 16 + db];
        best = std::max(best, sum);
      }
    }
  }
  const double n = static_cast<double>(sampled);
  q.uniform_share = best / n;
  q.edge_density = edges / n;
  return q;
}

bool IsBlank(const ShotQuality& q, double fraction) {
  if (fraction > 1) return false;
  if (fraction >= 1) return q.uniform_share >= 1.0;
  return q.uniform_share > fraction;
}

double RequiredEdgeDensity(int level) {
  // Level 12 asks for about 1.2% of the pixels on an edge: a dark fade or an empty sky fails,
  // any scene with a subject passes.
  return std::clamp(level, 0, 12) * 0.001;
}

}  // namespace quenvik::sheet
