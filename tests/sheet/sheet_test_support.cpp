/*
 * Runs a program with its stderr captured and reads a written JPEG sheet back as RGB pixels to
 * measure. RunProgram gives Spawn a temporary file as the child's error output, waits under a time
 * limit, then reads that file into RunResult.err. DecodeJpeg fills a Picture through libjpeg.
 * FindShots, MeanDifference and MeanColor then work on the Picture's packed three-byte pixels, and
 * FindShots uses IsBackground to tell shots from the plain background.
 */
#include "sheet_test_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "base/unique_fd.h"
#include "support/temp_dir.h"

namespace quenvik::sheet::testing {
namespace {

// The libjpeg error manager sits first, so the pointer libjpeg keeps to it can be cast back to the
// whole struct to reach the jump buffer.
struct JpegErr {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};
// On a libjpeg error, jumps back to the setjmp in DecodeInto instead of ending the process, and
// DecodeInto then reports failure.
extern "C" void JpegFail(j_common_ptr c) {
  std::longjmp(reinterpret_cast<JpegErr*>(c->err)->jump, 1);
}

bool DecodeInto(std::FILE* f, Picture& pic) {
  jpeg_decompress_struct cinfo;
  JpegErr err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = JpegFail;
  // A nonzero return means JpegFail jumped here from inside libjpeg, so the picture counts as
  // unreadable.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Asking for RGB output gives grey-scale and colour JPEGs alike three bytes per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  pic.width = static_cast<int>(cinfo.output_width);
  pic.height = static_cast<int>(cinfo.output_height);
  pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pic.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * pic.width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

constexpr int kBg[3] = {236, 236, 236};

// A pixel is background when each channel is within 23 of kBg. (250, 230, 240) differs by 14, 6
// and 4 and is background; (200, 236, 236) differs by 36 in red and is not.
bool IsBackground(const uint8_t* p) {
  return std::abs(p[0] - kBg[0]) < 24 && std::abs(p[1] - kBg[1]) < 24 &&
         std::abs(p[2] - kBg[2]) < 24;
}

// Runs of indexes where value >= threshold, at least min_len long.
std::vector<std::pair<int, int>> Runs(const std::vector<double>& v, double threshold, int min_len) {
  std::vector<std::pair<int, int>> out;
  int start = -1;
  // Going one past the end closes a run that reaches the last index. With v = {0, 0.1, 0.2, 0,
  // 0.3}, threshold 0.05 and min_len 2, the result is {(1, 2)}, and the one-long run at 4 is
  // dropped.
  for (int i = 0; i <= static_cast<int>(v.size()); ++i) {
    const bool on = i < static_cast<int>(v.size()) && v[i] >= threshold;
    if (on && start < 0) start = i;
    if (!on && start >= 0) {
      if (i - start >= min_len) out.push_back({start, i - start});
      start = -1;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> RunResult::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

RunResult RunTool(const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, int seconds) {
  return RunProgram(MTN_EXE, args, env, seconds);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, int seconds) {
  RunResult r;
  // Because the file is unlinked at once, it vanishes when the descriptor closes, while the
  // descriptor still takes the child's writes and serves the read below.
  char path[] = "/tmp/quenvik-sheet-err-XXXXXX";
  UniqueFd err_fd(::mkstemp(path));
  ::unlink(path);
  const pid_t pid = Spawn(program, args, env, err_fd.Get());
  r.exit_code = quenvik::test::WaitWithLimit(pid, seconds);
  ::lseek(err_fd.Get(), 0, SEEK_SET);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(err_fd.Get(), buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
  return r;
}

std::string MakeTempDir() { return quenvik::test::MakeTestTempDir(); }

void CopyFile(const std::string& from, const std::string& to) { WriteFile(to, ReadFile(from)); }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  return names;
}

std::optional<Picture> DecodeJpeg(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  Picture pic;
  const bool ok = DecodeInto(f, pic);
  std::fclose(f);
  if (!ok) return std::nullopt;
  return pic;
}

// Rows whose non-background share is 5% or more form bands when at least 8 such rows run together.
// Inside each band, columns that are non-background in at least half its rows become shots when at
// least 4 run together. So shots come out band by band, left to right.
std::vector<Rect> FindShots(const Picture& s) {
  std::vector<double> row_share(s.height, 0);
  for (int y = 0; y < s.height; ++y) {
    int n = 0;
    for (int x = 0; x < s.width; ++x) n += !IsBackground(s.At(x, y));
    row_share[y] = static_cast<double>(n) / s.width;
  }
  std::vector<Rect> shots;
  for (auto [y0, h] : Runs(row_share, 0.05, 8)) {
    std::vector<double> col_share(s.width, 0);
    for (int x = 0; x < s.width; ++x) {
      int n = 0;
      for (int y = y0; y < y0 + h; ++y) n += !IsBackground(s.At(x, y));
      col_share[x] = static_cast<double>(n) / h;
    }
    for (auto [x0, w] : Runs(col_share, 0.5, 4)) shots.push_back({x0, y0, w, h});
  }
  return shots;
}

// Only the overlap anchored at both top-left corners is compared. A 2x1 overlap whose six channel
// differences sum to 12 gives 12 / 6 = 2.
double MeanDifference(const Picture& p, const Rect& a, const Rect& b) {
  const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* pa = p.At(a.x + x, a.y + y);
      const uint8_t* pb = p.At(b.x + x, b.y + y);
      for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] - pb[c]);
    }
  }
  return w > 0 && h > 0 ? sum / (3.0 * w * h) : 0;
}

void MeanColor(const Picture& p, const Rect& r, double out[3]) {
  double sum[3] = {0, 0, 0};
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += p.At(x, y)[c];
  // n is at least 1, so an empty region gives zeros rather than a division by zero.
  const double n = std::max(1, r.w * r.h);
  for (int c = 0; c < 3; ++c) out[c] = sum[c] / n;
}

}  // namespace quenvik::sheet::testing
