// Wraps PCRE2's 8-bit API. The width must be defined before pcre2.h is included. The constructor
// compiles the pattern once in UTF and Unicode-property mode, throwing with the failing offset on
// a bad pattern. search and match both call run(), which returns a RegexMatch holding its own copy
// of the subject and a start and end span for each group.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "fw/app/Regex.h"

#include <pcre2.h>

#include "fw/Error.h"

namespace fw {

namespace {

std::string pcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    // Result is the message length, or negative when the code is unknown or the buffer too small;
    // the number is shown instead.
    int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (n < 0) return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

}  // namespace

struct Regex::Code {
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

std::string RegexMatch::group(size_t i) const {
    // A group that took no part in the match reads as an empty string.
    if (!matched(i)) return {};
    return subject_.substr(spans_[i].start, spans_[i].end - spans_[i].start);
}

// npos marks a group that took no part.
size_t RegexMatch::start(size_t i) const { return matched(i) ? spans_[i].start : std::string::npos; }
size_t RegexMatch::end(size_t i) const { return matched(i) ? spans_[i].end : std::string::npos; }

Regex::Regex(std::string_view pattern, unsigned flags) : pattern_(pattern), code_(std::make_unique<Code>()) {
    // UCP so that \w, \d and \b know Japanese letters, not only ASCII.
    uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (flags & IgnoreCase) options |= PCRE2_CASELESS;
    if (flags & DotAll) options |= PCRE2_DOTALL;
    if (flags & Multiline) options |= PCRE2_MULTILINE;
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), options, &error,
                                &offset, nullptr);
    if (!code_->code) {
        // offset is where in the pattern compilation stopped.
        throw Error("bad regular expression \"" + pattern_ + "\" at offset " + std::to_string(offset) + ": " +
                    pcreMessage(error));
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

size_t Regex::captureCount() const {
    uint32_t n = 0;
    // Gives the highest group number. With a branch reset, alternatives share numbers, so the
    // command-line argument pattern counts 2.
    pcre2_pattern_info(code_->code, PCRE2_INFO_CAPTURECOUNT, &n);
    return n;
}

std::optional<RegexMatch> Regex::search(std::string_view subject, size_t from) const {
    return run(subject, from, 0);
}

std::optional<RegexMatch> Regex::match(std::string_view subject) const {
    // Both ends anchored: "a+" fails on "aab" here, while search finds "aa".
    return run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

std::optional<RegexMatch> Regex::run(std::string_view subject, size_t from, unsigned options) const {
    // A start past the end finds nothing; from == size still runs and can match an empty pattern.
    if (from > subject.size()) return std::nullopt;
    // Sized for this pattern's groups and freed on every exit, throws included.
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_->code, nullptr), &pcre2_match_data_free);
    if (!data) throw Error("out of memory matching \"" + pattern_ + "\"");
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from, options,
                         data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    // Any other negative code is an error, such as an invalid UTF-8 subject, and is thrown.
    if (rc < 0) throw Error("regular expression \"" + pattern_ + "\" failed: " + pcreMessage(rc));

    RegexMatch m;
    // Copied, so the match outlives the caller's string_view.
    m.subject_ = std::string(subject);
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
    // Group 0 is the whole match, so the argument pattern yields three spans.
    size_t groups = captureCount() + 1;
    m.spans_.resize(groups);
    for (size_t i = 0; i < groups; ++i) {
        // A group that took no part keeps its default span.
        if (ov[2 * i] == PCRE2_UNSET) continue;
        m.spans_[i] = {true, ov[2 * i], ov[2 * i + 1]};
    }
    return m;
}

}  // namespace fw
