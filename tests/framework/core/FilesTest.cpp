// The files unit: whole reads that refuse what is not a regular file or is too large without
// reading it, and writes that replace a file whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "fw/Error.h"
#include "fw/core/Files.h"

using namespace fw;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("fw-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        setFileFault(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::string at(const std::string& name) const { return (dir_ / name).string(); }
    std::string readError(const std::string& path, std::uintmax_t max) {
        try {
            readFile(path, max, "thing");
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }
    std::string mapError(const std::string& path, std::uintmax_t max) {
        try {
            MappedFile::open(path, max, "thing");
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path dir_;
};

TEST_F(FilesTest, WritesAndReadsBackWholeFiles) {
    const std::string bytes("a\0b\nc", 5);
    writeFileAtomically(at("f.bin"), bytes);
    EXPECT_EQ(readTextFile(at("f.bin"), 5), bytes);
    writeFileAtomically(at("f.bin"), std::vector<uint8_t>{1, 2});
    EXPECT_EQ(readFile(at("f.bin"), 100), (std::vector<uint8_t>{1, 2}));
    writeFileAtomically(at("empty"), std::string());
    EXPECT_TRUE(readFile(at("empty"), 0).empty());
    EXPECT_TRUE(isFile(at("f.bin")));
    EXPECT_FALSE(isFolder(at("f.bin")));
}

// What is not a regular file, or too large, is refused with the path before any byte is read:
// a pipe would block the reader for ever, a huge file would fill memory.
TEST_F(FilesTest, RefusesWhatIsNotARegularFileOrTooLarge) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(at("folder"));
    {
        // Sparse: its size is announced without a byte on disk.
        writeFileAtomically(at("huge"), std::string());
        std::filesystem::resize_file(at("huge"), std::uintmax_t(600) << 20);
    }
    writeFileAtomically(at("eleven"), std::string("hello world"));
    struct Case {
        std::string path;
        std::uintmax_t max;
        std::string reason;
    };
    for (const Case& c : {Case{at("pipe"), 1 << 20, "not a file"}, Case{at("folder"), 1 << 20, "not a file"},
                          Case{"/dev/zero", 1 << 20, "not a file"}, Case{at("gone"), 1 << 20, "no such file"},
                          Case{at("huge"), std::uintmax_t(64) << 20, "larger than 64 MiB"},
                          Case{at("eleven"), 10, "larger than 10 bytes"}}) {
        EXPECT_EQ(readError(c.path, c.max), "cannot read thing from " + c.path + ": " + c.reason);
        EXPECT_EQ(mapError(c.path, c.max), "cannot read thing from " + c.path + ": " + c.reason);
    }
    EXPECT_FALSE(isFile(at("pipe")));
    EXPECT_TRUE(isFolder(at("folder")));
}

// A mapped file shows the file's bytes, and knows the file whatever path reached it.
TEST_F(FilesTest, MapsWholeFilesAndTellsTheFileByItselfNotItsPath) {
    writeFileAtomically(at("f.bin"), std::string("mapped\0bytes", 12));
    writeFileAtomically(at("copy.bin"), std::string("mapped\0bytes", 12));
    std::filesystem::create_symlink(at("f.bin"), at("link.bin"));
    writeFileAtomically(at("empty"), std::string());

    auto file = MappedFile::open(at("f.bin"), 12);
    ASSERT_EQ(file->size(), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()), std::string("mapped\0bytes", 12));
    EXPECT_TRUE(file->sameFile(*MappedFile::open(at("link.bin"), 12)));
    EXPECT_FALSE(file->sameFile(*MappedFile::open(at("copy.bin"), 12)));
    // Replacing the file leaves what was mapped as it was.
    writeFileAtomically(at("f.bin"), std::string("other"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()), std::string("mapped\0bytes", 12));

    // Parts are read from the file, up to its end.
    uint8_t part[8] = {};
    EXPECT_EQ(file->read(7, part, 8), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(part), 5), "bytes");
    EXPECT_EQ(file->read(12, part, 8), 0u);
    EXPECT_EQ(file->read(40, part, 8), 0u);

    auto empty = MappedFile::open(at("empty"), 0);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(empty->read(0, part, 8), 0u);
}

// A write that fails leaves the old file as it was and no temporary file beside it.
TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    writeFileAtomically(at("keep"), std::string("old"));
    std::filesystem::create_directories(at("target-is-folder/inside"));
    EXPECT_THROW(writeFileAtomically(at("target-is-folder"), std::string("new")), Error);
    EXPECT_THROW(writeFileAtomically(at("no-folder/x"), std::string("new")), Error);
    EXPECT_EQ(readTextFile(at("keep"), 10), "old");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "target-is-folder"}));
}

