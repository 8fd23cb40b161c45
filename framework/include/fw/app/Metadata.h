#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// The application's metadata: texts by key, kept in the order the keys were first set.
class Metadata {
public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the value of a key that exists (keeping its place), or appends the key.
    void set(std::string key, std::string value) {
        for (auto& e : entries_) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }

    std::optional<std::string> get(std::string_view key) const {
        for (const auto& e : entries_) {
            if (e.first == key) return e.second;
        }
        return std::nullopt;
    }

    bool has(std::string_view key) const { return get(key).has_value(); }
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace fw
