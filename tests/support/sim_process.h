#pragma once
// kvradio-sim started as its own process for a test, and stopped when the test is done.
#include <sys/types.h>

#include <string>
#include <vector>

class SimProcess {
  public:
    // Starts the built kvradio-sim with --quiet and these arguments, and waits for the line in
    // which it names its device; device() is empty when it refused to start.
    explicit SimProcess(std::vector<std::string> arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& device() const { return device_; }
    // The exit status once it ends by itself (within the seconds given), or -1.
    int exitStatus(int seconds = 5);
    void signal(int number);

  private:
    pid_t pid_ = -1;
    std::string device_;
};
