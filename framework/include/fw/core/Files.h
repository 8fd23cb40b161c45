#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/Error.h"

namespace fw {

// The one place that reads and writes files. Every failure throws fw::Error naming the path.

// A file that could not be read, with its path and an error number apart (EISDIR for a
// folder, EINVAL for another thing that is no file, EFBIG for one too large).
class ReadError : public Error {
public:
    ReadError(const std::string& message, const std::string& path, int code)
        : Error(message), path_(path), code_(code) {}
    const std::string& path() const { return path_; }
    int code() const { return code_; }

private:
    std::string path_;
    int code_;
};

// Reads a whole regular file of at most maxBytes. Folders, pipes and devices are refused
// without being read (a pipe would block), and the size is checked before anything is read.
// The error reads "cannot read <what> from <path>: <reason>", or "cannot read <path>: ..."
// without a what.
std::vector<uint8_t> readFile(const std::string& path, std::uintmax_t maxBytes, const std::string& what = {});
std::string readTextFile(const std::string& path, std::uintmax_t maxBytes, const std::string& what = {});

// A whole regular file mapped read-only, refused and reported as readFile would. Its pages are
// loaded when first touched and stay the file's, which the system may drop and load again,
// rather than the process's own memory: for large files of which little is used at a time.
// The file must not be cut short while mapped; it stays open as long as this object lives.
class MappedFile {
public:
    static std::shared_ptr<const MappedFile> open(const std::string& path, std::uintmax_t maxBytes,
                                                  const std::string& what = {});
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    // Copies up to count bytes from offset, stopping at the end of the file, and gives their
    // number; reads the file itself rather than the mapping, so that what is read this way
    // does not become resident in the process. Throws fw::Error on a failed read.
    size_t read(size_t offset, uint8_t* out, size_t count) const;
    // The file itself, whatever path reached it.
    bool sameFile(const MappedFile& other) const { return device_ == other.device_ && inode_ == other.inode_; }

private:
    MappedFile() = default;
    int descriptor_ = -1;
    std::string path_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::uintmax_t device_ = 0, inode_ = 0;
};

// A file that could not be written, with its path, the system's reason and its error number
// (EISDIR for a folder in the way) apart, so that a message can name both in its own words.
// what() reads "cannot write <path>: <reason>".
class WriteError : public Error {
public:
    WriteError(const std::string& path, const std::string& reason, int code)
        : Error("cannot write " + path + ": " + reason), path_(path), reason_(reason), code_(code) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    int code() const { return code_; }

private:
    std::string path_;
    std::string reason_;
    int code_;
};

// Replaces path with bytes, or leaves it as it was: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over path. A folder standing at path
// is refused before anything is written. Throws WriteError.
void writeFileAtomically(const std::string& path, std::string_view bytes);
void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Several files replaced together, in the order they were staged. Each staged file is written
// at once to a temporary in its folder and flushed to disk. commit() then writes the batch's
// record (kCommitRecord, in the folder of its first file: which temporary replaces which file),
// renames them all, syncs their folders and removes the record. A commit cut short by the end
// of the process (or by a rename that failed) leaves the record and the temporaries still to
// be renamed: completeCommit() finishes it, so that the files are all old or all new as soon
// as anyone looks. A batch of one file needs no record: its rename is whole by itself.
// A file that cannot be staged (no permission, full disk, a folder in the way) throws
// WriteError, and the batch remembers it: its commit throws that failure again and replaces
// nothing, even when the caller went on staging. A batch dropped uncommitted removes its
// temporaries and leaves every file as it was.
class FileBatch {
public:
    FileBatch() = default;
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Staging a path again replaces its bytes and keeps its first place in the order.
    void stage(const std::string& path, std::string_view bytes);
    // What is staged for path (as it was given), or null: a reader of a file this batch will
    // replace sees the new bytes.
    const std::string* staged(const std::string& path) const;
    void commit();

private:
    struct Entry {
        std::string path;
        std::string temporary;
        std::string bytes;
    };
    void discard();
    std::vector<Entry> entries_;
    std::unique_ptr<WriteError> failure_;
};

// The name of a batch's record in its folder.
inline constexpr const char* kCommitRecord = ".commit";

// Finishes the commit that a batch's record in folder describes, if there is one: each of its
// temporaries still there replaces its file, then the record goes. Gives whether there was
// one to finish. A record names only temporaries beside their own files, named after them as
// a batch names them; one that names anything else, or is not whole, is not a batch's and is
// removed unused. Throws WriteError when a rename fails (the record stays for the next try),
// fw::Error when the record cannot be read.
bool completeCommit(const std::string& folder);

// Test seam: the steps of a write that a fault can be put in, with the path they are for.
enum class FileStep { Write, Replace };
// A non-zero result fails that step with that error number, as the system would have: a
// write as if the disk were full or the folder read-only, a rename as if cut short there.
// Null, the default, lets every step run.
using FileFault = std::function<int(FileStep step, const std::string& path)>;
void setFileFault(FileFault fault);

// A file written as a program goes, a line at a time (a trace): made empty when opened, in
// place of any file at path, and every append handed to the system at once, so that what was
// written outlives the program's end, however it ends. A folder, pipe or device at path is
// refused. The constructor throws WriteError; appends report instead of throwing.
class LineFile {
public:
    explicit LineFile(const std::string& path);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Appends bytes; false when the system did not take them all (a full disk).
    bool append(std::string_view bytes);

private:
    int descriptor_ = -1;
};

// Removes from folder the temporaries that a write cut short by the end of its process left
// behind (".<name>.XXXXXX", as written above), and nothing else. Only for a folder that no
// other process writes into at the same time, and only once every commit whose record may
// name its temporaries has been finished (completeCommit). A missing folder has none.
void removeLeftoverTemporaries(const std::string& folder);

// Whether path is a regular file (following links), or a folder. False when it cannot be
// looked at.
bool isFile(const std::string& path);
bool isFolder(const std::string& path);

// Creates the folder and any missing parents; an existing folder is fine.
void makeFolders(const std::string& path);

// The regular files below folder, at any depth, as paths relative to it with "/" between
// parts, sorted. Empty when the folder does not exist.
std::vector<std::string> filesBelow(const std::string& folder);

}  // namespace fw
