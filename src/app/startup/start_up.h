// The program's start-up: the application object, the main window (its creation loads
// the settings), then the hidden viewer, then the main window shown until it closes.
#pragma once

#include <functional>

namespace quenvik {

class TForm1;
class TFormViewer;

// Runs once both windows exist and the main window is shown, before the event loop.
using StartHook = std::function<void(TForm1& form, TFormViewer& viewer)>;

// Returns the event loop's exit code.
int RunQuenvik(int& argc, char** argv, const StartHook& hook = nullptr);

}  // namespace quenvik
