#include "sheet_test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "base/unique_fd.h"
#include "support/temp_dir.h"

namespace quenvik::sheet::testing {
namespace {

int WaitWithLimit(pid_t pid, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return -1000 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct JpegErr {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};
extern "C" void JpegFail(j_common_ptr c) {
  std::longjmp(reinterpret_cast<JpegErr*>(c->err)->jump, 1);
}

bool DecodeInto(std::FILE* f, Picture& pic) {
  jpeg_decompress_struct cinfo;
  JpegErr err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = JpegFail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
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

bool IsBackground(const uint8_t* p) {
  return std::abs(p[0] - kBg[0]) < 24 && std::abs(p[1] - kBg[1]) < 24 &&
         std::abs(p[2] - kBg[2]) < 24;
}

// Runs of indexes where value >= threshold, at least min_len long.
std::vector<std::pair<int, int>> Runs(const std::vector<double>& v, double threshold, int min_len) {
  std::vector<std::pair<int, int>> out;
  int start = -1;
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

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, int err_fd) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::dup2(err_fd, 2);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

std::vector<std::string> RunResult::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

RunResult RunTool(const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, int seconds) {
  RunResult r;
  char path[] = "/tmp/quenvik-sheet-err-XXXXXX";
  UniqueFd err_fd(::mkstemp(path));
  ::unlink(path);
  const pid_t pid = Spawn(MTN_EXE, args, env, err_fd.Get());
  r.exit_code = WaitWithLimit(pid, seconds);
  ::lseek(err_fd.Get(), 0, SEEK_SET);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(err_fd.Get(), buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
  return r;
}

std::string FixtureDir() {
  const std::string dir = SHEET_FIXTURE_DIR;
  ::mkdir(dir.c_str(), 0755);
  return dir;
}

std::string CommandOutput(const std::string& shell_command) {
  std::string out;
  std::FILE* p = ::popen(shell_command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

bool HasEncoder(const std::string& encoder) {
  static std::string list;
  if (list.empty()) list = CommandOutput("ffmpeg -hide_banner -encoders 2>/dev/null");
  return list.find(" " + encoder + " ") != std::string::npos;
}

std::optional<std::string> MakeMovie(const std::string& name, const std::vector<std::string>& args,
                                     std::string* reason) {
  const std::string dir = FixtureDir();
  const std::string target = dir + "/" + name;
  // One maker at a time per movie; the others wait and then find it made.
  UniqueFd lock(::open((dir + "/.lock-" + name).c_str(), O_CREAT | O_RDWR, 0644));
  ::flock(lock.Get(), LOCK_EX);
  if (Exists(target)) return target;
  const std::string partial =
      dir + "/.part-" + name;  // same extension: ffmpeg picks the format by it
  std::vector<std::string> all = {"-nostdin", "-y", "-loglevel", "error"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(partial);
  std::vector<char*> argv;
  std::string program = "ffmpeg";
  argv.push_back(program.data());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  char err_path[] = "/tmp/quenvik-ffmpeg-err-XXXXXX";
  UniqueFd err_fd(::mkstemp(err_path));
  ::unlink(err_path);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(err_fd.Get(), 2);
    ::execvp("ffmpeg", argv.data());
    ::_exit(127);
  }
  const int code = WaitWithLimit(pid, 300);
  if (code != 0) {
    ::unlink(partial.c_str());
    if (reason) {
      ::lseek(err_fd.Get(), 0, SEEK_SET);
      char buf[2048] = {};
      const ssize_t n = ::read(err_fd.Get(), buf, sizeof buf - 1);
      *reason = "ffmpeg could not make " + name + ": " + std::string(buf, n > 0 ? n : 0);
    }
    return std::nullopt;
  }
  ::rename(partial.c_str(), target.c_str());
  return target;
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
  const double n = std::max(1, r.w * r.h);
  for (int c = 0; c < 3; ++c) out[c] = sum[c] / n;
}

}  // namespace quenvik::sheet::testing
