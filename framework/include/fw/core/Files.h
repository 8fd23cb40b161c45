#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The one place that reads and writes files. Every failure throws fw::Error naming the path.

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

// Replaces path with bytes, or leaves it as it was: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over path.
void writeFileAtomically(const std::string& path, std::string_view bytes);
void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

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
