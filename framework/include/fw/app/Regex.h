#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// One successful match: group 0 is the whole match, then the capturing groups in order.
class RegexMatch {
public:
    // Number of groups, group 0 included.
    size_t size() const { return spans_.size(); }
    // Whether group i took part in the match (an optional group may not have).
    bool matched(size_t i) const { return i < spans_.size() && spans_[i].matched; }
    // The text of group i; empty when it did not take part.
    std::string group(size_t i) const;
    // Byte offsets of group i in the subject; npos when it did not take part.
    size_t start(size_t i) const;
    size_t end(size_t i) const;

private:
    friend class Regex;
    struct Span {
        bool matched = false;
        size_t start = 0, end = 0;
    };
    std::string subject_;
    std::vector<Span> spans_;
};

// A compiled PCRE2 pattern over UTF-8 text. Bad patterns and matching failures other than
// "no match" (invalid UTF-8, resource limits) throw fw::Error.
class Regex {
public:
    enum Flags : unsigned {
        None = 0,
        IgnoreCase = 1u << 0,
        DotAll = 1u << 1,     // "." also matches a line break
        Multiline = 1u << 2,  // "^" and "$" at every line
    };

    explicit Regex(std::string_view pattern, unsigned flags = None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    const std::string& pattern() const { return pattern_; }
    // Number of capturing groups, group 0 not counted.
    size_t captureCount() const;

    // The first match that starts at or after byte offset `from`.
    std::optional<RegexMatch> search(std::string_view subject, size_t from = 0) const;
    // A match that covers the whole subject.
    std::optional<RegexMatch> match(std::string_view subject) const;
    bool matches(std::string_view subject) const { return match(subject).has_value(); }

private:
    std::optional<RegexMatch> run(std::string_view subject, size_t from, unsigned options) const;
    struct Code;
    std::string pattern_;
    std::unique_ptr<Code> code_;
};

}  // namespace fw
