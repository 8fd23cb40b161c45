#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fw {

class MappedFile;

// A font file's bytes, held in memory or mapped from the file.
using FontBytes = std::span<const uint8_t>;

// A font known by name. Subclasses set their name and path and then call construct();
// registering one makes the name usable in text formats.
class Font {
public:
    Font() = default;
    Font(std::string name, std::string path) : fontName_(std::move(name)), fontPath_(std::move(path)) {}
    virtual ~Font() = default;

    const std::string& fontName() const { return fontName_; }
    const std::string& fontPath() const { return fontPath_; }
    std::string fontStyle() const { return "regular"; }
    std::string fontType() const { return "embedded"; }

    // The font file's bytes, mapped from fontPath on first use (a relative path from the
    // working directory); throws fw::Error naming the path when it cannot be read.
    std::shared_ptr<const FontBytes> bytes() const;
    void setBytes(std::vector<uint8_t> bytes);
    void setBytes(std::shared_ptr<const FontBytes> bytes) { bytes_ = std::move(bytes); }
    // Font files are large (megabytes) and the same file is often reached by several fonts
    // or paths: bytes equal to a copy still held anywhere in the process share that copy,
    // and a file already mapped is not mapped again. A file is mapped rather than read, so
    // that only the parts of it in use are loaded, as the file's pages.
    static std::shared_ptr<const FontBytes> holdBytes(std::vector<uint8_t> bytes);
    static std::shared_ptr<const FontBytes> holdFile(const std::string& path, std::uintmax_t maxBytes,
                                                     const std::string& what = {});
    // The file held bytes are mapped from; null for bytes held in memory.
    static std::shared_ptr<const MappedFile> fileOf(const FontBytes* bytes);

    // Registry of fonts by name.
    static void registerFont(std::shared_ptr<Font> font);
    static std::shared_ptr<Font> byName(const std::string& name);
    static std::vector<std::shared_ptr<Font>> enumerateFonts();
    static void clearRegistry();

protected:
    // The framework's own construction: loads nothing yet; `name` overrides when given.
    void construct(const std::string& name = "");
    std::string fontName_;
    std::string fontPath_;

private:
    mutable std::shared_ptr<const FontBytes> bytes_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace fw
