// The floor for a 3x4 sheet: open the movie, then 12 seeks with one decoded frame each and
// nothing else (no scaling, no checks, no text, no JPEG). The sheet tool is measured against it.
// With "exact" it decodes forward from each seek to the exact time point instead (from 10 s
// earlier where the seek lands past the point).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "sheet/av_handles.h"

using namespace quenvik::sheet;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sheet_floor MOVIE [SHOTS] [exact]\n");
    return 2;
  }
  const int shots = argc > 2 ? std::atoi(argv[2]) : 12;
  const bool exact = argc > 3 && std::string(argv[3]) == "exact";
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, argv[1], nullptr, nullptr) < 0) return 1;
  FormatPtr fmt(raw);
  if (avformat_find_stream_info(fmt.get(), nullptr) < 0) return 1;
  const AVCodec* dec = nullptr;
  const int vs = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
  if (vs < 0) return 1;
  AVStream* st = fmt->streams[vs];
  CodecPtr codec(avcodec_alloc_context3(dec));
  avcodec_parameters_to_context(codec.get(), st->codecpar);
  codec->thread_count = 0;
  codec->thread_type = exact ? (FF_THREAD_FRAME | FF_THREAD_SLICE) : FF_THREAD_SLICE;
  if (avcodec_open2(codec.get(), dec, nullptr) < 0) return 1;
  PacketPtr pkt(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  const double duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  const auto slack = static_cast<int64_t>(0.1 / av_q2d(st->time_base));
  int decoded = 0;
  for (int i = 0; i < shots; ++i) {
    const double t = duration * (i + 0.5) / shots;
    const int64_t target = static_cast<int64_t>(t / av_q2d(st->time_base));
    // Exact: files that seek by searching timestamps (program streams) may land past the
    // point; then the seek starts 10 s earlier, as a plain forward decode would.
    bool got = false;
    for (int64_t back : {int64_t{0}, static_cast<int64_t>(10 / av_q2d(st->time_base))}) {
      av_seek_frame(fmt.get(), vs, target - back, AVSEEK_FLAG_BACKWARD);
      avcodec_flush_buffers(codec.get());
      bool first = true, overshot = false, ended = false;
      auto receive = [&] {
        while (!got && !overshot && avcodec_receive_frame(codec.get(), frame.get()) == 0) {
          const bool reached = frame->best_effort_timestamp >= target;
          overshot = exact && first && back == 0 && frame->best_effort_timestamp > target + slack;
          got = !overshot && (!exact || reached);
          first = false;
        }
      };
      while (!got && !overshot && !ended) {
        if (av_read_frame(fmt.get(), pkt.get()) < 0) {
          // The last frames are still in the decoder (frame threads hold several): drain it.
          ended = true;
          if (avcodec_send_packet(codec.get(), nullptr) >= 0) receive();
          break;
        }
        if (pkt->stream_index == vs && avcodec_send_packet(codec.get(), pkt.get()) >= 0) receive();
        av_packet_unref(pkt.get());
      }
      if (got || !exact) break;
    }
    decoded += got;
  }
  std::printf("%d frames decoded\n", decoded);
  return decoded == shots ? 0 : 1;
}
