// Moves the keyboard focus of the X display in $DISPLAY, for cpu.sh: "away" takes it from
// every window (the game sees its window left), "back" gives it to the top-level window under
// the pointer, after the pointer is put in the middle of the screen. Focus on the pointer's
// root instead would itself take the focus from a window that holds it.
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
        XSync(display, False);
        Window rootReturn = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        if (child == None) {
            std::fprintf(stderr, "x_focus: no window under the pointer\n");
            XCloseDisplay(display);
            return 1;
        }
        XSetInputFocus(display, child, RevertToParent, CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
