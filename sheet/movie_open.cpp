#include "sheet/movie_open.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "sheet/av_error.h"
#include "sheet/movie_error.h"

namespace quenvik::sheet {
namespace {

constexpr const char* kRefersToOthers =
    "refers to other files (a playlist or a list of files): only single movies are read";

bool IsStillPictureFormat(const AVInputFormat* f) {
  const std::string name = f->name ? f->name : "";
  return name == "image2" || name.ends_with("_pipe");
}

// Formats whose files name other files to read: their readers open those while opening
// (and some bypass the context's own way of opening files).
bool ListsOtherFiles(const AVInputFormat* f) {
  static const char* const kNames[] = {"concat", "hls", "dash", "imf", "tee"};
  const std::string name = f->name ? f->name : "";
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [&name](const char* n) { return name == n; });
}

// Newer FFmpeg takes a playlist for one only when its name says so (a playlist named like a
// movie is probed as that movie's format and fails as damaged): the text itself tells.
bool IsPlaylist(AVIOContext* pb) {
  constexpr std::string_view kHls = "#EXTM3U";
  char head[16] = {};
  if (avio_seek(pb, 0, SEEK_SET) < 0) return false;
  const int n = avio_read(pb, reinterpret_cast<unsigned char*>(head), sizeof head);
  std::string_view text(head, n > 0 ? static_cast<size_t>(n) : 0);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  return text.substr(0, kHls.size()) == kHls;
}

// The format of the file, found before any reader of it runs; nullptr when none fits (the
// open then says so). Leaves the file at its beginning.
const AVInputFormat* ProbeFormat(const std::string& path, AVIOContext* pb) {
  const AVInputFormat* format = nullptr;
  av_probe_input_buffer2(pb, &format, path.c_str(), nullptr, 0, 0);
  const bool playlist = IsPlaylist(pb);
  if (playlist || (format && ListsOtherFiles(format))) throw MovieError(kRefersToOthers);
  avio_seek(pb, 0, SEEK_SET);
  return format;
}

// A stream a player would show: not a cover picture, not a one-frame track.
bool IsMovieStream(const AVStream* s) {
  if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) return false;
  if (s->disposition & AV_DISPOSITION_ATTACHED_PIC) return false;
  if (s->nb_frames == 1) return false;
  if (s->duration == 0) return false;
  return true;
}

}  // namespace

int64_t MovieFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw MovieError(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw MovieError("is a folder, not a movie");
  if (!S_ISREG(st.st_mode)) throw MovieError("not a regular file");
  if (st.st_size == 0) throw MovieError("empty file");
  return st.st_size;
}

void SingleFileOpen::SetOn(AVFormatContext* fmt) {
  fmt->opaque = this;
  fmt->io_open = &SingleFileOpen::Open;
}

int SingleFileOpen::Open(AVFormatContext* s, AVIOContext** /*pb*/, const char* /*url*/,
                         int /*flags*/, AVDictionary** /*options*/) {
  // The movie's own file is open already: anything asked for here is another file.
  static_cast<SingleFileOpen*>(s->opaque)->refused_ = true;
  return AVERROR(EPERM);
}

FormatPtr OpenMovie(const std::string& path, CountingFile& file, SingleFileOpen& single) {
  // Probed before the context exists: a refusal here has nothing to free.
  const AVInputFormat* format = ProbeFormat(path, file.Context());
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) throw MovieError("out of memory");
  raw->interrupt_callback = file.Interrupt();
  raw->pb = file.Context();  // read through, and freed with, `file`
  single.SetOn(raw);
  Dictionary opts;
  opts.Set("protocol_whitelist", "file");
  int err = avformat_open_input(&raw, path.c_str(), format, opts.Address());
  // avformat_open_input frees the context on failure.
  if (err < 0 && single.Refused()) throw MovieError(kRefersToOthers);
  if (err == AVERROR_INVALIDDATA) throw MovieError("not a movie, or damaged (invalid data)");
  CheckAv(err, "cannot open");
  FormatPtr fmt(raw);
  err = avformat_find_stream_info(fmt.get(), nullptr);
  if (single.Refused()) throw MovieError(kRefersToOthers);
  CheckAv(err, "cannot read the movie");
  if (IsStillPictureFormat(fmt->iformat)) throw MovieError("not a movie (a still picture)");
  return fmt;
}

int ChooseVideoStream(AVFormatContext* fmt) {
  std::vector<int> candidates;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    if (IsMovieStream(fmt->streams[i])) candidates.push_back(static_cast<int>(i));
  }
  if (candidates.empty()) {
    // Nothing but one-frame tracks: still a picture to show, rather than no sheet at all.
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
      const AVStream* s = fmt->streams[i];
      if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
          !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
        candidates.push_back(static_cast<int>(i));
    }
  }
  if (candidates.empty()) return -1;
  // A stream this FFmpeg cannot decode gives no sheet: another one that decodes wins.
  std::vector<int> decodable;
  for (int i : candidates) {
    if (avcodec_find_decoder(fmt->streams[i]->codecpar->codec_id)) decodable.push_back(i);
  }
  if (!decodable.empty()) candidates = decodable;
  std::vector<int> defaults;
  for (int i : candidates) {
    if (fmt->streams[i]->disposition & AV_DISPOSITION_DEFAULT) defaults.push_back(i);
  }
  if (!defaults.empty()) candidates = defaults;
  const int best = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (std::find(candidates.begin(), candidates.end(), best) != candidates.end()) return best;
  return *std::max_element(candidates.begin(), candidates.end(), [fmt](int a, int b) {
    const AVCodecParameters* pa = fmt->streams[a]->codecpar;
    const AVCodecParameters* pb = fmt->streams[b]->codecpar;
    return int64_t{pa->width} * pa->height < int64_t{pb->width} * pb->height;
  });
}

void RewindVideo(AVFormatContext* fmt, const AVStream* stream) {
  if (av_seek_frame(fmt, stream->index,
                    stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0,
                    AVSEEK_FLAG_BACKWARD) < 0) {
    av_seek_frame(fmt, -1, 0, AVSEEK_FLAG_BYTE);
  }
}

}  // namespace quenvik::sheet
