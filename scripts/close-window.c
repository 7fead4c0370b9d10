/* Asks every mapped top-level window titled TITLE to close, as a window manager's close
 * button does (a WM_DELETE_WINDOW message), so the program runs its usual close.
 * Used by check-package.sh under Xvfb, where no window manager runs.
 * Build: cc -o close-window close-window.c -lX11     Usage: close-window TITLE */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: close-window TITLE\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "close-window: cannot open the display\n");
    return 1;
  }
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  int closed = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    char* name = NULL;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable || !XFetchName(display, children[i], &name) || !name) {
      continue;
    }
    if (strcmp(name, argv[1]) == 0) {
      XEvent event;
      memset(&event, 0, sizeof event);
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = (long)deleteWindow;
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, children[i], False, NoEventMask, &event);
      ++closed;
    }
    XFree(name);
  }
  if (children) XFree(children);
  XCloseDisplay(display);
  if (!closed) fprintf(stderr, "close-window: no window titled \"%s\"\n", argv[1]);
  return closed ? 0 : 1;
}
