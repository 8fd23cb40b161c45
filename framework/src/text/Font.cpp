/*
 * Keeps the runtime's fonts by name and shares font bytes so that equal contents are held once.
 * Font::bytes maps the font's file on first use through holdFile, which reuses held bytes from the
 * same file or with equal contents; holdBytes does the same for bytes given in memory. Both record
 * the result through hold as a weak entry, so the registry never keeps bytes alive itself, and
 * heldBytes drops entries whose last user has let go. Registering a name already present replaces
 * that font.
 */
#include "fw/text/Font.h"

#include <algorithm>

#include "fw/Error.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"

namespace fw {

namespace {
// What one held FontBytes keeps alive: its bytes in memory, or the file they are mapped from.
struct HeldBytes {
    // The view handed out; it points into owned or into the mapping, which is why the holder must
    // live as long as the view.
    FontBytes bytes;
    std::vector<uint8_t> owned;
    std::shared_ptr<const MappedFile> file;
};

struct Held {
    std::weak_ptr<const FontBytes> bytes;
    std::weak_ptr<const MappedFile> file;  // expired for bytes held in memory
};

// The text layer's part of the runtime record: the registered fonts, and every font file's
// bytes held anywhere, so that each is held once.
struct FontRegistry : RuntimePart {
    std::vector<std::shared_ptr<Font>> fonts;
    std::vector<Held> held;
    // Bytes still in use stay alive through their users' pointers after a reset, but are no longer
    // found for sharing.
    void reset() override {
        fonts.clear();
        held.clear();
    }
};
std::vector<std::shared_ptr<Font>>& registry() { return runtimePart<FontRegistry>().fonts; }

std::vector<Held>& heldBytes() {
    auto& held = runtimePart<FontRegistry>().held;
    // Pruned on each lookup, so every entry left still has a live user.
    std::erase_if(held, [](const Held& h) { return h.bytes.expired(); });
    return held;
}

std::shared_ptr<const FontBytes> hold(std::shared_ptr<HeldBytes> holder) {
    // Aliasing pointer: it points at holder->bytes but owns the whole holder, keeping the owned
    // vector or the mapping alive.
    std::shared_ptr<const FontBytes> bytes(holder, &holder->bytes);
    runtimePart<FontRegistry>().held.push_back({bytes, holder->file});
    return bytes;
}
}  // namespace

void Font::construct(const std::string& name) {
    // An empty name keeps the name the font already had.
    if (!name.empty()) fontName_ = name;
}

std::shared_ptr<const FontBytes> Font::bytes() const {
    // The first call maps the file; later calls return the same pointer.
    if (bytes_) return bytes_;
    auto held = holdFile(fontPath_, limits::kFileBytes, "font \"" + fontName_ + "\"");
    // Throws before caching, so the next call tries the file again.
    if (held->empty()) throw Error("font file " + fontPath_ + " is empty");
    bytes_ = std::move(held);
    return bytes_;
}

void Font::setBytes(std::vector<uint8_t> bytes) { bytes_ = holdBytes(std::move(bytes)); }

std::shared_ptr<const FontBytes> Font::holdBytes(std::vector<uint8_t> bytes) {
    // A linear scan comparing whole contents; on a match the given vector is dropped and the
    // existing bytes are shared.
    for (const auto& h : heldBytes())
        if (auto copy = h.bytes.lock(); copy && std::ranges::equal(*copy, bytes)) return copy;
    auto holder = std::make_shared<HeldBytes>();
    holder->owned = std::move(bytes);
    // Set after the move, so the view points at the vector's final storage.
    holder->bytes = holder->owned;
    return hold(std::move(holder));
}

std::shared_ptr<const FontBytes> Font::holdFile(const std::string& path, std::uintmax_t maxBytes,
                                                const std::string& what) {
    auto file = MappedFile::open(path, maxBytes, what);
    const FontBytes mapped(file->data(), file->size());
    for (const auto& h : heldBytes()) {
        auto copy = h.bytes.lock();
        if (!copy) continue;
        // Mapped bytes are matched by file identity, in-memory bytes by contents.
        if (auto other = h.file.lock()) {
            if (other->sameFile(*file)) return copy;
        } else if (std::ranges::equal(*copy, mapped)) {
            // The same bytes already in memory: the mapping, and the pages the comparison
            // touched, go again.
            return copy;
        }
    }
    auto holder = std::make_shared<HeldBytes>();
    holder->bytes = mapped;
    holder->file = std::move(file);
    return hold(std::move(holder));
}

// Null for bytes held in memory and for bytes not held at all.
std::shared_ptr<const MappedFile> Font::fileOf(const FontBytes* bytes) {
    for (const auto& h : heldBytes())
        if (auto held = h.bytes.lock(); held && held.get() == bytes) return h.file.lock();
    return nullptr;
}

void Font::registerFont(std::shared_ptr<Font> font) {
    if (!font) return;
    auto& r = registry();
    for (auto& f : r)
        if (f->fontName() == font->fontName()) {
            f = std::move(font);
            return;
        }
    r.push_back(std::move(font));
}

std::shared_ptr<Font> Font::byName(const std::string& name) {
    for (auto& f : registry())
        if (f->fontName() == name) return f;
    return nullptr;
}

// Returns a copy of the list.
std::vector<std::shared_ptr<Font>> Font::enumerateFonts() { return registry(); }

void Font::clearRegistry() { registry().clear(); }

}  // namespace fw
