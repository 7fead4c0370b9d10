// Turns a decoded frame into an RGB shot of a given size.
#pragma once

#include <cstdint>
#include <vector>

#include "av_handles.h"
#include "image.h"

namespace quenvik::sheet {

class ShotScaler {
 public:
  // Scales frame to width x height (the picture as stored, before any rotation).
  // Interlaced frames are deinterlaced by keeping one field; the colour matrix and range
  // follow the frame's own tags. Returns false when the frame cannot be converted.
  bool Convert(const AVFrame* frame, int width, int height, RgbImage& out);

 private:
  SwsPtr direct_;  // RGB and other non-YUV sources
  SwsPtr shrink_;  // YUV source -> small YUV 4:2:0
  SwsPtr to_rgb_;  // small YUV -> RGB, with the source's colour matrix and range
  std::vector<uint8_t> small_;
  int last_space_ = -1;
  int last_range_ = -1;
  SwsContext* last_ctx_ = nullptr;
};

}  // namespace quenvik::sheet
