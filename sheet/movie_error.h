// The errors that cost a movie its sheet.
#pragma once

#include <stdexcept>
#include <string>

namespace quenvik::sheet {

// Why a movie gets no sheet; what() is the reason printed after the path.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pictures stop well before the movie's stated end: found_end (stream time, seconds)
// is where they stop.
class MovieCutOff : public MovieError {
 public:
  MovieCutOff(const std::string& what, double found_end) : MovieError(what), end_(found_end) {}
  double FoundEnd() const { return end_; }

 private:
  double end_;
};

}  // namespace quenvik::sheet
