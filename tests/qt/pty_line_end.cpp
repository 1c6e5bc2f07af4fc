/*
 * Plays the far end of a serial line with a pseudo-terminal: one function opens the master and
 * names the device for the port under test, the other polls the master for what that port wrote.
 */
#include "pty_line_end.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// The caller owns the returned descriptor and closes it.
int OpenPtyMaster(std::string& device) {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(fd);
    ::unlockpt(fd);
    // Copied at once, as ptsname may reuse its buffer on the next call.
    device = ::ptsname(fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Raw mode turns off echo and line end translation, so bytes pass unchanged.
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    return fd;
}

// Sleeps 5 ms after each empty read, at most 200 times. May return fewer bytes than count, or
// more, as a read takes up to 256.
std::vector<std::uint8_t> ReadFromMaster(int master, std::size_t count) {
    std::vector<std::uint8_t> got;
    for (int tries = 0; tries < 200 && got.size() < count; ++tries) {
        std::uint8_t b[256];
        const ssize_t n = ::read(master, b, sizeof b);
        if (n > 0)
            got.insert(got.end(), b, b + n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}
