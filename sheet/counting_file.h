// The movie file as libavformat reads it: one file descriptor behind an AVIOContext of our
// own, so that every byte read and every seek is counted, and reads give up when asked to.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/av_handles.h"
#include "sheet/work_counts.h"

namespace quenvik::sheet {

class CountingFile {
 public:
  // Opens path for reading. Reads fail with AVERROR_EXIT once interrupt says so. Throws
  // MovieError ("cannot open: ...") when the file cannot be opened.
  CountingFile(const std::string& path, const AVIOInterruptCB& interrupt);
  ~CountingFile();
  CountingFile(const CountingFile&) = delete;
  CountingFile& operator=(const CountingFile&) = delete;

  // For a format context's pb (the context must not free it: it is freed here).
  AVIOContext* Context() const { return io_; }
  const AVIOInterruptCB& Interrupt() const { return interrupt_; }
  // The CountingFile a format context reads through, or nullptr.
  static CountingFile* Of(const AVFormatContext* fmt);
  // Bytes read and seeks so far; packets and frames are for the reader to count here too.
  WorkCounts& Counts() { return counts_; }
  const WorkCounts& Counts() const { return counts_; }

 private:
  static int Read(void* self, uint8_t* buf, int size);
  static int64_t Seek(void* self, int64_t offset, int whence);

  int fd_ = -1;
  int64_t pos_ = 0;
  int64_t size_ = -1;
  AVIOInterruptCB interrupt_;
  AVIOContext* io_ = nullptr;
  WorkCounts counts_;
};

// av_read_frame, counting the packet in the CountingFile behind fmt (if any).
int ReadCountedPacket(AVFormatContext* fmt, AVPacket* packet);

}  // namespace quenvik::sheet
