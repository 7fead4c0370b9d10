#include "sheet/shot_scaler.h"

#include <cstring>

extern "C" {
#include <libavutil/common.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
}

#include "sheet/av_compat.h"
#include "sheet/colour_fields.h"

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

int SwsSpace(const AVFrame* f, int colour_space) {
  switch (colour_space) {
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

struct Planes {
  uint8_t* data[4] = {};
  int stride[4] = {};
};

// Three aligned, padded planes in buffer: swscale's SIMD code reads and writes whole vectors.
Planes AlignedPlanes(std::vector<uint8_t>& buffer, int width, int height, int sample_bytes,
                     bool half_chroma) {
  const int cw = half_chroma ? (width + 1) / 2 : width;
  const int ch = half_chroma ? (height + 1) / 2 : height;
  const int ys = FFALIGN(width * sample_bytes, 64), cs = FFALIGN(cw * sample_bytes, 64);
  const size_t y_size = static_cast<size_t>(ys) * (height + 2);
  const size_t c_size = static_cast<size_t>(cs) * (ch + 2);
  buffer.resize(y_size + 2 * c_size + 64);
  uint8_t* base = buffer.data();
  base += (64 - reinterpret_cast<uintptr_t>(base) % 64) % 64;
  return {{base, base + y_size, base + y_size + c_size, nullptr}, {ys, cs, cs, 0}};
}

// The brightest light an HDR frame holds, as its metadata says; `known` when it says nothing
// (most frames carry none: the value from an earlier frame stays, so all shots match).
double PeakNits(const AVFrame* f, double known) {
  if (const AVFrameSideData* sd = av_frame_get_side_data(f, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL)) {
    const auto* cll = reinterpret_cast<const AVContentLightMetadata*>(sd->data);
    if (cll->MaxCLL > 0) return cll->MaxCLL;
  }
  if (const AVFrameSideData* sd =
          av_frame_get_side_data(f, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA)) {
    const auto* md = reinterpret_cast<const AVMasteringDisplayMetadata*>(sd->data);
    if (md->has_luminance && md->max_luminance.den > 0) return av_q2d(md->max_luminance);
  }
  return known;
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
  const ColourTags tags = ColourTagsOf(frame);
  bool full_range = tags.range == AVCOL_RANGE_JPEG;
  const AVPixelFormat src_format = Unjay(static_cast<AVPixelFormat>(frame->format), full_range);
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(src_format);
  if (!desc) return false;

  // One field of an interlaced frame: every second line, half the height. The shot is far
  // smaller than the frame, so nothing is lost and the combing is gone.
  const bool one_field = FrameIsInterlaced(frame) && frame->height >= 4 &&
                         !(desc->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM));
  const uint8_t* planes[4] = {frame->data[0], frame->data[1], frame->data[2], frame->data[3]};
  int strides[4] = {frame->linesize[0], frame->linesize[1], frame->linesize[2], frame->linesize[3]};
  int src_height = frame->height;
  if (one_field) {
    for (int& s : strides) s *= 2;
    src_height = frame->height / 2;
  }

  const int space = SwsSpace(frame, tags.space);
  const int range = full_range ? 1 : 0;
  out.Resize(width, height);
  uint8_t* dst[4] = {out.Data(), nullptr, nullptr, nullptr};
  int dst_stride[4] = {out.Stride(), 0, 0, 0};

  const bool yuv =
      !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM)) &&
      desc->nb_components >= 3;
  if (!yuv) {
    SwsContext* ctx = direct_.Get(
        {frame->width, src_height, src_format, width, height, AV_PIX_FMT_RGB24, SWS_AREA});
    return ctx && sws_scale(ctx, planes, strides, 0, src_height, dst, dst_stride) > 0;
  }

  const HdrTransfer hdr = HdrTransferOf(tags.transfer);
  if (hdr != HdrTransfer::kNone) {
    // HDR: shrink at 16 bits per sample, then tone-map the few small pixels ourselves.
    SwsContext* shrink = shrink_.Get(
        {frame->width, src_height, src_format, width, height, AV_PIX_FMT_YUV444P16, SWS_AREA});
    if (!shrink) return false;
    Planes mid = AlignedPlanes(small_, width, height, 2, false);
    if (sws_scale(shrink, planes, strides, 0, src_height, mid.data, mid.stride) <= 0) return false;
    peak_nits_ = PeakNits(frame, peak_nits_);
    tone_.Prepare({hdr, tags.space, tags.primaries != AVCOL_PRI_BT709, full_range, peak_nits_});
    tone_.Convert(mid.data, mid.stride, out);
    return true;
  }

  // Shrinking in YUV and converting the small picture to RGB afterwards is about twice as
  // fast as shrinking straight into RGB, which has no SIMD path for scaled packed output.
  SwsContext* shrink = shrink_.Get(
      {frame->width, src_height, src_format, width, height, AV_PIX_FMT_YUV420P, SWS_AREA});
  // The unscaled SIMD converter: a tenth of the time of the exact-rounding one (off by a level
  // or two at most). It writes whole blocks of pixels per row, so its rows are padded and
  // copied into the shot.
  SwsContext* to_rgb = to_rgb_.Get({width, height, AV_PIX_FMT_YUV420P, width, height,
                                    AV_PIX_FMT_RGB24, SWS_POINT, space, range});
  if (!shrink || !to_rgb) return false;
  Planes mid = AlignedPlanes(small_, width, height, 1, true);
  if (sws_scale(shrink, planes, strides, 0, src_height, mid.data, mid.stride) <= 0) return false;
  const int rgb_stride = FFALIGN(width, 32) * 3;
  rgb_.resize(static_cast<size_t>(rgb_stride) * (height + 1) + 64);
  uint8_t* rgb[4] = {rgb_.data(), nullptr, nullptr, nullptr};
  int rgb_strides[4] = {rgb_stride, 0, 0, 0};
  if (sws_scale(to_rgb, mid.data, mid.stride, 0, height, rgb, rgb_strides) <= 0) return false;
  for (int y = 0; y < height; ++y) {
    std::memcpy(out.Row(y), rgb_.data() + static_cast<size_t>(y) * rgb_stride,
                static_cast<size_t>(width) * 3);
  }
  return true;
}

}  // namespace quenvik::sheet
