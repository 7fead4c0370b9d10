/*
 * Decides whether the tool's -u would skip a movie. SheetIsUpToDate compares modification times
 * and the stored record, MoviesToMake applies it to every movie using the sheet path from
 * SheetPathFor, and SheetsUpToDateForArguments parses a whole argument list first.
 */
#include "base/sheet_up_to_date.h"

#include <sys/stat.h>

#include <ctime>
#include <optional>

#include "base/jpeg_comment.h"
#include "base/sheet_path.h"
#include "base/sheet_record.h"

namespace quenvik::sheet {
namespace {

bool Older(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

bool SheetIsUpToDate(const std::string& movie, const std::string& sheet,
                     const std::string& record) {
  struct stat m {
  }, s{};
  if (::stat(movie.c_str(), &m) != 0 || ::stat(sheet.c_str(), &s) != 0) return false;
  // Equal modification times count as up to date; a sheet path that names a folder or another
  // non-regular file does not.
  if (!S_ISREG(s.st_mode) || Older(s.st_mtim, m.st_mtim)) return false;
  const std::optional<std::string> found = ReadJpegComment(sheet, kRecordPrefix);
  return found && *found == record;
}

std::vector<std::string> MoviesToMake(const Options& options,
                                      std::vector<std::string>* up_to_date) {
  // The record depends on the options alone, so it is built once for all movies.
  const std::string record = SheetRecord(options);
  std::vector<std::string> to_make;
  for (const std::string& movie : options.movies) {
    const std::string sheet = SheetPathFor(movie, options.suffix, options.output_dir);
    if (SheetIsUpToDate(movie, sheet, record)) {
      if (up_to_date) up_to_date->push_back(movie);
    } else {
      to_make.push_back(movie);
    }
  }
  return to_make;
}

bool SheetsUpToDateForArguments(const std::vector<std::string>& args) {
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError&) {
    return false;
  }
  // A help or version run makes no sheet, so it never counts as up to date.
  if (options.show_help || options.show_version || options.movies.empty()) return false;
  return MoviesToMake(options).empty();
}

}  // namespace quenvik::sheet
