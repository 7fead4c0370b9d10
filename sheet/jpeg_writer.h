// Writes the sheet as a JPEG file, all or nothing.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/image.h"

namespace quenvik::sheet {

class JpegWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Encodes img in memory and puts it at `path` through ReplaceFileAtomically, so a reader
// never sees half a sheet and a failure leaves an existing file untouched.
// A non-empty `comment` (at most 65,533 bytes) is kept in the file as a JPEG comment, ahead
// of the picture data. Throws JpegWriteError.
void WriteJpegAtomically(const RgbImage& img, int quality, const std::string& path,
                         const std::string& comment = "");
// The same with several comments, each at most 65,533 bytes, kept in this order.
void WriteJpegAtomically(const RgbImage& img, int quality, const std::string& path,
                         const std::vector<std::string>& comments);

}  // namespace quenvik::sheet
