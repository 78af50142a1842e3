// SPDX-License-Identifier: MIT
// The time from starting a window program to its first frame on screen whose pixels
// are not one flat colour, on the X display named by DISPLAY: Wexo against the least
// Qt window (minimal_window). The root window is painted one flat colour first, so
// that a window not yet drawn shows as flat whatever it lets through. The screen is
// looked at only when the X server reports drawing (its DAMAGE extension), so that
// looking does not slow down the program looked at. The processor time that the
// program's main thread used up to that frame is reported beside it.
//
// Usage: first_paint_benchmarks --wexo=PATH --minimal=PATH [--smoke] [benchmark flags]
// --smoke starts each program once and counts one start. The exit code is 1 when a
// program showed no picture.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;
bool failed = false;
constexpr auto kPatience = std::chrono::seconds(30);

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

class TDisplay {
public:
    TDisplay() : display_(XOpenDisplay(nullptr)) {
        if (display_ != nullptr) {
            // Windows come and go while they are looked at.
            XSetErrorHandler(IgnoreError);
            pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
            const Window root = DefaultRootWindow(display_);
            XSetWindowBackground(display_, root, BlackPixel(display_, DefaultScreen(display_)));
            XClearWindow(display_, root);
            int error = 0;
            if (XDamageQueryExtension(display_, &damageEvent_, &error)) {
                damage_ = XDamageCreate(display_, root, XDamageReportNonEmpty);
            }
            XSync(display_, False);
        }
    }
    ~TDisplay() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    bool Open() const { return display_ != nullptr && damage_ != 0; }

    // True when something was drawn on the screen since the last call; waits for it
    // at most `patience`.
    bool Drawn(std::chrono::milliseconds patience) {
        bool drawn = false;
        for (int round = 0; round < 2 && !drawn; ++round) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                drawn = drawn || event.type == damageEvent_ + XDamageNotify;
            }
            if (!drawn && round == 0) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                ::poll(&connection, 1, static_cast<int>(patience.count()));
            }
        }
        if (drawn) {
            XDamageSubtract(display_, damage_, None, None);
        }
        return drawn;
    }

    // A window of the process that is on screen and shows more than one colour.
    bool ShowsAPicture(pid_t process) { return Search(DefaultRootWindow(display_), process, 0); }

private:
    bool Search(Window window, pid_t process, int depth) {
        if (Owner(window) == process && Viewable(window) && NotFlat(window)) {
            return true;
        }
        // Top-level windows, and the clients inside the window manager's frames.
        if (depth == 2) {
            return false;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) {
            return false;
        }
        bool found = false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = Search(children[i], process, depth + 1);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    std::optional<pid_t> Owner(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) != Success ||
            data == nullptr) {
            return std::nullopt;
        }
        std::optional<pid_t> owner;
        if (format == 32 && items == 1) {
            owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
        return owner;
    }

    bool Viewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) != 0 &&
               attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1;
    }

    bool NotFlat(Window window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) == 0) {
            return false;
        }
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        // Every row against the first pixel, byte for byte.
        const int pixelBytes = image->bits_per_pixel / 8;
        const int rowBytes = image->width * pixelBytes;
        bool flat = pixelBytes > 0;
        for (int y = 0; y < image->height && flat; ++y) {
            const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
            for (int x = 0; x < rowBytes && flat; x += pixelBytes) {
                flat = std::memcmp(row + x, image->data, static_cast<std::size_t>(pixelBytes)) == 0;
            }
        }
        XDestroyImage(image);
        return !flat;
    }

    Display* display_;
    Atom pidAtom_ = 0;
    int damageEvent_ = 0;
    Damage damage_ = 0;
};

pid_t Start(const std::string& program) {
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()), nullptr};
    pid_t process = 0;
    if (::posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments.data(), environ) !=
        0) {
        return -1;
    }
    return process;
}

bool Ended(pid_t process) {
    int status = 0;
    return ::waitpid(process, &status, WNOHANG) == process;
}

// Asks the program to end as the desktop would at log-off, and makes sure it does.
void Stop(pid_t process) {
    ::kill(process, SIGTERM);
    const auto deadline = TClock::now() + std::chrono::seconds(10);
    while (!Ended(process)) {
        if (TClock::now() > deadline) {
            ::kill(process, SIGKILL);
            ::waitpid(process, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The processor time that the program's main thread has used so far, in seconds:
// far steadier than the wall-clock time on a busy machine.
double MainThreadSeconds(pid_t process) {
    std::ifstream schedule("/proc/" + std::to_string(process) + "/schedstat");
    double nanoseconds = 0;
    schedule >> nanoseconds;
    return nanoseconds * 1e-9;
}

struct TFirstPicture {
    double seconds;
    double mainThreadSeconds;
};

// From the start of the program to its first picture, or nothing.
std::optional<TFirstPicture> TimeToFirstPicture(TDisplay& display, const std::string& program) {
    const auto start = TClock::now();
    const pid_t process = Start(program);
    if (process < 0) {
        return std::nullopt;
    }
    std::optional<TFirstPicture> picture;
    while (TClock::now() - start < kPatience) {
        if (display.Drawn(std::chrono::milliseconds(20))) {
            if (display.ShowsAPicture(process)) {
                const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
                picture = TFirstPicture{seconds, MainThreadSeconds(process)};
                break;
            }
        } else if (Ended(process)) {
            return std::nullopt;
        }
    }
    Stop(process);
    return picture;
}

void Fail(benchmark::State& state, const std::string& why) {
    failed = true;
    state.SkipWithError(why.c_str());
}

void FirstPaint(benchmark::State& state, const std::string& program) {
    TDisplay display;
    if (!display.Open()) {
        Fail(state, "no X display with the DAMAGE extension: set DISPLAY");
        return;
    }
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        Fail(state, "cannot run '" + program + "'");
        return;
    }
    // One start that is not counted, so that every counted one finds the files cached.
    TimeToFirstPicture(display, program);
    double mainThreadSeconds = 0;
    for (auto _ : state) {
        const std::optional<TFirstPicture> picture = TimeToFirstPicture(display, program);
        if (!picture) {
            Fail(state, "no picture from '" + program + "'");
            return;
        }
        state.SetIterationTime(picture->seconds);
        mainThreadSeconds += picture->mainThreadSeconds;
    }
    state.counters["main_thread_cpu_ms"] =
        benchmark::Counter(mainThreadSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// The value after `option` when it is given; removes it from the arguments.
std::optional<std::string> TakeOption(int& argc, char** argv, const std::string& option) {
    std::optional<std::string> value;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option.c_str(), option.size()) == 0) {
            value = argv[i] + option.size();
            std::memmove(argv + i, argv + i + 1,
                         sizeof(char*) * static_cast<std::size_t>(argc - i));
            --argc;
            --i;
        }
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    const std::string wexo = TakeOption(argc, argv, "--wexo=").value_or("");
    const std::string minimal = TakeOption(argc, argv, "--minimal=").value_or("");
    const bool smoke = TakeOption(argc, argv, "--smoke").has_value();
    for (const auto& [name, program] :
         {std::pair{"FirstPaint/minimal", minimal}, std::pair{"FirstPaint/Wexo", wexo}}) {
        benchmark::RegisterBenchmark(
            name, [program = program](benchmark::State& state) { FirstPaint(state, program); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(smoke ? 1 : 21)
            ->ReportAggregatesOnly(!smoke);
    }
    // The two programs' starts take turns, so that a change in the machine's load
    // falls on both alike.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving.data());
    arguments.push_back(nullptr);
    argc = static_cast<int>(arguments.size()) - 1;
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
