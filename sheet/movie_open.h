// Opening a movie: refusing what is not one single movie file, and choosing the video
// stream a player would show.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/av_handles.h"
#include "sheet/counting_file.h"

namespace quenvik::sheet {

// The size of the regular file at path. Throws MovieError for a missing file, a folder, a
// special file or an empty one.
int64_t MovieFileSize(const std::string& path);

// A format context's only way to open files: the movie's own file is opened beforehand
// (CountingFile), so it refuses everything. Playlists, concat scripts and references to other
// files would otherwise read (or probe) whatever they name. Must outlive the context it is
// set on.
class SingleFileOpen {
 public:
  void SetOn(AVFormatContext* fmt);
  // A second file was asked for and refused.
  bool Refused() const { return refused_; }

 private:
  static int Open(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                  AVDictionary** options);

  bool refused_ = false;
};

// Opens the movie at path, read through `file` (which must outlive the context), and reads
// its streams' parameters, opening no other file through `single`. Throws MovieError with a reason
// fit for the user: a playlist or list of files, not a movie, a still picture, unreadable.
FormatPtr OpenMovie(const std::string& path, CountingFile& file, SingleFileOpen& single);

// The video stream a player would show: attached pictures and one-frame tracks are passed
// over (unless there is nothing else), decodable streams and those marked default are
// preferred, then FFmpeg's best, then the largest picture. -1 without any video stream.
int ChooseVideoStream(AVFormatContext* fmt);

// Back to the video stream's start (the file's beginning when that seek fails).
void RewindVideo(AVFormatContext* fmt, const AVStream* stream);

}  // namespace quenvik::sheet
