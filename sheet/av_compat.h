// The one place that knows which FFmpeg the sheet tool is built against: calls whose
// current form is newer than the oldest FFmpeg we build on (5.1) go through here, so the
// rest of the code builds on both without deprecation warnings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

namespace quenvik::sheet {

// The stream's display matrix (nine int32 values, see libavutil/display.h), or nullptr.
// From FFmpeg 6.1 side data lives in codecpar; the per-stream copy is deprecated.
inline const int32_t* StreamDisplayMatrix(const AVStream* stream) {
  const uint8_t* data = nullptr;
  size_t size = 0;
#if LIBAVFORMAT_VERSION_INT >= AV_VERSION_INT(60, 15, 100)
  const AVCodecParameters* par = stream->codecpar;
  const AVPacketSideData* side = av_packet_side_data_get(
      par->coded_side_data, par->nb_coded_side_data, AV_PKT_DATA_DISPLAYMATRIX);
  if (side) {
    data = side->data;
    size = side->size;
  }
#else
  data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
#endif
  if (!data || size < 9 * sizeof(int32_t)) return nullptr;
  return reinterpret_cast<const int32_t*>(data);
}

// Whether the decoder marked the frame as interlaced (a flag from FFmpeg 6.1 on).
inline bool FrameIsInterlaced(const AVFrame* frame) {
#ifdef AV_FRAME_FLAG_INTERLACED
  return (frame->flags & AV_FRAME_FLAG_INTERLACED) != 0;
#else
  return frame->interlaced_frame != 0;
#endif
}

// Whether the decoder marked the frame as a keyframe (a flag from FFmpeg 6.1 on).
inline bool FrameIsKey(const AVFrame* frame) {
#ifdef AV_FRAME_FLAG_KEY
  return (frame->flags & AV_FRAME_FLAG_KEY) != 0;
#else
  return frame->key_frame != 0;
#endif
}

// Marks a frame as a keyframe, or not (made-up frames in tests).
inline void SetFrameIsKey(AVFrame* frame, bool key) {
#ifdef AV_FRAME_FLAG_KEY
  frame->flags = key ? frame->flags | AV_FRAME_FLAG_KEY : frame->flags & ~AV_FRAME_FLAG_KEY;
#else
  frame->key_frame = key;
#endif
}

// A decoded frame carries the byte position of the packet it came from, so that a file whose
// clock jumps can tell which stretch the frame belongs to: with frame threads and reordering
// a frame comes out after later packets were read. From FFmpeg 6.0 the decoder hands each
// packet's opaque_ref on to its frame when asked; before, it copied the packet's position
// into the frame's pkt_pos (deprecated in 6.x, gone in 7.0).
#ifdef AV_CODEC_FLAG_COPY_OPAQUE

// Before the decoder is opened.
inline void CarryPacketPositions(AVCodecContext* codec) {
  codec->flags |= AV_CODEC_FLAG_COPY_OPAQUE;
}

// Before the packet is sent: pos is the position its frame is to carry. False when out of
// memory (the frame then carries none).
inline bool SetPacketPosition(AVPacket* packet, int64_t pos) {
  av_buffer_unref(&packet->opaque_ref);
  packet->opaque_ref = av_buffer_alloc(sizeof pos);
  if (!packet->opaque_ref) return false;
  std::memcpy(packet->opaque_ref->data, &pos, sizeof pos);
  return true;
}

// The position the frame's packet was given; -1 when it has none.
inline int64_t FramePacketPosition(const AVFrame* frame) {
  int64_t pos = -1;
  if (frame->opaque_ref && frame->opaque_ref->size >= sizeof pos)
    std::memcpy(&pos, frame->opaque_ref->data, sizeof pos);
  return pos;
}

#else

inline void CarryPacketPositions(AVCodecContext*) {}

inline bool SetPacketPosition(AVPacket* packet, int64_t pos) {
  packet->pos = pos;
  return true;
}

inline int64_t FramePacketPosition(const AVFrame* frame) { return frame->pkt_pos; }

#endif

}  // namespace quenvik::sheet
