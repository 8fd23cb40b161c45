#include "fw/text/Font.h"

#include "fw/Error.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"

namespace fw {

namespace {
// The text layer's part of the runtime record: the registered fonts, and every font file's
// bytes held anywhere, so that each is held once.
struct FontRegistry : RuntimePart {
    std::vector<std::shared_ptr<Font>> fonts;
    std::vector<std::weak_ptr<const std::vector<uint8_t>>> held;
    void reset() override {
        fonts.clear();
        held.clear();
    }
};
std::vector<std::shared_ptr<Font>>& registry() { return runtimePart<FontRegistry>().fonts; }
}  // namespace

void Font::construct(const std::string& name) {
    if (!name.empty()) fontName_ = name;
}

std::shared_ptr<const std::vector<uint8_t>> Font::bytes() const {
    if (bytes_) return bytes_;
    auto data = readFile(fontPath_, limits::kFileBytes, "font \"" + fontName_ + "\"");
    if (data.empty()) throw Error("font file " + fontPath_ + " is empty");
    bytes_ = holdBytes(std::move(data));
    return bytes_;
}

void Font::setBytes(std::vector<uint8_t> bytes) { bytes_ = holdBytes(std::move(bytes)); }

std::shared_ptr<const std::vector<uint8_t>> Font::holdBytes(std::vector<uint8_t> bytes) {
    auto& held = runtimePart<FontRegistry>().held;
    std::erase_if(held, [](const auto& w) { return w.expired(); });
    for (const auto& w : held)
        if (auto copy = w.lock(); copy && *copy == bytes) return copy;
    auto copy = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    held.push_back(copy);
    return copy;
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

std::vector<std::shared_ptr<Font>> Font::enumerateFonts() { return registry(); }

void Font::clearRegistry() { registry().clear(); }

}  // namespace fw
