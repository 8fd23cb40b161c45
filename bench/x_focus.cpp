// Moves the keyboard focus of the X display in $DISPLAY, for cpu.sh: "away" takes it from
// every window (the game sees its window left), "back" gives it to whatever window is under
// the pointer, after the pointer is put in the middle of the screen.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "away") != 0 && std::strcmp(argv[1], "back") != 0)) {
        std::fprintf(stderr, "usage: x_focus away|back\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_focus: no display\n");
        return 1;
    }
    if (std::strcmp(argv[1], "away") == 0) {
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
    } else {
        Window root = DefaultRootWindow(display);
        Screen* screen = DefaultScreenOfDisplay(display);
        XWarpPointer(display, None, root, 0, 0, 0, 0, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2);
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
