/*
 * Encodes an RGB image to JPEG in memory with libjpeg and writes the bytes to a path through
 * ReplaceFileAtomically. Encode installs an error handler that longjmps back to its setjmp point,
 * so a libjpeg failure becomes a false return with the message copied out. The public functions
 * check the size and comment limits first, take ownership of the malloc'ed buffer whether or not
 * encoding worked, and turn each failure into a JpegWriteError.
 */
#include "sheet/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include <jpeglib.h>

#include "base/atomic_file.h"

namespace quenvik::sheet {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The cast holds because base is ErrorManager's first member, so cinfo->err points at the whole
// struct. The message is formatted before the jump, while cinfo is still intact.
extern "C" void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->base.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Kept free of C++ objects with destructors: libjpeg leaves it by longjmp on error. The
// encoded bytes land in *buffer (malloc'ed by libjpeg, also on failure).
bool Encode(const RgbImage& img, int quality, const std::vector<std::string>& comments,
            unsigned char** buffer, unsigned long* size, char* message) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnJpegError;
  err.message[0] = '\0';
  // setjmp returns nonzero only when OnJpegError jumps back here; the buffer libjpeg may already
  // have allocated is left to the caller to free.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::strncpy(message, err.message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates and grows the output buffer and stores its pointer and final size in *buffer
  // and *size.
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = static_cast<JDIMENSION>(img.Width());
  cinfo.image_height = static_cast<JDIMENSION>(img.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE keeps the quantization tables within baseline JPEG limits.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Markers must be written after jpeg_start_compress and before the first scanline; empty
  // comments are skipped.
  for (const std::string& comment : comments) {
    if (comment.empty()) continue;
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                      static_cast<unsigned int>(comment.size()));
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg only reads the row; the cast is needed because JSAMPROW is a non-const pointer type.
    JSAMPROW row = const_cast<JSAMPROW>(img.Row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

struct FreeDeleter {
  void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

void WriteJpegAtomically(const RgbImage& img, int quality, const std::string& path,
                         const std::string& comment) {
  WriteJpegAtomically(img, quality, path, std::vector<std::string>{comment});
}

void WriteJpegAtomically(const RgbImage& img, int quality, const std::string& path,
                         const std::vector<std::string>& comments) {
  if (img.Width() <= 0 || img.Height() <= 0 || img.Width() > 65500 || img.Height() > 65500) {
    throw JpegWriteError("sheet size out of JPEG's range");
  }
  // A COM marker's 16-bit length counts its own two bytes, leaving 65535 - 2 bytes of text.
  constexpr size_t kLongestComment = 65533;
  for (const std::string& comment : comments) {
    if (comment.size() > kLongestComment) throw JpegWriteError("the sheet's comment is too long");
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool encoded = Encode(img, quality, comments, &buffer, &size, message);
  // Taken over before the check so the buffer is freed on failure too.
  const std::unique_ptr<unsigned char, FreeDeleter> owned(buffer);
  if (!encoded) throw JpegWriteError(std::string("cannot encode the sheet: ") + message);
  const std::error_code error =
      ReplaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer), size));
  if (error) throw JpegWriteError("cannot write the sheet: " + error.message());
}

}  // namespace quenvik::sheet
