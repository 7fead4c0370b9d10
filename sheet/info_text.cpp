/*
 * Builds the text shown with a sheet: clock strings for time stamps and the lines naming the file,
 * its size, duration, bit rate, picture and audio. Helpers format byte counts in binary units with
 * thousands separators, and frame rates with or without decimals.
 */
#include "sheet/info_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quenvik::sheet {
namespace {

std::string Grouped(long long n) {
  std::string digits = std::to_string(n);
  std::string out;
  const int len = static_cast<int>(digits.size());
  for (int i = 0; i < len; ++i) {
    out += digits[i];
    // A comma follows each digit that has a multiple of three digits after it, so 1234567 gives
    // 1,234,567.
    if ((len - i - 1) % 3 == 0 && i != len - 1) out += ',';
  }
  return out;
}

std::string HumanSize(long long bytes) {
  const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  double v = static_cast<double>(bytes);
  int u = 0;
  // Divides by 1024 until below 1024 or at TiB: 1536 bytes gives 1.5 KiB.
  while (v >= 1024 && u < 4) {
    v /= 1024;
    ++u;
  }
  char buf[64];
  // Below 1024 bytes only the plain count is shown, with no unit conversion.
  if (u == 0) {
    std::snprintf(buf, sizeof buf, "%lld bytes", bytes);
  } else {
    std::snprintf(buf, sizeof buf, "%.1f %s (%s bytes)", v, units[u], Grouped(bytes).c_str());
  }
  return buf;
}

std::string Fps(double fps) {
  char buf[32];
  // Rates within 0.005 of a whole number print without decimals: 25.0 gives "25 fps", 29.97 gives
  // "29.970 fps".
  if (std::fabs(fps - std::round(fps)) < 0.005) {
    std::snprintf(buf, sizeof buf, "%.0f fps", fps);
  } else {
    std::snprintf(buf, sizeof buf, "%.3f fps", fps);
  }
  return buf;
}

}  // namespace

std::string FormatClock(double seconds, bool tenths) {
  // Clamped before the conversion: damaged files give any value (a cast out of range is
  // undefined). 10^12 s is far beyond any movie. A frame's time minus the start comes out
  // a hair below a whole tenth as often as on it.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const double clamped = std::min(seconds, 1e12);
  // Both modes work in tenths of seconds. With tenths, 12.34 s gives floor(123.9) = 123, shown as
  // 0:00:12.3; without, the 1e-6 lets a time a hair below a whole second count as that second.
  const long long ds = tenths ? static_cast<long long>(std::floor(clamped * 10 + 0.5))
                              : static_cast<long long>(std::floor(clamped + 1e-6)) * 10;
  const long long s = ds / 10;
  char buf[48];
  if (tenths) {
    // Hours are not capped: 3725 s shows as 1:02:05.
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld.%lld", s / 3600, s / 60 % 60, s % 60,
                  ds % 10);
  } else {
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  }
  return buf;
}

std::vector<std::string> InfoLines(const std::string& movie_path, const MovieInfo& info,
                                   int display_width, int display_height) {
  std::vector<std::string> lines;
  // Only the part after the last slash is shown; a path without one is shown whole.
  const size_t slash = movie_path.rfind('/');
  lines.push_back("File: " +
                  (slash == std::string::npos ? movie_path : movie_path.substr(slash + 1)));

  std::string size =
      "Size: " + HumanSize(info.file_size) + ", duration: " + FormatClock(info.Length());
  // Bits per second become kb/s: 4500000 gives "4,500 kb/s".
  if (info.bit_rate > 0) size += ", bit rate: " + Grouped(info.bit_rate / 1000) + " kb/s";
  lines.push_back(size);

  std::string video = "Video: " + info.video_codec + ", " + std::to_string(info.width) + "x" +
                      std::to_string(info.height);
  // The shown size is added only when it differs from the coded size.
  if (display_width != info.width || display_height != info.height) {
    video +=
        " (shown " + std::to_string(display_width) + "x" + std::to_string(display_height) + ")";
  }
  if (!info.hdr.empty()) video += ", " + info.hdr;
  if (info.fps > 0) video += ", " + Fps(info.fps);
  lines.push_back(video);

  // An empty audio codec name gives the line "Audio: none".
  if (info.audio_codec.empty()) {
    lines.push_back("Audio: none");
  } else {
    std::string audio = "Audio: " + info.audio_codec;
    if (info.audio_rate > 0) audio += ", " + std::to_string(info.audio_rate) + " Hz";
    if (info.audio_channels > 0) {
      audio += ", " + std::to_string(info.audio_channels) +
               (info.audio_channels == 1 ? " channel" : " channels");
    }
    lines.push_back(audio);
  }
  return lines;
}

}  // namespace quenvik::sheet
