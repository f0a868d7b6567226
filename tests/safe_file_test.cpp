// The safe writer and the recording file in the test's own process: whole
// files or none, whole lines or none, and nothing touched before a key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/recording_file.h"
#include "platform/safe_file.h"
#include "tests/case_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Runs `work` in a child whose files may grow to `fileSizeLimit` bytes, and
// gives what it returned (0 to 255).
int inChildWithFileLimit(long long fileSizeLimit, const std::function<int()>& work) {
    // The limit holds for a whole process and, once lowered, cannot be raised again without
    // privileges, so a child takes it. A gtest failure there would not reach the parent; `work`
    // must report by its return value.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal kills a process that writes past the limit; ignored, the write
        // fails with EFBIG, "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        // _exit skips the exit handlers and buffered output copied from the parent; `work` has
        // returned by then, so its local files are already destroyed.
        _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 ? work() : 255);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 254 marks a child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 254;
}

std::string numbered(int n) { return "frames " + std::to_string(1000 + n) + "\n"; }  // 12 bytes

TEST(SafeFile, AWholeFileBeyondTheLimitLeavesTheOldOneAndNoTrace) {
    const CaseFolder scratch("safe-whole");
    scratch.file("kept", "old\n");
    // One byte over the limit. The check of the whole folder below would also show a temporary
    // file left behind.
    const int result = inChildWithFileLimit(100, [&] {
        const FileProblem problem = writeWholeFile(scratch.path("kept"), std::string(101, 'x'));
        return problem && *problem == "cannot write " + scratch.path("kept") + ": File too large" ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(scratch.entries(), (Entries{{"kept", "old\n"}}));
    EXPECT_EQ(writeWholeFile(scratch.path("kept"), std::string(101, 'x')), std::nullopt);
    EXPECT_EQ(scratch.entries(), (Entries{{"kept", std::string(101, 'x')}}));
}

TEST(SafeFile, AGrowingFileKeepsOnlyWholePiecesWithinTheLimit) {
    const CaseFolder scratch("safe-growing");
    scratch.file("flight.script", "an older recording\n");
    const std::string first = "# the start\n";
    for (const long long limit : {30LL, 36LL, 100LL, 101LL}) {
        const int appended = inChildWithFileLimit(limit, [&] {
            GrowingFile file;
            if (file.start(scratch.path("flight.script"), first)) return 200;
            // Only a failed append ends this, so n is the number of pieces written, well below the
            // codes 200 and 201.
            int n = 0;
            while (!file.append(numbered(n))) ++n;
            return file.open() ? 201 : n;  // a failed piece closes the file
        });
        // A limit of 30 leaves room for (30 - 12) / 12 = 1 piece, 36 for exactly 2, 100 and 101
        // both for 7.
        const std::size_t whole = (static_cast<std::size_t>(limit) - first.size()) / 12;
        ASSERT_EQ(appended, static_cast<int>(whole)) << limit;
        std::string expected = first;
        for (int n = 0; n < appended; ++n) expected += numbered(n);
        EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", expected}})) << limit;
    }
}

TEST(SafeFile, AGrowingFileOntoAFifoIsWrittenDirectly) {
    const CaseFolder scratch("safe-fifo");
    scratch.fifo("device");
    GrowingFile file;
    // With no reader, a non-blocking open for writing fails with ENXIO, whose text this is; a
    // blocking one would hang.
    EXPECT_EQ(file.start(scratch.path("device"), "x\n"),
              "cannot write " + scratch.path("device") + ": No such device or address");
    EXPECT_EQ(scratch.entries(), (Entries{{"device", "<fifo>"}}));
}

// A pending file: the old file until it is finished, then the new one whole
// with its start rewritten; abandoned, or failing at the file-size limit,
// the old file and no trace.
TEST(SafeFile, APendingFileTakesItsPlaceOnlyWhenFinished) {
    const CaseFolder scratch("safe-pending");
    scratch.file("run.wav", "old\n");
    struct Case {
        const char* name;
        long long limit;  // 0: none
        bool finished;
        const char* left;
    };
    for (const Case c : {Case{"finished", 0, true, "HEAD body\nmore\n"}, Case{"abandoned", 0, false, "old\n"},
                         Case{"beyond the limit", 12, true, "old\n"}}) {
        const std::string tooLarge = "cannot write " + scratch.path("run.wav") + ": File too large";
        // Cases without a limit get 1 MiB, far more than they write. Codes 10 to 15 tell which
        // step failed.
        const int result = inChildWithFileLimit(c.limit > 0 ? c.limit : 1 << 20, [&] {
            PendingFile file;
            if (file.start(scratch.path("run.wav")) || !file.rewritable()) return 10;
            if (scratch.entries().at("run.wav") != "old\n") return 11;  // not yet in place
            if (FileProblem p = file.append("head body\n")) return *p == tooLarge ? 0 : 12;
            // Under the limit of 12 the first 10 bytes fit and these 5 would make 15, so that case
            // ends here.
            if (FileProblem p = file.append("more\n")) return *p == tooLarge ? 0 : 13;
            if (file.rewriteStart("HEAD")) return 14;
            // Abandoned, the file is destroyed on return from the lambda without ever taking its
            // place.
            if (c.finished && file.finish()) return 15;
            return 0;
        });
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(scratch.entries(), (Entries{{"run.wav", c.left}})) << c.name;
        // The finished case has replaced the file, and each case must begin from the old one.
        scratch.file("run.wav", "old\n");
    }
}

TEST(SafeFile, APendingFileOntoAFifoStreamsAndLeavesTheFifo) {
    const CaseFolder scratch("safe-pending-fifo");
    scratch.fifo("device");
    // Opened before the start, which fails on a FIFO nobody reads; O_NONBLOCK lets this open
    // return without a writer.
    const int reader = open(scratch.path("device").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        PendingFile file;
        ASSERT_EQ(file.start(scratch.path("device")), std::nullopt);
        EXPECT_FALSE(file.rewritable());
        EXPECT_EQ(file.append("RIFF"), std::nullopt);
        EXPECT_EQ(file.append(" and samples"), std::nullopt);
        EXPECT_NE(file.rewriteStart("riff"), std::nullopt) << "a stream cannot be gone back to";
        EXPECT_EQ(file.finish(), std::nullopt);
    }
    char got[64] = {};
    // 4 + 12 bytes, none from the refused rewrite; the pipe's buffer held them until now.
    EXPECT_EQ(read(reader, got, sizeof got), 16);
    EXPECT_EQ(std::string(got), "RIFF and samples");
    close(reader);
    EXPECT_EQ(scratch.entries(), (Entries{{"device", "<fifo>"}}));
}

TEST(SafeFile, OnePlaceByTwoNames) {
    const CaseFolder scratch("safe-same");
    scratch.file("a", "1");
    scratch.hardLink("b", "a");
    scratch.file("c", "1");
    scratch.subfolder("sub");
    struct Case {
        std::string first, second;
        bool same;
    };
    // b is a hard link to a, while c merely has equal contents. "new" does not exist, so its two
    // spellings have to be matched by folder and name.
    for (const Case& c : {Case{"a", "b", true}, Case{"a", "./sub/../a", true}, Case{"a", "c", false},
                          Case{"new", "sub/../new", true}, Case{"new", "sub/new", false}, Case{"a", "new", false}})
        EXPECT_EQ(sameFile(scratch.path(c.first), scratch.path(c.second)), c.same) << c.first << " " << c.second;
}

// The recording file's failures, as the player hears of them.
struct Told {
    std::vector<std::string> problems;
    std::function<void(const std::string&)> listener() {
        // Keeps a pointer to this object, which must therefore outlive the recording it listens to
        // and not be moved.
        return [this](const std::string& problem) { problems.push_back(problem); };
    }
};

TEST(RecordingFileTest, NothingIsTouchedBeforeTheFirstKey) {
    const CaseFolder scratch("recording-first-key");
    scratch.file("flight.script", "an older recording\n");
    Told told;
    {
        RecordingFile never(scratch.path("flight.script"), told.listener());
        never.writeLine("# the start\n");
        never.writeLine("clock 43200.000000\n");
        // Without a key the lines are only held, and finishing counts as a success though nothing
        // was written.
        EXPECT_TRUE(never.finish());
        EXPECT_FALSE(never.started());
    }
    EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", "an older recording\n"}}));

    RecordingFile recording(scratch.path("flight.script"), told.listener());
    recording.writeLine("# the start\n");
    EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", "an older recording\n"}}));
    // The first key replaces the old recording with the lines held so far; later lines reach the
    // file at once, without waiting for finish.
    recording.keyTaken();
    EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", "# the start\n"}}));
    recording.writeLine("key F2\n");
    EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", "# the start\nkey F2\n"}}));
    EXPECT_TRUE(recording.finish());
    EXPECT_TRUE(told.problems.empty());
}

TEST(RecordingFileTest, AFailedLineStopsTheRecordingAndIsToldOnce) {
    const CaseFolder scratch("recording-stops");
    const int result = inChildWithFileLimit(40, [&] {
        Told told;
        RecordingFile recording(scratch.path("flight.script"), told.listener());
        recording.writeLine("# the start\n");
        recording.keyTaken();
        // The start and two lines make 36 bytes; the third would reach 48, over the limit of 40.
        // The other seven are dropped without a further message.
        for (int n = 0; n < 10; ++n) recording.writeLine(numbered(n));
        const bool finished = recording.finish();
        const std::string expected =
            "cannot write " + scratch.path("flight.script") + ": File too large; the recording stops here";
        return !finished && told.problems == std::vector<std::string>{expected} ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", "# the start\n" + numbered(0) + numbered(1)}}));
}

}  // namespace
