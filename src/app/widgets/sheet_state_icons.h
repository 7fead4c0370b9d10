// The small icons the file list shows before a movie's name for the state of its sheet:
// from the desktop's icon theme, or drawn here where the theme has none. Each state has
// its own shape, so the rows read without colour too.
#pragma once

#include <QIcon>

#include "files/file_list_model.h"

namespace quenvik {

QIcon SheetStateIcon(SheetState state);

// The icon drawn here for `state` (what the theme's icon falls back to).
QIcon BuiltInSheetStateIcon(SheetState state);

// Gives every state its icon.
void SetSheetStateIcons(FileListModel& model);

}  // namespace quenvik
