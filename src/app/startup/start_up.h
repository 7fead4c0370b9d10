// The program's start-up: the application object, the main window (its creation loads
// the settings), then the hidden viewer, then the main window shown until it closes.
#pragma once

#include <functional>

namespace quenvik {

class TForm1;
class TFormViewer;

// Runs once the main window is shown, before the event loop; `viewer` gives the viewer
// window (making it when it was not yet needed).
using StartHook = std::function<void(TForm1& form, const std::function<TFormViewer&()>& viewer)>;

// Returns the event loop's exit code.
int RunQuenvik(int& argc, char** argv, const StartHook& hook = nullptr);

}  // namespace quenvik
