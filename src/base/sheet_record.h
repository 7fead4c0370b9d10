// A sheet's record of how it was made: one line of text that the sheet tool keeps in the
// JPEG's comment, naming the tool, its version and every option that shapes the picture in
// one canonical form, e.g.
//   quenvik-sheet 0.1.0; -c3 -r4 -s120 -w1024 -h32 -g0 -j80 -D12 -B0 -E0 -b0.8
// Options that leave the picture as it is (-v -n -P -o -O -u) are left out and defaults are
// written out, so two command lines that draw the same sheet give the same record, byte for
// byte, whichever program builds it.
#pragma once

#include <string>
#include <string_view>

#include "base/sheet_options.h"

namespace quenvik::sheet {

// Every record begins with this: the tool's name (the same under both of its names) and a
// blank.
inline constexpr std::string_view kRecordPrefix = "quenvik-sheet ";

// The record of sheets made with `options`. Numbers are written in their shortest form with a
// decimal point (-b0,80 and -b0.8 agree). A named font is written as its path, size in bytes
// and modification time, so a changed font file counts as other options; texts are quoted
// with \" \\ and \xHH for control bytes. An empty title is left out, as the tool draws none.
std::string SheetRecord(const Options& options);

}  // namespace quenvik::sheet
