// Hidden switches for the screenshot script and the start-up benchmark. They act only
// when their environment variable is set, and never in ordinary use.
//   QUENVIK_QUIT_WHEN_SHOWN=1      quit as soon as the main window is shown
//   QUENVIK_PRINT_LIST=1           once the command line's files are added, print the
//                                  list's paths, one a line, to stdout and quit
//   QUENVIK_SCREENSHOTS=DIR        with QUENVIK_SCREENSHOT_MOVIE=FILE: drop FILE on the
//                                  list, Generate, select it, save each page and the
//                                  viewer as PNG files into DIR, then quit; with
//                                  QUENVIK_SCREENSHOT_STATES=FOLDER also the list after
//                                  a run of FOLDER/run with FOLDER/later added after it
//                                  (made, failed and present rows), light and dark
#pragma once

#include <functional>

namespace quenvik {

class TForm1;
class TFormViewer;

// Arranges what the set switches ask for, to run once the event loop starts.
void ArmDevHooks(TForm1& form, const std::function<TFormViewer&()>& viewer);

}  // namespace quenvik
