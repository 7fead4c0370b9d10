// The video stream's decoder, set up for how the sheet tool decodes.
#pragma once

#include <cstdint>

#include "sheet/av_handles.h"

namespace quenvik::sheet {

// Frame threads for decoding pictures of frame_bytes each on `cores` cores: one per core,
// as far as the pictures they hold in flight stay within a fixed allowance (a 4K 10-bit
// picture is 25 MB). At least one.
int FrameThreadCount(unsigned cores, int64_t frame_bytes);

// An open decoder for the stream, with frame threads when frame_threads (worth it only when
// decoding runs forward) and slice threads otherwise. Throws MovieError: no decoder for the
// codec, bad parameters, unknown picture size.
CodecPtr OpenVideoDecoder(const AVStream* stream, bool frame_threads);

}  // namespace quenvik::sheet
