/*
 * Puts a POSIX file descriptor behind a custom AVIOContext whose read and seek callbacks count
 * bytes and seeks in counts_. ReadCountedPacket adds the packet count. Of recognises a format
 * context that reads through this class by its read callback, then recovers the object from
 * opaque. The object owns the descriptor, the buffer and the context, so it must outlive any
 * format context that uses Context().
 */
#include "sheet/counting_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "sheet/av_error.h"
#include "sheet/movie_error.h"

namespace quenvik::sheet {
namespace {

// The buffer libavformat's own file reading uses.
constexpr int kBufferSize = 32768;

}  // namespace

CountingFile::CountingFile(const std::string& path, const AVIOInterruptCB& interrupt)
    : interrupt_(interrupt) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // errno is read right after open, before any other call can change it.
  if (fd_ < 0) CheckAv(AVERROR(errno), "cannot open");
  struct stat st {};
  // size_ stays -1 for pipes and other non-regular files, so AVSEEK_SIZE and SEEK_END then fail
  // with ENOSYS.
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  // A write flag of 0 and no write callback make the context read-only.
  if (buffer) io_ = avio_alloc_context(buffer, kBufferSize, 0, this, &Read, nullptr, &Seek);
  if (!io_) {
    av_free(buffer);
    ::close(fd_);
    throw MovieError("out of memory");
  }
}

CountingFile::~CountingFile() {
  // The buffer is freed through io_->buffer because libavformat may replace the one passed in, and
  // avio_context_free does not free it.
  if (io_) av_freep(&io_->buffer);
  avio_context_free(&io_);
  ::close(fd_);
}

CountingFile* CountingFile::Of(const AVFormatContext* fmt) {
  if (!fmt || !fmt->pb || fmt->pb->read_packet != &CountingFile::Read) return nullptr;
  return static_cast<CountingFile*>(fmt->pb->opaque);
}

int ReadCountedPacket(AVFormatContext* fmt, AVPacket* packet) {
  const int err = av_read_frame(fmt, packet);
  if (err >= 0) {
    if (CountingFile* file = CountingFile::Of(fmt)) ++file->Counts().packets;
  }
  return err;
}

int CountingFile::Read(void* opaque, uint8_t* buf, int size) {
  auto* self = static_cast<CountingFile*>(opaque);
  // The interrupt is checked once per read call, before any blocking read.
  if (self->interrupt_.callback && self->interrupt_.callback(self->interrupt_.opaque))
    return AVERROR_EXIT;
  for (;;) {
    const ssize_t n = ::read(self->fd_, buf, static_cast<size_t>(size));
    if (n > 0) {
      self->pos_ += n;
      self->counts_.bytes_read += n;
      return static_cast<int>(n);
    }
    if (n == 0) return AVERROR_EOF;
    // A read cut short by a signal is retried; any other error is returned as an AVERROR.
    if (errno != EINTR) return AVERROR(errno);
  }
}

int64_t CountingFile::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<CountingFile*>(opaque);
  // AVSEEK_FORCE is dropped, since every seek is done with lseek anyway.
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return self->size_ >= 0 ? self->size_ : AVERROR(ENOSYS);
  int64_t to = offset;
  if (whence == SEEK_CUR) to = self->pos_ + offset;
  if (whence == SEEK_END) {
    if (self->size_ < 0) return AVERROR(ENOSYS);
    to = self->size_ + offset;
  }
  if (to < 0) return AVERROR(EINVAL);
  // A seek to the current position issues no lseek and is not counted.
  if (to == self->pos_) return to;
  const off_t got = ::lseek(self->fd_, static_cast<off_t>(to), SEEK_SET);
  if (got < 0) return AVERROR(errno);
  ++self->counts_.seeks;
  self->pos_ = got;
  return got;
}

}  // namespace quenvik::sheet
