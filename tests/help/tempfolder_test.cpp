// Which temporary folders the program picks, best first, with TMPDIR, /tmp and
// XDG_RUNTIME_DIR each usable or not. Every case runs in a child process of
// its own, so that it can change its environment, drop root's rights (root
// writes into any folder) or, in a mount namespace of its own, lay a
// read-only file system over /tmp, all without touching the machine.
#include "platform/tempfolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a variable names: unset, empty, a folder the child may write into,
// one that is not there, one it may not write into, a plain file, the
// current folder by a relative name, the root, or /tmp itself.
enum class Names { kUnset, kEmpty, kWritable, kMissing, kUnwritable, kFile, kDot, kRoot, kTmp };
// The folders expected back.
enum class Picks { kTmpdir, kTmp, kRuntime };

struct Case {
    const char* name;
    Names tmpdir;
    bool tmpUsable;
    Names runtime;
    std::vector<Picks> expected;  // best first
};

const Case kCases[] = {
    {"TMPDIR writable", Names::kWritable, true, Names::kUnset, {Picks::kTmpdir, Picks::kTmp}},
    {"TMPDIR missing", Names::kMissing, true, Names::kWritable, {Picks::kTmp, Picks::kRuntime}},
    {"TMPDIR unwritable",
     Names::kUnwritable,
     true,
     Names::kWritable,
     {Picks::kTmp, Picks::kRuntime}},
    {"TMPDIR unset", Names::kUnset, true, Names::kWritable, {Picks::kTmp, Picks::kRuntime}},
    {"TMPDIR empty", Names::kEmpty, true, Names::kUnset, {Picks::kTmp}},
    {"TMPDIR a file", Names::kFile, true, Names::kUnset, {Picks::kTmp}},
    {"TMPDIR the current folder", Names::kDot, true, Names::kUnset, {Picks::kTmp}},
    {"TMPDIR the root", Names::kRoot, true, Names::kUnset, {Picks::kTmp}},
    {"TMPDIR and XDG_RUNTIME_DIR writable",
     Names::kWritable,
     true,
     Names::kWritable,
     {Picks::kTmpdir, Picks::kTmp, Picks::kRuntime}},
    {"TMPDIR and XDG_RUNTIME_DIR /tmp", Names::kTmp, true, Names::kTmp, {Picks::kTmp}},
    {"no /tmp: XDG_RUNTIME_DIR", Names::kMissing, false, Names::kWritable, {Picks::kRuntime}},
    {"no /tmp: TMPDIR still first",
     Names::kWritable,
     false,
     Names::kWritable,
     {Picks::kTmpdir, Picks::kRuntime}},
    {"no /tmp, XDG_RUNTIME_DIR missing", Names::kMissing, false, Names::kMissing, {}},
    {"no /tmp, XDG_RUNTIME_DIR unwritable", Names::kUnset, false, Names::kUnwritable, {}},
    {"no /tmp, XDG_RUNTIME_DIR the current folder", Names::kUnset, false, Names::kDot, {}},
    {"no /tmp, nothing set", Names::kUnset, false, Names::kUnset, {}},
};

constexpr int kSkipped = 77;
constexpr uid_t kNobody = 65534;

class TemporaryFolderTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // Not under /tmp, which a case may cover over, and where user nobody
        // can reach it: /var/tmp, else beside the test (whose folder may lie
        // under one that nobody may not enter, such as /root).
        const fs::path base =
            fs::is_directory("/var/tmp") ? fs::path("/var/tmp") : fs::current_path();
        std::string pattern = (base / "tempfolder-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::permissions(root_, fs::perms::all);  // others (nobody) may come in
        for (const char* folder : {"tmpdir", "runtime", "current"}) {
            fs::create_directory(root_ / folder);
            fs::permissions(root_ / folder, fs::perms::all);
        }
        fs::create_directory(root_ / "locked");
        fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                              fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
        std::ofstream(root_ / "file") << "not a folder\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root_ / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }

    // The value a variable gets for `names`, of which `writable` is the
    // writable folder (an unset variable gets none).
    std::string value(Names names, const char* writable) const {
        switch (names) {
            case Names::kUnset:
            case Names::kEmpty:
                return "";
            case Names::kWritable:
                return (root_ / writable).string();
            case Names::kMissing:
                return (root_ / "gone").string();
            case Names::kUnwritable:
                return (root_ / "locked").string();
            case Names::kFile:
                return (root_ / "file").string();
            case Names::kDot:
                return ".";
            case Names::kRoot:
                return "/";
            case Names::kTmp:
                return "/tmp";
        }
        return "";
    }

    fs::path root_;
};

void Set(const char* variable, Names names, const std::string& value) {
    if (names == Names::kUnset) {
        ::unsetenv(variable);
    } else {
        ::setenv(variable, value.c_str(), 1);
    }
}

bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of the child's own, with an empty read-only file system
// over /tmp. Root may make one outright; anyone else through a user namespace
// in which they are root, where the kernel allows that.
bool CoverTmp() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!WriteFile("/proc/self/setgroups", "deny") ||
            !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/tmp", "tmpfs", MS_RDONLY, nullptr) == 0;
}

TEST_P(TemporaryFolderTest, PicksTheFirstUsableFolder) {
    const Case& test = GetParam();
    const bool unwritable = test.tmpdir == Names::kUnwritable || test.runtime == Names::kUnwritable;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        if (!test.tmpUsable && !CoverTmp()) ::_exit(kSkipped);
        // Root may write into a folder of mode 0555; nobody may not.
        if (unwritable && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(kSkipped);
        }
        if (::chdir((root_ / "current").c_str()) != 0) ::_exit(1);
        Set("TMPDIR", test.tmpdir, value(test.tmpdir, "tmpdir"));
        Set("XDG_RUNTIME_DIR", test.runtime, value(test.runtime, "runtime"));
        std::string folders;  // one a line
        for (const std::string& folder : harumoa::TemporaryFolders()) folders += folder + '\n';
        const bool written =
            ::write(pipe[1], folders.data(), folders.size()) == ssize_t(folders.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string folders;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        folders.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipped) {
        GTEST_SKIP() << "this system gives the test no mount namespace or no user nobody";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::string expected;
    for (const Picks picks : test.expected) {
        switch (picks) {
            case Picks::kTmpdir:
                expected += fs::canonical(root_ / "tmpdir").string();
                break;
            case Picks::kTmp:
                expected += fs::canonical("/tmp").string();
                break;
            case Picks::kRuntime:
                expected += fs::canonical(root_ / "runtime").string();
                break;
        }
        expected += '\n';
    }
    EXPECT_EQ(folders, expected);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Environments, TemporaryFolderTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
