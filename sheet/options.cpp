#include "sheet/options.h"

#include <string>

namespace quenvik::sheet {

std::string UsageText(const std::string& program) {
  return "Quenvik sheet tool: draws a thumbnail sheet (a grid of shots with a caption) of each\n"
         "movie and writes it as a JPEG file beside the movie.\n"
         "\n"
         "usage: " +
         program +
         " [options] MOVIE...\n"
         "  -c N     columns of shots, N >= 1 (3)\n"
         "  -r N     rows; 0: as many as the time step gives (0)\n"
         "  -s S     seconds between shots when rows is 0 (120)\n"
         "  -w W     sheet width in pixels; 0: columns x the movie's width (1024)\n"
         "  -h H     minimum shot height; lower shots mean fewer columns (100)\n"
         "  -g G     gap in pixels between shots and around the grid (0)\n"
         "  -j Q     JPEG quality, 1 to 100 (90)\n"
         "  -D L     edge detection, 0 (off) to 12: pass over frames with little detail (12)\n"
         "  -B S     seconds left out at the beginning (0)\n"
         "  -E S     seconds left out at the end (0)\n"
         "  -b F     blank skip: pass over frames with more than F of their pixels near one\n"
         "           colour; 1 skips only uniform frames, above 1 turns it off (0.8)\n"
         "  -f FILE  font file for all text (a sans font found by fontconfig)\n"
         "  -t       no time stamps on the shots\n"
         "  -i       no info text\n"
         "  -T TEXT  title line above everything\n"
         "  -P       do not pause at the end (the tool never pauses)\n"
         "  -n       normal priority (otherwise the tool runs at nice 10)\n"
         "  -o SUF   output suffix (_s.jpg)\n"
         "  -O DIR   write sheets into DIR instead of beside the movie\n"
         "  -Z       accurate: decode forward to each exact time point\n"
         "  -u       update: skip a movie whose sheet exists, is not older than the movie\n"
         "           and records the same picture options\n"
         "  -v       verbose log on stderr\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 every movie got its sheet (or, with -u, had one up to date), 1 some\n"
         "movie failed (one line each on stderr), 2 usage error.\n"
         "\n"
         "Each sheet records in a JPEG comment how it was made: the tool, its version and the\n"
         "options that shape the picture (identify -format %c SHEET shows it).\n";
}

}  // namespace quenvik::sheet
