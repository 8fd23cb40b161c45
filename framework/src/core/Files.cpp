#include "fw/core/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fw/Error.h"

namespace fw {

namespace {

std::string sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMiB = std::uintmax_t(1) << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    int get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now, reporting the error a late write may only show here.
    int close() {
        int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

[[noreturn]] void failRead(const std::string& path, const std::string& what, const std::string& reason, int code) {
    throw ReadError("cannot read " + (what.empty() ? path : what + " from " + path) + ": " + reason, path, code);
}

// Opens a regular file of at most maxBytes for reading, its status in st.
Descriptor openRegular(const std::string& path, std::uintmax_t maxBytes, const std::string& what, struct stat& st) {
    // Opening without blocking: a pipe in place of a file must be refused, not waited on.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) failRead(path, what, errno == ENOENT ? "no such file" : std::strerror(errno), errno);
    if (::fstat(fd.get(), &st) != 0) failRead(path, what, std::strerror(errno), errno);
    if (!S_ISREG(st.st_mode)) failRead(path, what, "not a file", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        failRead(path, what, "larger than " + sizeText(maxBytes), EFBIG);
    return fd;
}

template <class Bytes>
Bytes readWhole(const std::string& path, std::uintmax_t maxBytes, const std::string& what) {
    struct stat st {};
    Descriptor fd = openRegular(path, maxBytes, what, st);
    Bytes bytes(static_cast<size_t>(st.st_size), 0);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failRead(path, what, std::strerror(errno), errno);
        if (n == 0) break;  // the file shrank since it was measured
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool statIs(const std::string& path, mode_t kind) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

FileFault& fileFault() {
    static FileFault fault;
    return fault;
}

int faultAt(FileStep step, const std::string& path) { return fileFault() ? fileFault()(step, path) : 0; }

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Writes bytes to a new temporary file beside path, flushed to disk, and gives its name. A
// failure removes the temporary and throws; a folder at path is refused first, since the
// rename over it would fail only once other files of a batch were already replaced.
std::string writeTemporary(const std::string& path, std::string_view bytes) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw WriteError(path, "a folder is in the way", EISDIR);
    std::filesystem::path target(path);
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        const int err = errno;
        throw WriteError(path, std::strerror(err), err);
    }

    auto abandon = [&](int err) {
        ::unlink(temporary.c_str());
        throw WriteError(path, std::strerror(err), err);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon(errno);
        done += static_cast<size_t>(n);
    }
    if (const int err = faultAt(FileStep::Write, path)) abandon(err);
    // mkstemp makes the file private; the files written here are the game's and shared.
    if (::fchmod(fd.get(), 0644) != 0) abandon(errno);
    // The bytes reach the disk before the rename can put them in the file's place: after a
    // power cut the file is then the old one or the new one, never a new name over bytes the
    // system had not written yet. No test here can see this flush: a killed process loses
    // nothing the system already holds, and no test cuts the power. It stays all the same.
    if (::fsync(fd.get()) != 0) abandon(errno);
    if (fd.close() != 0) abandon(errno);
    return temporary;
}

// Puts temporary in path's place; a failure throws and leaves the temporary where it is.
void renameOver(const std::string& temporary, const std::string& path) {
    int err = faultAt(FileStep::Replace, path);
    if (err == 0 && ::rename(temporary.c_str(), path.c_str()) == 0) return;
    if (err == 0) err = errno;
    throw WriteError(path, std::strerror(err), err);
}

// A batch's record: a first line, then for each file its temporary and its path, a line each,
// then a last line. The last line tells a whole record from anything else.
constexpr const char* kRecordFirst = "commit\n";
constexpr const char* kRecordLast = "end\n";
constexpr std::uintmax_t kMaxRecordBytes = 1u << 20;

std::string recordIn(const std::string& folder) { return (std::filesystem::path(folder) / kCommitRecord).string(); }

// Whether temporary is one a batch writes for path: beside it, "." + its name + "." + six
// letters or digits.
bool temporaryOf(const std::string& temporary, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path t(temporary), p(path);
    if (t.parent_path() != p.parent_path() || !p.has_filename()) return false;
    const std::string name = t.filename().string(), stem = "." + p.filename().string() + ".";
    return name.size() == stem.size() + 6 && name.starts_with(stem) &&
           std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(uint8_t(c)); });
}

// A rename lasts once its folder is on disk too; a folder that cannot be synced leaves the
// file written all the same.
void syncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::vector<uint8_t> readFile(const std::string& path, std::uintmax_t maxBytes, const std::string& what) {
    return readWhole<std::vector<uint8_t>>(path, maxBytes, what);
}

std::string readTextFile(const std::string& path, std::uintmax_t maxBytes, const std::string& what) {
    return readWhole<std::string>(path, maxBytes, what);
}

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, std::uintmax_t maxBytes,
                                                   const std::string& what) {
    struct stat st {};
    Descriptor fd = openRegular(path, maxBytes, what, st);
    std::shared_ptr<MappedFile> file(new MappedFile());
    file->device_ = st.st_dev;
    file->inode_ = st.st_ino;
    file->size_ = static_cast<size_t>(st.st_size);
    // An empty file has nothing to map.
    if (file->size_ == 0) return file;
    void* at = ::mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (at == MAP_FAILED) failRead(path, what, std::strerror(errno), errno);
    file->data_ = static_cast<const uint8_t*>(at);
    file->path_ = path;
    file->descriptor_ = fd.release();
    return file;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
    if (descriptor_ >= 0) ::close(descriptor_);
}

