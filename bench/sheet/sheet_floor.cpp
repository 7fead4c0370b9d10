// The floor for a sheet: open the movie, then one seek and one decoded frame per shot and
// nothing else (no scaling, no checks, no text, no JPEG). The sheet tool is measured against it.
//   sheet_floor MOVIE [SHOTS] [MODE]
// MODE "key" (the default): seek by time to the keyframe at or before each point, decode it;
// "bytes": seek to the byte position in proportion to each point and decode the first
// keyframe from there (the least a transport stream's sheet can read); "exact": decode
// forward from each seek to the exact time point (from 10 s earlier where the seek lands past
// the point). It reads through the sheet tool's counting file and prints the same counts as the
// tool's -v summary, on stderr: "work: N bytes read, N seeks, N packets read, N frames decoded".
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "sheet/av_handles.h"
#include "sheet/counting_file.h"

using namespace quenvik::sheet;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sheet_floor MOVIE [SHOTS] [key|bytes|exact]\n");
    return 2;
  }
  const int shots = argc > 2 ? std::atoi(argv[2]) : 12;
  const std::string mode = argc > 3 ? argv[3] : "key";
  const bool exact = mode == "exact";
  const bool by_bytes = mode == "bytes";
  CountingFile file(argv[1], AVIOInterruptCB{nullptr, nullptr});
  AVFormatContext* raw = avformat_alloc_context();
  raw->pb = file.Context();
  if (avformat_open_input(&raw, argv[1], nullptr, nullptr) < 0) return 1;
  FormatPtr fmt(raw);
  if (avformat_find_stream_info(fmt.get(), nullptr) < 0) return 1;
  const AVCodec* dec = nullptr;
  const int vs = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
  if (vs < 0) return 1;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    if (static_cast<int>(i) != vs) fmt->streams[i]->discard = AVDISCARD_ALL;
  }
  AVStream* st = fmt->streams[vs];
  CodecPtr codec(avcodec_alloc_context3(dec));
  avcodec_parameters_to_context(codec.get(), st->codecpar);
  codec->thread_count = 0;
  codec->thread_type = exact ? (FF_THREAD_FRAME | FF_THREAD_SLICE) : FF_THREAD_SLICE;
  if (avcodec_open2(codec.get(), dec, nullptr) < 0) return 1;
  PacketPtr pkt(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  const double duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  const int64_t size = avio_size(fmt->pb);
  const auto slack = static_cast<int64_t>(0.1 / av_q2d(st->time_base));
  WorkCounts& counts = file.Counts();
  int decoded = 0;
  for (int i = 0; i < shots; ++i) {
    const double t = duration * (i + 0.5) / shots;
    const int64_t target = static_cast<int64_t>(t / av_q2d(st->time_base));
    // Exact: files that seek by searching timestamps (program streams) may land past the
    // point; then the seek starts 10 s earlier, as a plain forward decode would.
    bool got = false;
    for (int64_t back : {int64_t{0}, static_cast<int64_t>(10 / av_q2d(st->time_base))}) {
      if (by_bytes) {
        av_seek_frame(fmt.get(), -1, static_cast<int64_t>(size * (i + 0.5) / shots),
                      AVSEEK_FLAG_BYTE);
      } else {
        av_seek_frame(fmt.get(), vs, target - back, AVSEEK_FLAG_BACKWARD);
      }
      avcodec_flush_buffers(codec.get());
      bool first = true, overshot = false, ended = false, keyed = false;
      auto receive = [&] {
        while (!got && !overshot && avcodec_receive_frame(codec.get(), frame.get()) == 0) {
          ++counts.frames;
          const bool reached = frame->best_effort_timestamp >= target;
          overshot = exact && first && back == 0 && frame->best_effort_timestamp > target + slack;
          got = !overshot && (!exact || reached);
          first = false;
        }
      };
      while (!got && !overshot && !ended) {
        if (ReadCountedPacket(fmt.get(), pkt.get()) < 0) {
          // The last frames are still in the decoder (frame threads hold several): drain it.
          ended = true;
          if (avcodec_send_packet(codec.get(), nullptr) >= 0) receive();
          break;
        }
        // After a byte seek decoding starts at a keyframe.
        keyed = keyed || !by_bytes || (pkt->flags & AV_PKT_FLAG_KEY);
        if (pkt->stream_index == vs && keyed && avcodec_send_packet(codec.get(), pkt.get()) >= 0)
          receive();
        av_packet_unref(pkt.get());
      }
      if (got || !exact) break;
    }
    decoded += got;
  }
  std::fprintf(stderr, "%d frames decoded\nwork: %s\n", decoded, counts.Line().c_str());
  return decoded == shots ? 0 : 1;
}
