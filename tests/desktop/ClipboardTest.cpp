// The link notice's "copied": only a clipboard the desktop shares counts, and only when the
// text reads back. SDL's offscreen driver accepts and returns a text that no desktop ever sees;
// a virtual X server (Xvfb, when installed) has a real one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Clipboard.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define BUBBLE_LEAK_CHECKED 1
#else
#define BUBBLE_LEAK_CHECKED 0
#endif

namespace {

const std::string kAddress = "https://example.org/bubble?from=menu&x=1";

// SDL's X11 video opens a D-Bus connection that libdbus never frees (SDL 2.26 cannot shut it
// down): the leak check of the sanitizer builds looks away while the video starts.
constexpr bool kIgnoreItsLeaks = true;

// Starts SDL's video on `driver` for one case, as the program does, and stops it again.
class VideoOn {
public:
    explicit VideoOn(const char* driver, bool ignoreLeaks = false) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE); // over SDL_VIDEODRIVER
#if BUBBLE_LEAK_CHECKED
        if (ignoreLeaks) __lsan_disable();
#endif
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#if BUBBLE_LEAK_CHECKED
        if (ignoreLeaks) __lsan_enable();
#else
        (void)ignoreLeaks;
#endif
    }
    ~VideoOn() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

TEST(Clipboard, NothingCountsAsCopiedWithoutADesktopsClipboard) {
    EXPECT_FALSE(desktop::copyToDesktopClipboard(kAddress)) << "no video";
    VideoOn offscreen("offscreen");
    ASSERT_TRUE(offscreen.ok()) << SDL_GetError();
    // SDL takes the text and gives it back inside the process...
    ASSERT_EQ(SDL_SetClipboardText("earlier"), 0);
    char* back = SDL_GetClipboardText();
    EXPECT_STREQ(back, "earlier");
    SDL_free(back);
    // ...but no desktop has it.
    EXPECT_FALSE(desktop::copyToDesktopClipboard(kAddress));
}

// An Xvfb server on a display number it picks; stopped at the end.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its number and the line's end in two writes: read up to the end of
        // the line, or a pipe closed after the number alone makes the second write kill it.
        std::string number;
        char c = 0;
        while (pid_ > 0 && number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(Clipboard, AnXServersClipboardTakesTheAddress) {
    VirtualDisplay x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", x.display().c_str(), 1);
    VideoOn x11("x11", kIgnoreItsLeaks);
    ASSERT_TRUE(x11.ok()) << SDL_GetError();
    // The program copies with its window open.
    SDL_Window* window = SDL_CreateWindow("clipboard", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_TRUE(desktop::copyToDesktopClipboard(kAddress)) << x.display() << ": " << SDL_GetError();
    char* back = SDL_GetClipboardText();
    EXPECT_EQ(kAddress, back);
    SDL_free(back);
    SDL_DestroyWindow(window);
}



} // namespace
