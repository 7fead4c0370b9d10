#include "sheet/video_decoder.h"

#include <algorithm>
#include <thread>

extern "C" {
#include <libavutil/imgutils.h>
}

#include "sheet/av_compat.h"
#include "sheet/av_error.h"
#include "sheet/movie_error.h"
#include "sheet/movie_info.h"

namespace quenvik::sheet {

int FrameThreadCount(unsigned cores, int64_t frame_bytes) {
  // Pictures in flight across the threads stay within this much memory.
  constexpr int64_t kInFlightBytes = 64 << 20;
  const int64_t by_memory = frame_bytes > 0 ? kInFlightBytes / frame_bytes : cores;
  const int64_t n = std::min<int64_t>(cores == 0 ? 2 : cores, by_memory);
  return static_cast<int>(std::max<int64_t>(1, n));
}

CodecPtr OpenVideoDecoder(const AVStream* stream, bool frame_threads) {
  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!decoder)
    throw MovieError("no decoder for video codec " + CodecName(stream->codecpar->codec_id));
  CodecPtr codec(avcodec_alloc_context3(decoder));
  if (!codec) throw MovieError("out of memory");
  if (avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0) {
    throw MovieError("cannot decode: bad codec parameters");
  }
  codec->pkt_timebase = stream->time_base;
  // Frame threads add a frame of latency per thread: worth it only when decoding runs. Each
  // also holds a picture of its own, which at 4K is tens of megabytes.
  const int frame_bytes = av_image_get_buffer_size(static_cast<AVPixelFormat>(codec->pix_fmt),
                                                   codec->width, codec->height, 1);
  const int threads =
      frame_threads ? FrameThreadCount(std::thread::hardware_concurrency(), frame_bytes) : 1;
  codec->thread_count = threads > 1 ? threads : 0;
  codec->thread_type = threads > 1 ? (FF_THREAD_FRAME | FF_THREAD_SLICE) : FF_THREAD_SLICE;
  CarryPacketPositions(codec.get());
  CheckAv(avcodec_open2(codec.get(), decoder, nullptr), "cannot decode");
  if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0) {
    throw MovieError("cannot decode: unknown picture size");
  }
  return codec;
}

}  // namespace quenvik::sheet
