#include "app/viewer/jpeg_image_loader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "base/unique_fd.h"

#ifndef JCS_EXTENSIONS
#error "libjpeg-turbo's extended colour spaces are needed (JCS_EXT_BGRX)"
#endif

namespace quenvik {

namespace {

// QImage::Format_RGB32 is 0xffRRGGBB in native byte order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_XRGB;
#endif

// A progressive file may hold any number of scans; past this one it is an attack, not a
// sheet (every scan walks the whole image again).
constexpr int kMaxScans = 1000;

struct ErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to us
  std::jmp_buf jump;
  bool truncated;
  char message[JMSG_LENGTH_MAX];
};

struct ProgressMonitor {
  jpeg_progress_mgr pub;
};

[[noreturn]] void ReturnControl(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// libjpeg's default would print and exit the whole program.
extern "C" void OnFatalError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  ReturnControl(cinfo);
}

// Warnings are not printed. A file that ends early is one still being written or cut
// short: libjpeg would pad it with grey, we refuse it instead.
extern "C" void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  ++err->pub.num_warnings;
  if (err->pub.msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

extern "C" void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxScans);
    ReturnControl(cinfo);
  }
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading. Non-blocking first, so that a FIFO or device named
// like a sheet cannot hang the window; regular files never block anyway.
FilePtr OpenRegularFile(const std::string& fileName, std::string& error) {
  UniqueFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    error = std::string("cannot open the file: ") + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  FilePtr file(::fdopen(fd.Get(), "rb"));
  if (!file) {
    error = std::string("cannot open the file: ") + std::strerror(errno);
    return nullptr;
  }
  fd.Release();
  return file;
}

// Owns the decompressor. jpeg_destroy_decompress is safe on a zeroed struct too, so this
// also cleans up after a failure inside jpeg_create_decompress.
class Decompressor {
 public:
  explicit Decompressor(ErrorManager& err) {
    std::memset(&cinfo_, 0, sizeof cinfo_);
    std::memset(&err, 0, sizeof err);
    cinfo_.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnFatalError;
    err.pub.emit_message = OnMessage;
  }
  ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  jpeg_decompress_struct* get() { return &cinfo_; }

 private:
  jpeg_decompress_struct cinfo_;
};

}  // namespace

// Everything the decode needs, as plain data: RunDecode below may be left by longjmp from
// inside libjpeg, so no object with a destructor may live in its frame.
struct DecodeJob {
  jpeg_decompress_struct* cinfo;
  ErrorManager* err;
  ProgressMonitor* progress;
  std::FILE* file;
  JpegImageLoader* loader;
  const char* refusal;  // set when the image is refused without a libjpeg error
  int width;
  int height;

  static bool Reserve(DecodeJob* job, std::size_t bytes) noexcept {
    return job->loader->Reserve(bytes);
  }
  static unsigned char* Pixels(DecodeJob* job) noexcept { return job->loader->buffer_.data(); }
};

