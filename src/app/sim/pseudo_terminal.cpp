/*
 * Sets up a pseudo-terminal pair, holds both ends open and counts the bytes waiting at each. open
 * has to succeed before makeLink, which points the link at the device name open recorded. Each
 * failing step stores its reason and returns false, and the destructor releases whatever had been
 * acquired by then.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

PseudoTerminal::~PseudoTerminal() {
    if (!link_.empty()) ::unlink(link_.c_str());
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

// Has to be called straight after the failing call, while errno still belongs to it.
bool PseudoTerminal::fail(const std::string& what) {
    error_ = what + ": " + std::strerror(errno);
    return false;
}

bool PseudoTerminal::open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail("posix_openpt");
    if (::grantpt(master_) != 0) return fail("grantpt");
    if (::unlockpt(master_) != 0) return fail("unlockpt");
    const char* name = ::ptsname(master_);
    if (!name) return fail("ptsname");
    device_ = name;
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) return fail(device_);
    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0) return fail("tcgetattr");
    ::cfmakeraw(&raw);
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0) return fail("tcsetattr");
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return fail("fcntl");
    return true;
}

bool PseudoTerminal::makeLink(const std::string& link) {
    struct stat st {};
    // lstat looks at the link itself, so a dangling link is replaced too. An ordinary file is left
    // alone, and symlink then fails because the path exists.
    if (::lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(link.c_str());
    if (::symlink(device_.c_str(), link.c_str()) != 0) return fail(link);
    // Recorded only after success, so the destructor does not unlink a path that was not created
    // here.
    link_ = link;
    return true;
}

namespace {

int Waiting(int fd) {
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : 0;
}

}  // namespace

// What is written to the master queues as input of the slave, so the slave's count is what the
// client has yet to read.
int PseudoTerminal::unreadByPeer() const {
    return Waiting(slave_);
}

int PseudoTerminal::waitingToRead() const {
    return Waiting(master_);
}
