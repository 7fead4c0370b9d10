// Writes the sheet as a JPEG file, all or nothing.
#pragma once

#include <stdexcept>
#include <string>

#include "image.h"

namespace quenvik::sheet {

class JpegWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Encodes img into a temporary file in the target's folder and renames it over `path`, so a
// reader never sees half a sheet and a failure leaves an existing file untouched.
// Throws JpegWriteError.
void WriteJpegAtomically(const RgbImage& img, int quality, const std::string& path);

}  // namespace quenvik::sheet
