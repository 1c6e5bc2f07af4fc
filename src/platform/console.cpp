/*
 * Answers console programs' questions through direct system calls, keeping no state between calls;
 * closing standard output comes last, after all printing.
 */
#include "platform/console.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace platform {

std::string RunningProgramPath() {
#if defined(__linux__)
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : path.string();
#else
    return "";  // each other system needs its own call here
#endif
}

bool StandardErrorIsTerminal() {
#if __has_include(<unistd.h>)
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

std::error_code CloseStandardOutput() {
    errno = 0;
    // The stream's error flag also catches a write that failed earlier, even when nothing is left
    // to flush.
    const bool flushed =
        static_cast<bool>(std::cout.flush()) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    // Saved here because the close below, made even after a failed flush, may overwrite errno.
    const int flushError = errno;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    if (flushed && closed) return {};
    // An earlier failed write may leave both errno values 0; EIO then keeps the loss from reading
    // as success.
    const int error = !flushed && flushError ? flushError : errno;
    return {error ? error : EIO, std::generic_category()};
}

}  // namespace platform
