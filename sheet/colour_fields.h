// A frame's or stream's colour tags, read as plain integers: a damaged stream can put any
// number in them, and loading a number outside an enum's range as that enum is undefined.
// Values this FFmpeg does not know read as "unspecified" (the range: "unknown").
#pragma once

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace quenvik::sheet {

struct ColourTags {
  int space = AVCOL_SPC_UNSPECIFIED;  // AVColorSpace
  int primaries = AVCOL_PRI_UNSPECIFIED;
  int transfer = AVCOL_TRC_UNSPECIFIED;
  int range = AVCOL_RANGE_UNSPECIFIED;
};

namespace colour_detail {

template <typename Enum>
int Known(const Enum& field, int count, int unspecified) {
  static_assert(sizeof(Enum) == sizeof(int));
  int v = 0;
  std::memcpy(&v, &field, sizeof v);  // no load as the enum type
  return v >= 0 && v < count ? v : unspecified;
}

}  // namespace colour_detail

inline ColourTags ColourTagsOf(const AVFrame* f) {
  using colour_detail::Known;
  return {Known(f->colorspace, AVCOL_SPC_NB, AVCOL_SPC_UNSPECIFIED),
          Known(f->color_primaries, AVCOL_PRI_NB, AVCOL_PRI_UNSPECIFIED),
          Known(f->color_trc, AVCOL_TRC_NB, AVCOL_TRC_UNSPECIFIED),
          Known(f->color_range, AVCOL_RANGE_NB, AVCOL_RANGE_UNSPECIFIED)};
}

inline ColourTags ColourTagsOf(const AVCodecParameters* p) {
  using colour_detail::Known;
  return {Known(p->color_space, AVCOL_SPC_NB, AVCOL_SPC_UNSPECIFIED),
          Known(p->color_primaries, AVCOL_PRI_NB, AVCOL_PRI_UNSPECIFIED),
          Known(p->color_trc, AVCOL_TRC_NB, AVCOL_TRC_UNSPECIFIED),
          Known(p->color_range, AVCOL_RANGE_NB, AVCOL_RANGE_UNSPECIFIED)};
}

}  // namespace quenvik::sheet
