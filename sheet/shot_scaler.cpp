#include "shot_scaler.h"

extern "C" {
#include <libavutil/common.h>
#include <libavutil/pixdesc.h>
}

namespace quenvik::sheet {
namespace {

// The old full-range "J" formats carry their range in the name, not in the tag.
AVPixelFormat Unjay(AVPixelFormat f, bool& full_range) {
  switch (f) {
    case AV_PIX_FMT_YUVJ420P:
      full_range = true;
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      full_range = true;
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      full_range = true;
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      full_range = true;
      return AV_PIX_FMT_YUV440P;
    default:
      return f;
  }
}

int SwsSpace(const AVFrame* f) {
  switch (f->colorspace) {
    case AVCOL_SPC_BT709:
      return SWS_CS_ITU709;
    case AVCOL_SPC_FCC:
      return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M:
      return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
      return SWS_CS_BT2020;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
      return SWS_CS_ITU601;
    default:
      // Untagged: high definition is almost always BT.709.
      return f->height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
  }
}

}  // namespace

SwsContext* SwsCache::Get(const SwsSetup& s) {
  if (ctx_ && s == setup_) return ctx_.get();
  ctx_.reset(sws_getContext(s.src_width, s.src_height, static_cast<AVPixelFormat>(s.src_format),
                            s.dst_width, s.dst_height, static_cast<AVPixelFormat>(s.dst_format),
                            s.flags, nullptr, nullptr, nullptr));
  setup_ = s;
  if (ctx_ && s.space >= 0) {
    sws_setColorspaceDetails(ctx_.get(), sws_getCoefficients(s.space), s.full_range,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
  }
  return ctx_.get();
}

bool ShotScaler::Convert(const AVFrame* frame, int width, int height, RgbImage& out) {
  if (width <= 0 || height <= 0 || frame->width <= 0 || frame->height <= 0) return false;
  bool full_range = frame->color_range == AVCOL_RANGE_JPEG;
  const AVPixelFormat src_format = Unjay(static_cast<AVPixelFormat>(frame->format), full_range);
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(src_format);
  if (!desc) return false;

  // One field of an interlaced frame: every second line, half the height. The shot is far
  // smaller than the frame, so nothing is lost and the combing is gone.
  const bool one_field = frame->interlaced_frame && frame->height >= 4 &&
                         !(desc->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM));
  const uint8_t* planes[4] = {frame->data[0], frame->data[1], frame->data[2], frame->data[3]};
  int strides[4] = {frame->linesize[0], frame->linesize[1], frame->linesize[2], frame->linesize[3]};
  int src_height = frame->height;
  if (one_field) {
    for (int& s : strides) s *= 2;
    src_height = frame->height / 2;
  }

  const int space = SwsSpace(frame);
  const int range = full_range ? 1 : 0;
  out.resize(width, height);
  uint8_t* dst[4] = {out.data(), nullptr, nullptr, nullptr};
  int dst_stride[4] = {out.stride(), 0, 0, 0};

  const bool yuv =
      !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM)) &&
      desc->nb_components >= 3;
  if (!yuv) {
    SwsContext* ctx = direct_.Get(
        {frame->width, src_height, src_format, width, height, AV_PIX_FMT_RGB24, SWS_AREA});
    return ctx && sws_scale(ctx, planes, strides, 0, src_height, dst, dst_stride) > 0;
  }

  // Shrinking in YUV and converting the small picture to RGB afterwards is about twice as
  // fast as shrinking straight into RGB, which has no SIMD path for scaled packed output.
  SwsContext* shrink = shrink_.Get(
      {frame->width, src_height, src_format, width, height, AV_PIX_FMT_YUV420P, SWS_AREA});
  SwsContext* to_rgb = to_rgb_.Get({width, height, AV_PIX_FMT_YUV420P, width, height,
                                    AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND, space, range});
  if (!shrink || !to_rgb) return false;
  // Aligned, padded planes: swscale's SIMD code reads and writes whole vectors.
  const int cw = (width + 1) / 2, ch = (height + 1) / 2;
  const int ys = FFALIGN(width, 64), cs = FFALIGN(cw, 64);
  const size_t y_size = static_cast<size_t>(ys) * (height + 2);
  const size_t c_size = static_cast<size_t>(cs) * (ch + 2);
  small_.resize(y_size + 2 * c_size + 64);
  uint8_t* base = small_.data();
  base += (64 - reinterpret_cast<uintptr_t>(base) % 64) % 64;
  uint8_t* mid[4] = {base, base + y_size, base + y_size + c_size, nullptr};
  int mid_stride[4] = {ys, cs, cs, 0};
  if (sws_scale(shrink, planes, strides, 0, src_height, mid, mid_stride) <= 0) return false;
  return sws_scale(to_rgb, mid, mid_stride, 0, height, dst, dst_stride) > 0;
}

}  // namespace quenvik::sheet
