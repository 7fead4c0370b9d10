#include "jpeg_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "engine/unique_fd.h"

namespace quenvik::sheet {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->base.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Kept free of C++ objects with destructors: libjpeg leaves it by longjmp on error.
bool Encode(const RgbImage& img, int quality, std::FILE* out, char* message) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnJpegError;
  err.message[0] = '\0';
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::strncpy(message, err.message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(img.width());
  cinfo.image_height = static_cast<JDIMENSION>(img.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(img.row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    path_ = dir + "." + name + ".XXXXXX";
    UniqueFd fd(::mkstemp(path_.data()));
    if (!fd)
      throw JpegWriteError("cannot write in the sheet's folder: " +
                           std::string(std::strerror(errno)));
    // mkstemp makes the file private; a sheet gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.Get(), 0666 & ~mask);
    file_ = ::fdopen(fd.Get(), "wb");
    if (!file_) {
      ::unlink(path_.c_str());
      throw JpegWriteError("cannot write the sheet");
    }
    fd.Release();  // the stream owns it now
  }
  ~TempFile() {
    if (file_) std::fclose(file_);
    if (!committed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  std::FILE* file() { return file_; }
  void Commit(const std::string& target) {
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (!flushed || closed != 0) throw JpegWriteError("cannot write the sheet (disk full?)");
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      throw JpegWriteError("cannot put the sheet in place: " + std::string(std::strerror(errno)));
    }
    committed_ = true;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace

void WriteJpegAtomically(const RgbImage& img, int quality, const std::string& path) {
  if (img.width() <= 0 || img.height() <= 0 || img.width() > 65500 || img.height() > 65500) {
    throw JpegWriteError("sheet size out of JPEG's range");
  }
  TempFile temp(path);
  char message[JMSG_LENGTH_MAX] = {};
  if (!Encode(img, quality, temp.file(), message)) {
    throw JpegWriteError(std::string("cannot encode the sheet: ") + message);
  }
  temp.Commit(path);
}

}  // namespace quenvik::sheet
