// Times a program's start-up on the X server: from just before its exec to the moment the
// server maps its window with the given title, and to the first drawing into that window
// (its first Damage event, the first paint), read from the server's own events rather
// than by polling. Prints both in milliseconds, "MAP PAINT", then ends the program.
//
// Usage: tessaran_startup_watch TITLE PROGRAM [ARGS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A window may be gone before its events are asked for; that is no error here.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

std::string property(Display *display, Window window, Atom name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (format == 8)
            text.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return text;
}

bool isTitled(Display *display, Window window, const std::string &title)
{
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    return property(display, window, netName) == title ||
           property(display, window, XA_WM_NAME) == title;
}

bool isMapped(Display *display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    // A busy server may turn a connection away for a moment.
    Display *display = XOpenDisplay(nullptr);
    for (int attempt = 0; !display && attempt < 50; ++attempt) {
        usleep(20000);
        display = XOpenDisplay(nullptr);
    }
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double mapped = -1;
    double painted = -1;
    std::set<Window> damaged; // windows that were drawn into before their title was known
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (mapped < 0 || painted < 0) {
        if (!XPending(display)) {
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "%s ended before its window was mapped and painted\n",
                             argv[2]);
                return 1;
            }
            if (nowMs() - start > 30000) {
                std::fprintf(stderr, "no window titled %s was mapped and painted within 30 s\n",
                             title.c_str());
                kill(child, SIGKILL);
                return 1;
            }
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double at = nowMs();
        if (event.type == damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            if (painted < 0 && isTitled(display, damage.drawable, title))
                painted = at;
            else
                damaged.insert(damage.drawable);
            continue;
        }
        Window window = None;
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent != root)
                break;
            // The window's own map comes to it, not to the root, once a window manager has
            // taken it into a frame. Non-empty reporting sends one event, at the first
            // drawing, as long as the damage is never cleared.
            window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
            XDamageCreate(display, window, XDamageReportNonEmpty);
            if (mapped < 0 && isMapped(display, window) && isTitled(display, window, title))
                mapped = nowMs();
            break;
        case MapNotify:
            if (mapped < 0 && isTitled(display, event.xmap.window, title))
                mapped = at;
            break;
        case PropertyNotify:
            // The title may come after the map or after the first drawing.
            window = event.xproperty.window;
            if (!isTitled(display, window, title))
                break;
            if (mapped < 0 && isMapped(display, window))
                mapped = at;
            if (painted < 0 && damaged.count(window))
                painted = at;
            break;
        default:
            break;
        }
    }
    std::printf("%.2f %.2f\n", mapped - start, painted - start);
    std::fflush(stdout);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
