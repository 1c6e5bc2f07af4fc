#pragma once
// The virtual radio's end of a pseudo-terminal: programs open the other end as a serial port.
#include <string>

class PseudoTerminal {
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a raw, non-blocking pseudo-terminal; false with a reason in error() on failure.
    bool open();
    // Makes link a symbolic link to the device (replacing a link that is there), removed again
    // when the terminal goes.
    bool makeLink(const std::string& link);

    int fd() const { return master_; }
    const std::string& devicePath() const { return device_; }
    // Bytes written that the other end has not taken yet.
    int unreadByPeer() const;
    // Bytes the other end has written that this end has not taken yet.
    int waitingToRead() const;
    const std::string& error() const { return error_; }

  private:
    bool fail(const std::string& what);
    int master_ = -1;
    int slave_ = -1;  // kept open so that the terminal stays usable between clients
    std::string device_;
    std::string link_;
    std::string error_;
};