// What a killed write leaves goes; files that only look alike stay.
TEST_F(FilesTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {
        {".0_save.dat.aB3xZ9", true},  {".pazzle_0_pazzle_id.dat.000000", true},
        {"0_save.dat", false},          {".hidden", false},
        {".0_save.dat.ab-c12", false},  {"..aB3xZ9", false},
        {".0_save.dat.aB3xZ", false},   {"x.0_save.dat.aB3xZ9", false},
    };
    for (const Case& c : cases) writeFileAtomically(at(c.name), std::string("x"));
    std::filesystem::create_directories(at(".folder.aB3xZ9"));
    removeLeftoverTemporaries(dir_.string());
    for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(at(c.name)), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(at(".folder.aB3xZ9")));
    removeLeftoverTemporaries(at("missing"));
}

// A batch replaces its files only at its commit, all of them; until then a reader of the batch
// sees the new bytes and the files on disk keep the old ones.
TEST_F(FilesTest, BatchReplacesItsFilesTogetherAtItsCommit) {
    writeFileAtomically(at("a"), std::string("old a"));
    makeFolders(at("sub"));
    {
        FileBatch batch;
        batch.stage(at("a"), "new a");
        batch.stage(at("sub/b"), "first b");
        batch.stage(at("sub/b"), "new b");
        ASSERT_NE(batch.staged(at("sub/b")), nullptr);
        EXPECT_EQ(*batch.staged(at("sub/b")), "new b");
        EXPECT_EQ(batch.staged(at("c")), nullptr);
        EXPECT_EQ(readTextFile(at("a"), 100), "old a");
        EXPECT_FALSE(isFile(at("sub/b")));
        batch.commit();
    }
    EXPECT_EQ(readTextFile(at("a"), 100), "new a");
    EXPECT_EQ(readTextFile(at("sub/b"), 100), "new b");
    EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"a", "sub/b"}));

    // Dropped without its commit, a batch leaves every file as it was and nothing beside.
    {
        FileBatch batch;
        batch.stage(at("a"), "dropped");
        batch.stage(at("d"), "dropped");
    }
    EXPECT_EQ(readTextFile(at("a"), 100), "new a");
    EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"a", "sub/b"}));
}

// One file that cannot be written fails the whole batch, even when the failure was caught and
// the caller staged on: nothing is replaced, no temporary stays.
TEST_F(FilesTest, BatchWithAFailedFileReplacesNothing) {
    writeFileAtomically(at("a"), std::string("old a"));
    makeFolders(at("folder/inside"));
    FileBatch batch;
    batch.stage(at("a"), "new a");
    try {
        batch.stage(at("folder"), "x");
        ADD_FAILURE() << "a folder in the way was staged";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.path(), at("folder"));
        EXPECT_EQ(e.reason(), "a folder is in the way");
        EXPECT_EQ(e.code(), EISDIR);
        EXPECT_EQ(std::string(e.what()), "cannot write " + at("folder") + ": a folder is in the way");
    }
    EXPECT_THROW(batch.stage(at("no-folder/x"), "x"), WriteError);
    batch.stage(at("c"), "new c");
    try {
        batch.commit();
        ADD_FAILURE() << "a failed batch was committed";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.path(), at("folder"));
    }
    EXPECT_EQ(readTextFile(at("a"), 100), "old a");
    EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(isFolder(at("folder/inside")));
}

TEST_F(FilesTest, BatchInAReadOnlyFolderReplacesNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    writeFileAtomically(at("a"), std::string("old a"));
    makeFolders(at("locked"));
    writeFileAtomically(at("locked/b"), std::string("old b"));
    std::filesystem::permissions(at("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    FileBatch batch;
    batch.stage(at("a"), "new a");
    try {
        batch.stage(at("locked/b"), "new b");
        ADD_FAILURE() << "a file was staged in a read-only folder";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.code(), EACCES);
    }
    EXPECT_THROW(batch.commit(), WriteError);
    std::filesystem::permissions(at("locked"), std::filesystem::perms::owner_all);
    EXPECT_EQ(readTextFile(at("a"), 100), "old a");
    EXPECT_EQ(readTextFile(at("locked/b"), 100), "old b");
    EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"a", "locked/b"}));
}

// A batch of three files in two folders, the process ended (in a child) at each step of its
// commit: before its record is whole, the files are all old and nothing is left to finish;
// after it, whichever renames were done, finishing the commit makes them all new. Either way
// the leftover temporaries are what removeLeftoverTemporaries clears.
TEST_F(FilesTest, ACommitCutShortAnywhereEndsAllOldOrAllNew) {
    const std::vector<std::string> files{at("a/1"), at("a/2"), at("b/3")};
    const std::string record = at(std::string("a/") + kCommitRecord);
    // The step the child ends at: the record's write, then before rename 0, 1, 2.
    for (int cut = -1; cut < 3; ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        std::filesystem::remove_all(dir_);
        makeFolders(at("a"));
        makeFolders(at("b"));
        for (const auto& f : files) writeFileAtomically(f, std::string("old"));
        const pid_t child = ::fork();
        if (child == 0) {
            int renames = 0;
            setFileFault([&](FileStep step, const std::string& path) {
                if ((step == FileStep::Write && path == record && cut < 0) ||
                    (step == FileStep::Replace && path != record && renames++ == cut))
                    ::_exit(0);
                return 0;
            });
            FileBatch batch;
            for (const auto& f : files) batch.stage(f, "new");
            batch.commit();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child was not cut where meant";

        EXPECT_EQ(completeCommit(at("a")), cut >= 0);
        EXPECT_FALSE(completeCommit(at("a")));
        for (const auto& f : files) EXPECT_EQ(readTextFile(f, 100), cut >= 0 ? "new" : "old") << f;
        removeLeftoverTemporaries(at("a"));
        removeLeftoverTemporaries(at("b"));
        EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"a/1", "a/2", "b/3"}));
    }
}

