// Turns a decoded frame into an RGB shot of a given size.
#pragma once

#include <cstdint>
#include <vector>

#include "sheet/av_handles.h"
#include "sheet/image.h"
#include "sheet/tone_map.h"

namespace quenvik::sheet {

// One swscale conversion with everything that shapes its output. A context is made for one
// set and reused only while the set stays the same, so colour details can never be lost
// to a context swscale re-created behind our back.
struct SwsSetup {
  int src_width = 0, src_height = 0, src_format = -1;
  int dst_width = 0, dst_height = 0, dst_format = -1;
  int flags = 0;
  int space = -1;  // YUV -> RGB: the source's matrix (SWS_CS_*); -1 keeps swscale's defaults
  int full_range = 0;
  bool operator==(const SwsSetup&) const = default;
};

class SwsCache {
 public:
  // The context for setup, made now if the last one was for another; nullptr on failure.
  SwsContext* Get(const SwsSetup& setup);

 private:
  SwsSetup setup_;
  SwsPtr ctx_;
};

class ShotScaler {
 public:
  // Scales frame to width x height (the picture as stored, before any rotation).
  // Interlaced frames are deinterlaced by keeping one field; the colour matrix and range
  // follow the frame's own tags; HDR (PQ, HLG) is tone-mapped to SDR BT.709. Returns false when the
  // frame cannot be converted.
  bool Convert(const AVFrame* frame, int width, int height, RgbImage& out);

 private:
  SwsCache direct_;             // RGB and other non-YUV sources
  SwsCache shrink_;             // YUV source -> small YUV 4:2:0
  SwsCache to_rgb_;             // small YUV -> RGB, with the source's colour matrix and range
  std::vector<uint8_t> small_;  // the small YUV picture between the two
  std::vector<uint8_t> rgb_;    // the RGB shot with padded rows, as to_rgb_ writes it
  ToneMapper tone_;             // HDR: small 16-bit YUV -> RGB
  double peak_nits_ = 1000;     // HDR: the movie's brightest light, until it says otherwise
};

}  // namespace quenvik::sheet
