// A signal ends the program even while its event thread is stuck (in laying
// out a help page Qt never comes to the end of, say): once the event loop has
// not answered within QuitOnSignals::kAnswerTime, the help's temporary folder
// is removed and the program ends by the signal. An event loop that answers
// ends the program its own way, however long that takes. Each case runs in a
// child process of its own, which the signal ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/helpviewer/privatefolder.h"
#include "platform/qt/quitsignals.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

struct Case {
    const char* name;
    int signal;
    bool stuck;  // the event thread never comes back to its loop
};

const Case kCases[] = {
    {"SIGTERM while stuck", SIGTERM, true},
    {"SIGINT while stuck", SIGINT, true},
    {"SIGHUP while stuck", SIGHUP, true},
    {"SIGTERM answered", SIGTERM, false},
};

// What the child tells its parent once it waits for the signal: the folder it
// made, on a line.
[[noreturn]] void Child(const Case& test, const std::string& parent, int report) {
    int argc = 1;
    char name[] = "stuckquit";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const harumoa::QuitOnSignals ending(
        [&test] {
            // Answered: the program ends its own way, slower than the
            // watchdog would wait.
            std::this_thread::sleep_for(harumoa::QuitOnSignals::kAnswerTime +
                                        std::chrono::seconds(1));
            QCoreApplication::exit(test.stuck ? 1 : 0);
        },
        &harumoa::PrivateFolder::RemoveAllNow);
    std::unique_ptr<harumoa::PrivateFolder> folder =
        harumoa::PrivateFolder::Make(parent, "harumoa-help");
    if (!folder || !fs::create_directories(folder->path() + "/.harumoa/fts")) ::_exit(2);
    const std::string made = folder->path() + '\n';
    if (::write(report, made.data(), made.size()) != ssize_t(made.size())) ::_exit(2);
    ::close(report);
    if (test.stuck) {
        QTimer::singleShot(0, [] {
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    }
    const int status = QCoreApplication::exec();
    folder.reset();
    ::_exit(status);
}

class StuckQuitTest : public ::testing::TestWithParam<Case> {};

TEST_P(StuckQuitTest, EndsWithTheFolderRemoved) {
    const Case& test = GetParam();
    const fs::path parent = fs::temp_directory_path();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        Child(test, parent.string(), pipe[1]);
    }
    ::close(pipe[1]);
    std::string folder;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        folder.append(buffer, got);
    ::close(pipe[0]);
    ASSERT_FALSE(folder.empty()) << "the child made no folder";
    folder.pop_back();
    ASSERT_TRUE(fs::is_directory(folder));

    // Once its event loop runs (or is stuck).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto signalled = steady_clock::now();
    ASSERT_EQ(::kill(child, test.signal), 0);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
           steady_clock::now() - signalled < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        fs::remove_all(folder);
        FAIL() << "the signal did not end the child within 20 s";
    }
    const auto took = steady_clock::now() - signalled;
    EXPECT_FALSE(fs::exists(folder));
    if (test.stuck) {
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), test.signal);
        EXPECT_GE(took, harumoa::QuitOnSignals::kAnswerTime);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) name += *c == ' ' ? '_' : *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Signals, StuckQuitTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