// A rename that fails within a commit throws; the record stays, and finishing the commit later
// replaces the files the failure left old.
TEST_F(FilesTest, ACommitWhoseRenameFailsIsFinishedLater) {
    for (const char* f : {"1", "2", "3"}) writeFileAtomically(at(f), std::string("old"));
    setFileFault([&](FileStep step, const std::string& path) {
        return step == FileStep::Replace && path == at("2") ? EIO : 0;
    });
    FileBatch batch;
    for (const char* f : {"1", "2", "3"}) batch.stage(at(f), "new");
    EXPECT_THROW(batch.commit(), WriteError);
    EXPECT_EQ(readTextFile(at("1"), 100), "new");
    EXPECT_EQ(readTextFile(at("3"), 100), "old");
    setFileFault(nullptr);
    EXPECT_TRUE(completeCommit(dir_.string()));
    for (const char* f : {"1", "2", "3"}) EXPECT_EQ(readTextFile(at(f), 100), "new") << f;
    EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"1", "2", "3"}));
}

// A record that is not a whole record of a batch renames nothing and goes: one cut short, one
// naming a file that is no temporary of its path, or a temporary in another folder.
TEST_F(FilesTest, ARecordThatIsNotABatchsIsRemovedUnused) {
    writeFileAtomically(at("keep"), std::string("kept"));
    writeFileAtomically(at(".x.abc123"), std::string("moved?"));
    makeFolders(at("sub"));
    writeFileAtomically(at("sub/.keep.abc123"), std::string("moved?"));
    const std::string cases[] = {
        "commit\n" + at(".keep.abc123") + "\n" + at("keep") + "\n",
        "commit\n" + at(".x.abc123") + "\n" + at("keep") + "\nend\n",
        "commit\n" + at("sub/.keep.abc123") + "\n" + at("keep") + "\nend\n",
        "commit\n" + at(".keep.abc123") + "\nend\n",
        "something else",
    };
    for (const std::string& record : cases) {
        SCOPED_TRACE(record);
        writeFileAtomically(at(kCommitRecord), record);
        EXPECT_FALSE(completeCommit(dir_.string()));
        EXPECT_FALSE(std::filesystem::exists(at(kCommitRecord)));
        EXPECT_EQ(readTextFile(at("keep"), 100), "kept");
    }
    // A folder where the record belongs is no record and stays; reading it is refused.
    makeFolders(at(kCommitRecord));
    EXPECT_THROW(completeCommit(dir_.string()), Error);
    EXPECT_TRUE(isFolder(at(kCommitRecord)));
}

// A write failing as the system fails it (a full disk, no permission, a read-only disk, a
// folder in the way) fails the batch with that error number whoever runs the test, replaces
// nothing and leaves no temporary.
TEST_F(FilesTest, AWriteFaultFailsTheBatchWithItsErrorNumber) {
    for (int code : {ENOSPC, EACCES, EROFS, EISDIR}) {
        SCOPED_TRACE(std::strerror(code));
        writeFileAtomically(at("a"), std::string("old a"));
        writeFileAtomically(at("b"), std::string("old b"));
        setFileFault([&](FileStep step, const std::string& path) {
            return step == FileStep::Write && path == at("b") ? code : 0;
        });
        FileBatch batch;
        batch.stage(at("a"), "new a");
        EXPECT_THROW(batch.stage(at("b"), "new b"), WriteError);
        try {
            batch.commit();
            ADD_FAILURE() << "committed";
        } catch (const WriteError& e) {
            EXPECT_EQ(e.code(), code);
            EXPECT_EQ(e.path(), at("b"));
            EXPECT_EQ(e.reason(), std::strerror(code));
        }
        setFileFault(nullptr);
        EXPECT_EQ(readTextFile(at("a"), 100), "old a");
        EXPECT_EQ(readTextFile(at("b"), 100), "old b");
        EXPECT_EQ(filesBelow(dir_.string()), (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(FilesTest, MakesFoldersAndListsFilesBelowSorted) {
    makeFolders(at("a/b/c"));
    makeFolders(at("a/b/c"));
    writeFileAtomically(at("a/b/c/z.txt"), std::string("z"));
    writeFileAtomically(at("a/y.txt"), std::string("y"));
    EXPECT_EQ(filesBelow(at("a")), (std::vector<std::string>{"b/c/z.txt", "y.txt"}));
    EXPECT_TRUE(filesBelow(at("none")).empty());
    writeFileAtomically(at("plain"), std::string("p"));
    EXPECT_THROW(makeFolders(at("plain/sub")), Error);
}

}  // namespace
