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

[[noreturn]] void failRead(const std::string& path, const std::string& what, const std::string& reason) {
    throw Error("cannot read " + (what.empty() ? path : what + " from " + path) + ": " + reason);
}

// Opens a regular file of at most maxBytes for reading, its status in st.
Descriptor openRegular(const std::string& path, std::uintmax_t maxBytes, const std::string& what, struct stat& st) {
    // Opening without blocking: a pipe in place of a file must be refused, not waited on.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) failRead(path, what, errno == ENOENT ? "no such file" : std::strerror(errno));
    if (::fstat(fd.get(), &st) != 0) failRead(path, what, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) failRead(path, what, "not a file");
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) failRead(path, what, "larger than " + sizeText(maxBytes));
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
        if (n < 0) failRead(path, what, std::strerror(errno));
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
    // mkstemp makes the file private; the files written here are the game's and shared.
    if (::fchmod(fd.get(), 0644) != 0) abandon(errno);
    if (::fsync(fd.get()) != 0) abandon(errno);
    if (fd.close() != 0) abandon(errno);
    return temporary;
}

void renameOver(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) == 0) return;
    const int err = errno;
    ::unlink(temporary.c_str());
    throw WriteError(path, std::strerror(err), err);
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
    if (at == MAP_FAILED) failRead(path, what, std::strerror(errno));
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
        if (n < 0) failRead(path_, {}, std::strerror(errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temporary = writeTemporary(path, bytes);
    renameOver(temporary, path);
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
    std::vector<std::string> folders;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        try {
            renameOver(e.temporary, e.path);
        } catch (const WriteError&) {
            // The renames so far stay; what is left of the batch is not half-replaced as well.
            entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i + 1));
            discard();
            throw;
        }
        std::string folder = folderOf(e.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    entries_.clear();
    for (const auto& folder : folders) syncFolder(folder);
}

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
