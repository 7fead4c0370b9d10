#include "sheet/movie_info.h"

extern "C" {
#include <libavcodec/codec_desc.h>
}

#include "sheet/av_time.h"

namespace quenvik::sheet {

int64_t AverageBitRate(int64_t bytes, double seconds) {
  return ClampedTicks(static_cast<double>(bytes) * 8.0 / seconds, AVRational{1, 1});
}

std::string CodecName(AVCodecID id) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(id);
  return d ? d->name : "unknown";
}

}  // namespace quenvik::sheet
