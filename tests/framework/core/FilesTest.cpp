// The files unit: whole reads that refuse what is not a regular file or is too large without
// reading it, and writes that replace a file whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    void TearDown() override { std::filesystem::remove_all(dir_); }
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
