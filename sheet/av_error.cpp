#include "sheet/av_error.h"

extern "C" {
#include <libavutil/error.h>
}

namespace quenvik::sheet {

std::string AvErrorText(int rc) {
  // The reader's own time limit stops libav through its interrupt callback.
  if (rc == AVERROR_EXIT) return "gave up, reading took too long";
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(rc, buf, sizeof buf);
  return buf;
}

void CheckAv(int rc, std::string_view what) {
  if (rc < 0) throw MovieError(std::string(what) + ": " + AvErrorText(rc));
}

}  // namespace quenvik::sheet
