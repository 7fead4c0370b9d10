#include "support/test_movies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <map>
#include <stdexcept>

#include "base/unique_fd.h"
#include "support/child_process.h"

namespace quenvik::test {
namespace {

// testsrc2 moves (a timer, a sweeping line, boxes), so shots of different times differ.
std::vector<std::string> Picture(const std::string& size, double seconds,
                                 const std::string& extra = "") {
  return {"-f", "lavfi", "-i",
          "testsrc2=s=" + size + ":r=25:d=" + std::to_string(seconds) +
              (extra.empty() ? "" : "," + extra)};
}
std::vector<std::string> Sound(double seconds) {
  return {"-f", "lavfi", "-i", "sine=f=440:d=" + std::to_string(seconds)};
}
// H.264 in 4:2:0 with a keyframe every gop frames, then further output options.
std::vector<std::string> X264(int gop, std::initializer_list<std::string> extra = {}) {
  std::vector<std::string> out = {"-c:v", "libx264", "-preset", "veryfast", "-g"};
  out.push_back(std::to_string(gop));
  out.insert(out.end(), {"-pix_fmt", "yuv420p"});
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::map<std::string, MovieRecipe>& Recipes() {
  static const std::map<std::string, MovieRecipe> recipes = [] {
    std::map<std::string, MovieRecipe> m;
    auto add = [&](MovieRecipe r) { m[r.name] = r; };
    add({"mpeg1.mpg",
         {"mpeg1video", "mp2"},
         Join({Picture("320x240", 6),
               Sound(6),
               {"-c:v", "mpeg1video", "-g", "12", "-b:v", "800k", "-c:a", "mp2", "-shortest"}})});
    add({"mpeg2.mpeg",
         {"mpeg2video"},
         Join({Picture("320x240", 6), {"-c:v", "mpeg2video", "-g", "12", "-b:v", "800k"}})});
    add({"wmv.wmv",
         {"wmv2", "wmav2"},
         Join({Picture("320x240", 6),
               Sound(6),
               {"-c:v", "wmv2", "-g", "12", "-b:v", "800k", "-c:a", "wmav2", "-shortest"}})});
    add({"mpeg4.avi",
         {"mpeg4", "libmp3lame"},
         Join({Picture("320x240", 6),
               Sound(6),
               {"-c:v", "mpeg4", "-g", "12", "-q:v", "4", "-c:a", "libmp3lame", "-shortest"}})});
    add({"h264.mp4",
         {"libx264", "aac"},
         Join({Picture("320x240", 6), Sound(6), X264(12, {"-c:a", "aac", "-shortest"})})});
    add({"mpeg4-20s.avi",
         {"mpeg4"},
         Join({Picture("320x240", 20), {"-c:v", "mpeg4", "-g", "25"}})});
    add({"h264.mkv", {"libx264"}, Join({Picture("320x240", 6), X264(12)})});
    add({"vp9.webm",
         {"libvpx-vp9", "libopus"},
         Join({Picture("320x240", 6),
               Sound(6),
               {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-g", "12", "-b:v",
                "500k", "-c:a", "libopus", "-shortest"}})});
    add({"interlaced-4x3.mpeg",
         {"mpeg2video"},
         Join({Picture("640x480", 6, "interlace"),
               {"-r", "25", "-c:v", "mpeg2video", "-flags", "+ilme+ildct", "-top", "1", "-g", "12",
                "-b:v", "3M"}})});
    // A landscape source with a red band along its top edge, tagged to be turned 90 degrees.
    add({"rotated-src.mp4",
         {"libx264"},
         Join({Picture("320x180", 4, "drawbox=x=0:y=0:w=iw:h=ih/5:color=red:t=fill"), X264(12)})});
    add({"sar2.mp4", {"libx264"}, Join({Picture("320x240", 4, "setsar=2"), X264(12)})});
    add({"red-hevc10.mp4",
         {"libx265"},
         {"-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=3", "-c:v", "libx265", "-pix_fmt",
          "yuv420p10le", "-x265-params", "log-level=error", "-g", "12"}});
    add({"ts-at-600.ts",
         {"libx264"},
         Join({Picture("320x240", 6), X264(12, {"-output_ts_offset", "600", "-f", "mpegts"})})});
    add({"short.mkv", {"libx264"}, Join({Picture("320x240", 2), X264(12)})});
    add({"twelve.mkv", {"libx264"}, Join({Picture("320x240", 12), X264(12)})});
    // One keyframe for the whole movie, as screen recordings have: every shot but the
    // first must be decoded up to its time.
    add({"one-keyframe.mkv",
         {"libx264"},
         Join({Picture("320x240", 8), X264(1000, {"-keyint_min", "1000", "-sc_threshold", "0"})})});
    // Two black seconds, then pictures: a first shot at 0:00 has to be passed over.
    add({"black-start.mkv",
         {"libx264"},
         Join({Picture("320x240", 12,
                       "drawbox=enable='lt(t,2)':x=0:y=0:w=iw:h=ih:color=black:t=fill"),
               X264(12)})});
    // Keyframes two seconds apart in files that seek by searching timestamps.
    add({"gop50.mpg",
         {"mpeg2video", "mp2"},
         Join({Picture("320x240", 8),
               Sound(8),
               {"-c:v", "mpeg2video", "-g", "50", "-b:v", "800k", "-c:a", "mp2", "-shortest"}})});
    add({"gop50.ts", {"libx264"}, Join({Picture("320x240", 8), X264(50, {"-f", "mpegts"})})});
    // Big enough that a stretch of noise in its middle swallows whole groups of pictures.
    add({"gop50.wmv",
         {"wmv2", "wmav2"},
         Join({Picture("640x360", 20),
               Sound(20),
               {"-c:v", "wmv2", "-g", "50", "-b:v", "1M", "-c:a", "wmav2", "-shortest"}})});
    // 8-bit palette pictures, as old AVI files hold them.
    add({"pal8.avi",
         {"rawvideo"},
         {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=10:d=3", "-c:v", "rawvideo", "-pix_fmt",
          "pal8"}});
    // Muxed as for a live stream: the file states no length at all.
    add({"no-length.mkv", {"libx264"}, Join({Picture("320x240", 6), X264(12, {"-live", "1"})})});
    // Sound running on long after the pictures end: the file's length is the sound's. Big
    // pictures and plain samples put megabytes before and after the pictures' end.
    add({"long-audio.mkv",
         {"mpeg4", "pcm_s16le"},
         Join({Picture("320x240", 6),
               Sound(12),
               {"-c:v", "mpeg4", "-q:v", "1", "-g", "12", "-c:a", "pcm_s16le", "-ar", "48000",
                "-ac", "2"}})});
    add({"long-audio.wmv",
         {"wmv2", "wmav2"},
         Join({Picture("320x240", 6),
               Sound(12),
               {"-c:v", "wmv2", "-g", "12", "-b:v", "800k", "-c:a", "wmav2"}})});
    // A bare H.264 stream: no timestamps, no index, no length.
    add({"raw.h264", {"libx264"}, Join({Picture("320x240", 4), X264(12, {"-f", "h264"})})});
    add({"tone.m4a", {"aac"}, Join({Sound(3), {"-c:a", "aac"}})});
    add({"still.png", {"png"}, {"-f", "lavfi", "-i", "testsrc2=s=320x240", "-frames:v", "1"}});
    return m;
  }();
  return recipes;
}

// The rotation ffprobe reads from the first video stream's display matrix; "" without one.
std::string ProbedRotation(const std::string& movie) {
  std::string quoted = "'";
  for (char c : movie) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  const std::string out = CommandOutput("ffprobe -v error -select_streams v:0 -show_streams " +
                                        quoted + " 2>/dev/null");
  const size_t at = out.find("\nrotation=");
  if (at == std::string::npos) return "";
  const size_t from = at + 10;
  return out.substr(from, out.find('\n', from) - from);
}

}  // namespace

std::string FixtureDir() {
  const std::string dir = TEST_MOVIE_DIR;
  ::mkdir(dir.c_str(), 0755);
  return dir;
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
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return target;
  const std::string partial =
      dir + "/.part-" + name;  // same extension: ffmpeg picks the format by it
  std::vector<std::string> all = {"-nostdin", "-y", "-loglevel", "error"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(partial);
  char err_path[] = "/tmp/quenvik-ffmpeg-err-XXXXXX";
  UniqueFd err_fd(::mkstemp(err_path));
  ::unlink(err_path);
  const int code = WaitWithLimit(Spawn("ffmpeg", all, {}, err_fd.Get()), 300);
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

std::optional<std::string> MakeMovie(const MovieRecipe& recipe, std::string* reason) {
  for (const auto& e : recipe.encoders) {
    if (!HasEncoder(e)) {
      if (reason) *reason = "ffmpeg here has no " + e + " encoder";
      return std::nullopt;
    }
  }
  return MakeMovie(recipe.name, recipe.args, reason);
}

const MovieRecipe& Recipe(const std::string& name) {
  auto it = Recipes().find(name);
  if (it == Recipes().end()) throw std::logic_error("no test movie " + name);
  return it->second;
}

std::optional<std::string> TestMovie(const std::string& name, std::string* reason) {
  if (name == "rotated.mp4") {
    // The same pictures with a display matrix, as a phone writes for a clip shot upright.
    // FFmpeg 6 and later set it with -display_rotation (and their MP4 muxer silently drops
    // the old rotate tag); older ones only know the tag. Whichever worked must have left
    // the matrix, or the test would pass or fail for the wrong reason.
    const auto src = TestMovie("rotated-src.mp4", reason);
    if (!src) return std::nullopt;
    auto made = MakeMovie(name, {"-display_rotation", "90", "-i", *src, "-c", "copy"});
    if (!made) {
      made = MakeMovie(name, {"-i", *src, "-c", "copy", "-metadata:s:v:0", "rotate=90"}, reason);
    }
    if (!made) return std::nullopt;
    const std::string rotation = ProbedRotation(*made);
    if (rotation != "90") {
      ::unlink(made->c_str());  // made again on the next run, perhaps by a newer ffmpeg
      if (reason) {
        *reason = "the installed ffmpeg wrote no 90-degree display matrix into " + name +
                  " (ffprobe rotation: \"" + rotation + "\")";
      }
      return std::nullopt;
    }
    return made;
  }
  return MakeMovie(Recipe(name), reason);
}

}  // namespace quenvik::test