size_t MappedFile::read(size_t offset, uint8_t* out, size_t count) const {
    size_t done = 0;
    while (done < count && offset + done < size_) {
        ssize_t n = ::pread(descriptor_, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failRead(path_, {}, std::strerror(errno), errno);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temporary = writeTemporary(path, bytes);
    try {
        renameOver(temporary, path);
    } catch (const WriteError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(folderOf(path));
}

void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

LineFile::LineFile(const std::string& path) {
    // Opened without blocking and emptied only once it is known to be a file: a pipe at path
    // would otherwise wait for a reader, and a device would be cut.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        const int err = errno;
        throw WriteError(path, std::strerror(err), err);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        const int err = errno;
        throw WriteError(path, std::strerror(err), err);
    }
    if (!S_ISREG(st.st_mode)) throw WriteError(path, "not a file", EINVAL);
    if (::ftruncate(fd.get(), 0) != 0) {
        const int err = errno;
        throw WriteError(path, std::strerror(err), err);
    }
    descriptor_ = fd.release();
}

LineFile::~LineFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool LineFile::append(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void removeLeftoverTemporaries(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // "." + a name + "." + the six characters mkstemp puts in place of XXXXXX.
        constexpr size_t kSuffix = 7;
        if (name.size() < 2 + kSuffix || name[0] != '.' || name[name.size() - kSuffix] != '.') continue;
        const bool unique = std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(uint8_t(c)); });
        if (!unique || !entry.is_regular_file(error)) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

FileBatch::~FileBatch() { discard(); }

void FileBatch::discard() {
    for (const Entry& e : entries_) ::unlink(e.temporary.c_str());
    entries_.clear();
}

void FileBatch::stage(const std::string& path, std::string_view bytes) {
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    std::string temporary;
    try {
        // The record keeps a path to a line.
        if (path.find('\n') != std::string::npos) throw WriteError(path, "a line end in the name", EINVAL);
        temporary = writeTemporary(path, bytes);
    } catch (const WriteError& e) {
        if (!failure_) failure_ = std::make_unique<WriteError>(e);
        throw;
    }
    if (same == entries_.end()) {
        entries_.push_back({path, std::move(temporary), std::string(bytes)});
        return;
    }
    ::unlink(same->temporary.c_str());
    same->temporary = std::move(temporary);
    same->bytes.assign(bytes);
}

const std::string* FileBatch::staged(const std::string& path) const {
    for (const Entry& e : entries_)
        if (e.path == path) return &e.bytes;
    return nullptr;
}

void FileBatch::commit() {
    if (failure_) {
        discard();
        throw WriteError(*failure_);
    }
    if (entries_.empty()) return;
    std::string record;
    if (entries_.size() > 1) {
        record = recordIn(folderOf(entries_.front().path));
        std::string text = kRecordFirst;
        for (const Entry& e : entries_) text += e.temporary + "\n" + e.path + "\n";
        text += kRecordLast;
        try {
            writeFileAtomically(record, text);
        } catch (const WriteError&) {
            discard();
            throw;
        }
    }
    // From here on the batch is as good as done: whatever stops it, completeCommit finishes it.
    std::vector<std::string> folders;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        try {
            renameOver(e.temporary, e.path);
        } catch (const WriteError&) {
            if (record.empty()) discard();
            // Otherwise the record and the temporaries not yet renamed stay for completeCommit.
            entries_.clear();
            throw;
        }
        std::string folder = folderOf(e.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    entries_.clear();
    for (const auto& folder : folders) syncFolder(folder);
    if (record.empty()) return;
    ::unlink(record.c_str());
    syncFolder(folderOf(record));
}

bool completeCommit(const std::string& folder) {
    const std::string record = recordIn(folder);
    struct stat st {};
    if (::lstat(record.c_str(), &st) != 0) return false;
    const std::string text = readTextFile(record, kMaxRecordBytes, "the record of an unfinished save");

    std::vector<std::pair<std::string, std::string>> renames;  // temporary, path
    bool whole = text.starts_with(kRecordFirst) && text.ends_with(kRecordLast);
    if (whole) {
        std::vector<std::string> lines;
        const size_t end = text.size() - std::strlen(kRecordLast);
        for (size_t at = std::strlen(kRecordFirst); at < end;) {
            const size_t next = text.find('\n', at);
            lines.push_back(text.substr(at, next - at));
            at = next + 1;
        }
        whole = lines.size() % 2 == 0;
        for (size_t i = 0; whole && i < lines.size(); i += 2) {
            whole = temporaryOf(lines[i], lines[i + 1]);
            renames.emplace_back(lines[i], lines[i + 1]);
        }
    }
    if (!whole) {
        ::unlink(record.c_str());
        return false;
    }
    std::vector<std::string> folders;
    for (const auto& [temporary, path] : renames) {
        struct stat t {};
        // A temporary already gone was renamed before the commit was cut short.
        if (::lstat(temporary.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) continue;
        renameOver(temporary, path);
        if (std::find(folders.begin(), folders.end(), folderOf(path)) == folders.end())
            folders.push_back(folderOf(path));
    }
    for (const auto& f : folders) syncFolder(f);
    ::unlink(record.c_str());
    syncFolder(folderOf(record));
    return true;
}

void setFileFault(FileFault fault) { fileFault() = std::move(fault); }

bool isFile(const std::string& path) { return statIs(path, S_IFREG); }

bool isFolder(const std::string& path) { return statIs(path, S_IFDIR); }

void makeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw Error("cannot create the folder " + path + ": " + ec.message());
}

std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> out;
    if (!isFolder(folder)) return out;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        out.push_back(std::filesystem::relative(it->path(), folder, kindError).generic_string());
    }
    if (ec) throw Error("cannot list the folder " + folder + ": " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace fw
