// Owning wrappers for the FFmpeg handles the sheet tool uses.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace quenvik::sheet {

struct FormatCloser {
  void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
struct CodecFreer {
  void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
  void operator()(AVFrame* p) const { av_frame_free(&p); }
};
struct IoCloser {
  void operator()(AVIOContext* p) const { avio_closep(&p); }
};
struct SwsFreer {
  void operator()(SwsContext* p) const { sws_freeContext(p); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using IoPtr = std::unique_ptr<AVIOContext, IoCloser>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFreer>;

// An options dictionary, freed on every path. The calls that take one may replace it (they
// leave behind the options they did not use), so they get its address.
class Dictionary {
 public:
  Dictionary() = default;
  ~Dictionary() { av_dict_free(&d_); }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  void Set(const char* key, const char* value) { av_dict_set(&d_, key, value, 0); }
  void CopyFrom(const AVDictionary* from) { av_dict_copy(&d_, from, 0); }
  AVDictionary** Address() { return &d_; }

 private:
  AVDictionary* d_ = nullptr;
};

// Keeps a packet's payload released on every path out of a read loop.
class PacketUnref {
 public:
  explicit PacketUnref(AVPacket* p) : p_(p) {}
  ~PacketUnref() { av_packet_unref(p_); }
  PacketUnref(const PacketUnref&) = delete;
  PacketUnref& operator=(const PacketUnref&) = delete;

 private:
  AVPacket* p_;
};

}  // namespace quenvik::sheet
