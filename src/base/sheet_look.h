// The look of a sheet as the "Settings" page sets it: what the settings file keeps and
// the sheet tool's argument list is built from, held once for both.
#pragma once

#include <string>

namespace quenvik {

// Slider positions (not the tool's option values), switches, title and font, each with
// the value it has when the settings file holds none.
struct SheetLook {
  int Columns = 3;
  int Rows = 4;
  int Step = 8;
  int Width = 8;
  int Gap = 0;
  int Quality = 8;
  int Edge = 12;
  int BeginningOffset = 0;
  int EndingOffset = 0;
  int Blank = 8;
  bool Timestamp = true;
  bool InfoText = true;
  bool AddTitle = false;
  std::string Title;
  bool UseFont = false;
  std::string Font = "Tahoma (TrueType)";  // display name; empty when none is selected
  bool SkipExisting = false;               // -u: the tool passes over up-to-date sheets

  bool operator==(const SheetLook&) const = default;
};

}  // namespace quenvik