namespace {

bool RunDecode(DecodeJob* job) {
  jpeg_decompress_struct* cinfo = job->cinfo;
  if (setjmp(job->err->jump) != 0) return false;

  jpeg_create_decompress(cinfo);
  job->progress->pub.progress_monitor = OnProgress;
  cinfo->progress = &job->progress->pub;
  jpeg_stdio_src(cinfo, job->file);
  jpeg_read_header(cinfo, TRUE);

  // Refuse from the header, before libjpeg or we allocate anything sized by the image.
  const JDIMENSION w = cinfo->image_width;
  const JDIMENSION h = cinfo->image_height;
  if (w > static_cast<JDIMENSION>(JpegImageLoader::kMaxSide) ||
      h > static_cast<JDIMENSION>(JpegImageLoader::kMaxSide) ||
      static_cast<std::int64_t>(w) * h > JpegImageLoader::kMaxPixels) {
    job->refusal = "image too large";
    return false;
  }

  cinfo->out_color_space = kRgb32Space;
  jpeg_calc_output_dimensions(cinfo);
  if (cinfo->output_components != 4 || cinfo->output_width != w || cinfo->output_height != h) {
    job->refusal = "unsupported colour layout";
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  if (!DecodeJob::Reserve(job, stride * h)) {
    job->refusal = "not enough memory for the image";
    return false;
  }
  unsigned char* pixels = DecodeJob::Pixels(job);

  jpeg_start_decompress(cinfo);
  JSAMPROW rows[16];
  while (cinfo->output_scanline < cinfo->output_height) {
    const JDIMENSION first = cinfo->output_scanline;
    JDIMENSION n = cinfo->output_height - first;
    if (n > 16) n = 16;
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = pixels + (first + i) * stride;
    if (jpeg_read_scanlines(cinfo, rows, n) == 0) {
      job->refusal = "the file ends before the image does";
      return false;
    }
  }
  jpeg_finish_decompress(cinfo);
  job->width = static_cast<int>(w);
  job->height = static_cast<int>(h);
  return true;
}

}  // namespace

JpegImageLoader::PixelBuffer::~PixelBuffer() { Release(); }

void JpegImageLoader::PixelBuffer::Release() noexcept {
  if (data_ != nullptr) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

bool JpegImageLoader::PixelBuffer::Allocate(std::size_t bytes) noexcept {
  Release();  // first, so the old and the new buffer are never held together
  if (bytes == 0) return true;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
#ifdef MADV_HUGEPAGE
  ::madvise(p, bytes, MADV_HUGEPAGE);  // a hint; without huge pages it works the same
#endif
  data_ = static_cast<unsigned char*>(p);
  size_ = bytes;
  return true;
}

JpegImageLoader::JpegImageLoader() = default;
JpegImageLoader::~JpegImageLoader() = default;

void JpegImageLoader::PixelBuffer::DropTail(std::size_t keep) noexcept {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  keep = (keep + page - 1) / page * page;
  if (data_ == nullptr || keep >= size_) return;
  ::madvise(data_ + keep, size_ - keep, MADV_DONTNEED);
}

bool JpegImageLoader::Reserve(std::size_t bytes) noexcept {
  image_ = QImage();  // it shows the buffer that is about to be overwritten or replaced
  if (bytes > buffer_.size() || buffer_.data() == nullptr) return buffer_.Allocate(bytes);
  // After a huge sheet, a much smaller one keeps the mapping but gives the unused memory
  // back; only a later huge sheet pays for touching it again.
  if (buffer_.size() - bytes > kKeepSpareBytes) buffer_.DropTail(bytes);
  return true;
}

LoadResult JpegImageLoader::Load(const std::string& fileName) noexcept {
  LoadResult result;
  try {
    // The previous picture stays until the decode starts writing pixels (Reserve).
    FilePtr file = OpenRegularFile(fileName, result.error);
    if (!file) return result;

    ErrorManager err;
    ProgressMonitor progress{};
    Decompressor decompressor(err);
    DecodeJob job{decompressor.get(), &err, &progress, file.get(), this, nullptr, 0, 0};
    const bool decoded = RunDecode(&job);
    if (!decoded) {
      result.error = job.refusal != nullptr ? job.refusal : err.message;
      if (result.error.empty()) result.error = "not a readable JPEG file";
      return result;
    }
    if (err.truncated) {
      result.error = "the file ends before the image does";
      return result;
    }
    image_ = QImage(buffer_.data(), job.width, job.height, static_cast<qsizetype>(job.width) * 4,
                    QImage::Format_RGB32);
    if (image_.isNull()) {
      result.error = "not enough memory for the image";
      return result;
    }
    result.ok = true;
  } catch (const std::exception& e) {
    image_ = QImage();
    result.ok = false;
    result.error = e.what();
  } catch (...) {
    image_ = QImage();
    result.ok = false;
    result.error = "unexpected failure";
  }
  return result;
}

}  // namespace quenvik
