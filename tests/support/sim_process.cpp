/*
 * Spawns kvradio-sim with its standard output on a pipe, takes the first line as the device name,
 * and later reaps or kills the process. Once it is reaped, pid_ becomes -1, so that a number the
 * system may reuse is not signalled.
 */
#include "support/sim_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

extern char** environ;

SimProcess::SimProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {KVCLONE_BINARY_DIR "/kvradio-sim", "--quiet"});
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Points into the strings of arguments, which must not change until the spawn.
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // With the parent's write end closed, a child that exits without a line ends the read instead
    // of hanging it.
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') device_ += c;
    ::close(out[0]);
}

SimProcess::~SimProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

int SimProcess::exitStatus(int seconds) {
    for (int i = 0; i < seconds * 100 && pid_ > 0; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

void SimProcess::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}
