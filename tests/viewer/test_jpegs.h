// JPEG fixtures made at test time, in a temporary folder of each test's own.
#pragma once

#include <QColor>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quenvik::test {

// Writes a baseline JPEG of w x h filled with `colour` (quality 100); with `noise`, a
// pattern that compresses badly, so the file has plenty of scan data.
void WriteJpeg(const std::string& path, int w, int h, QColor colour, bool noise = false);
void WriteGrayJpeg(const std::string& path, int w, int h, int grey);

// Puts JPEG comment segments holding `comments` right after the start of the file at `path`.
void AddComments(const std::string& path, const std::vector<std::string>& comments);

// Rewrites the frame header (SOF) of a JPEG held in `bytes` to claim w x h.
void SetFrameSize(std::string& bytes, int w, int h);
// Offset of the frame header's marker (0xFF 0xC0..0xC2), or npos.
std::size_t FindFrameHeader(const std::string& bytes);

}  // namespace quenvik::test
