// The work one sheet costs, counted: the same on every machine, unlike its time.
#pragma once

#include <cstdint>
#include <string>

namespace quenvik::sheet {

struct WorkCounts {
  int64_t bytes_read = 0;  // bytes read from the movie file
  int64_t seeks = 0;       // moves of the file position other than reading on
  int64_t packets = 0;     // packets the demuxer handed out
  int64_t frames = 0;      // frames the decoder handed out

  // "N bytes read, N seeks, N packets read, N frames decoded"
  std::string Line() const {
    return std::to_string(bytes_read) + " bytes read, " + std::to_string(seeks) + " seeks, " +
           std::to_string(packets) + " packets read, " + std::to_string(frames) + " frames decoded";
  }
};

}  // namespace quenvik::sheet
