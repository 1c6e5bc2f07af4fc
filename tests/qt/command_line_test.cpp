// The command lines of the three programs as a user or a desktop types them.
#include <gtest/gtest.h>

#include <QProcess>

#include "resources/version_block.h"

namespace {

// Starts the built programs as child processes and checks their exit status, standard output and
// standard error. Each test goes through RunBuilt, which strips the display settings from the
// inherited environment, waits for the program to end and packs what it left into an Outcome. A
// status of -1 stands for a run with no normal exit, so it fails the tests' checks for 0 and 2.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a built program with no display at all, unless the environment given names one.
Outcome RunBuilt(const QString& program, const QStringList& arguments,
                 const QStringList& environment = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    // Entries go in after the removal, so a test can bring back QT_QPA_PLATFORM. Only the first
    // '=' splits name from value.
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    env.insert("KVCLONE_INI", QStringLiteral(KVCLONE_BINARY_DIR "/command-line-test.ini"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KVCLONE_BINARY_DIR "/") + program, arguments);
    // False on a timeout and also when the program could not start; both give status -1 and empty
    // texts.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(CommandLine, EveryProgramTellsTheVersionTheAboutBoxShows) {
    const std::string version = *FindVersionString(ProgramVersionBlock(), "FileVersion");
    for (const char* program : {"kvclone", "kvclone-cli", "kvradio-sim"}) {
        const Outcome run = RunBuilt(program, {"--version"});
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(run.out, std::string(program) + " " + version + "\n") << program;
    }
}

TEST(CommandLine, TheProgramsHelpNamesTheFileArgumentWithoutADisplay) {
    const Outcome run = RunBuilt("kvclone", {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: kvclone [OPTION]... [FILE]"), std::string::npos);
    EXPECT_NE(run.out.find("--version"), std::string::npos);
}

TEST(CommandLine, TheProgramRefusesWhatItCannotTakeBeforeShowingAWindow) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "kvclone: unknown option '--bogus'"},
        {{"a.kvf", "b.kvf"}, "kvclone: only one file can be opened"},
    };
    for (const auto& c : cases) {
        // The offscreen platform provides for a window, so the refusal comes from the arguments
        // and not from a missing display.
        const Outcome run = RunBuilt("kvclone", c.arguments, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
