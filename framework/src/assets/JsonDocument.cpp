// A JSON reader made for large machine-written files: one pass over the text, values in
// blocks of a table rather than one allocation each, strings without escapes left in the
// text, numbers converted without copying them.
#include "JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <unordered_set>

namespace fw::json {

double Value::number() const {
    switch (type_) {
        case Type::Integer: return static_cast<double>(bits_.integer);
        case Type::Unsigned: return static_cast<double>(bits_.unsignedInteger);
        case Type::Float: return bits_.real;
        default: return 0;
    }
}

const Value* Value::find(std::string_view wanted) const {
    if (type_ != Type::Object) return nullptr;
    size_t lo = 0, hi = size_;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        std::string_view k = key(mid);
        if (k == wanted) return &value(mid);
        if (k < wanted) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return nullptr;
}

// Blocks that never move once handed out, so that values may point at each other and at
// decoded strings while the table grows.
struct Document::Storage {
    template <class T>
    struct Blocks {
        std::vector<std::unique_ptr<T[]>> blocks;
        size_t used = 0, capacity = 0;
        T* take(size_t n, size_t blockSize) {
            if (n == 0) return nullptr;
            if (capacity - used < n) {
                capacity = std::max(n, blockSize);
                blocks.push_back(std::make_unique<T[]>(capacity));
                used = 0;
            }
            T* out = blocks.back().get() + used;
            used += n;
            return out;
        }
    };
    Blocks<Value> values;
    Blocks<char> chars;
};

Document::Document() : storage_(std::make_unique<Storage>()) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

namespace {

// Large enough that a block is its own mapping, given back to the system when the document goes.
constexpr size_t kValueBlock = 16384;
constexpr size_t kCharBlock = 65536;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0.
size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    auto in = [&](size_t i, unsigned lo, unsigned hi) { return p + i < end && p[i] >= lo && p[i] <= hi; };
    auto more = [&](size_t i) { return in(i, 0x80, 0xBF); };
    unsigned c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return more(1) ? 2 : 0;
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && more(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return more(1) && more(2) ? 3 : 0;
    if (c == 0xED) return in(1, 0x80, 0x9F) && more(2) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && more(2) && more(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return more(1) && more(2) && more(3) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && more(2) && more(3) ? 4 : 0;
    return 0;
}

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

class Parser {
public:
    Parser(std::string_view text, Document& doc)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), doc_(doc) {}

    void run() {
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
        for (;;) {
            // A value is expected here.
            skipSpace();
            if (p_ == end_) syntax("unexpected end of input; expected a value");
            Value v;
            char c = *p_;
            if (c == '{' || c == '[') {
                ++p_;
                open(c == '{');
                skipSpace();
                if (p_ < end_ && *p_ == (c == '{' ? '}' : ']')) {
                    ++p_;
                    v = close();
                } else {
                    if (c == '{') member();
                    continue;
                }
            } else {
                v = scalar();
            }
            // The value is complete: it belongs to the container open around it, which may
            // then close in turn.
            for (;;) {
                if (stack_.empty()) {
                    doc_.root_ = v;
                    skipSpace();
                    if (p_ != end_) syntax("expected end of input");
                    return;
                }
                Frame& top = stack_.back();
                scratch_.push_back(v);
                ++top.count;
                skipSpace();
                if (p_ == end_) syntax(top.object ? "unexpected end of input; expected ',' or '}'"
                                                  : "unexpected end of input; expected ',' or ']'");
                if (*p_ == ',') {
                    ++p_;
                    if (top.object) member();
                    break;
                }
                if (*p_ != (top.object ? '}' : ']')) syntax(top.object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++p_;
                v = close();
            }
        }
    }

private:
    struct Frame {
        bool object = false;
        size_t first = 0;  // where its children start in scratch_
        size_t count = 0;  // elements, or members, so far
        std::string_view key;  // objects: the key of the member being read
        std::unique_ptr<std::unordered_set<std::string_view>> keys;  // larger objects: keys so far
    };

    // Objects up to this many members look for a repeated key among the ones before.
    static constexpr size_t kScannedKeys = 16;

    [[noreturn]] void syntax(const std::string& what) const {
        size_t line = 1, column = 1;
        for (const char* q = begin_; q < p_ && q < end_; ++q) {
            if (*q == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw Fault{Fault::Kind::Syntax,
                    "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what,
                    {}};
    }

    // The place of the value being read.
    [[noreturn]] void placed(Fault::Kind kind, const std::string& what) const {
        Fault fault{kind, what, {}};
        for (const Frame& f : stack_) {
            Step s;
            s.isIndex = !f.object;
            if (f.object) {
                s.key = std::string(f.key);
            } else {
                s.index = f.count;
            }
            fault.place.push_back(std::move(s));
        }
        throw fault;
    }

    void skipSpace() {
        while (p_ < end_ && isSpace(*p_)) ++p_;
    }

    void open(bool object) {
        Frame f;
        f.object = object;
        f.first = scratch_.size();
        stack_.push_back(std::move(f));
    }

    // Reads `"key" :` of the next member, refusing a key the object has already.
    void member() {
        skipSpace();
        if (p_ == end_ || *p_ != '"') syntax("expected a string as an object's key");
        Value key = string();
        skipSpace();
        if (p_ == end_ || *p_ != ':') syntax("expected ':' after an object's key");
        ++p_;
        Frame& top = stack_.back();
        std::string_view k = key.string();
        top.key = k;
        bool repeated = false;
        if (top.count < kScannedKeys) {
            for (size_t i = top.first; i < scratch_.size(); i += 2) repeated = repeated || scratch_[i].string() == k;
        } else {
            if (!top.keys) {
                top.keys = std::make_unique<std::unordered_set<std::string_view>>();
                for (size_t i = top.first; i < scratch_.size(); i += 2) top.keys->insert(scratch_[i].string());
            }
            repeated = !top.keys->insert(k).second;
        }
        if (repeated) placed(Fault::Kind::DuplicateKey, "key \"" + std::string(k) + "\" given twice");
        scratch_.push_back(key);
    }

    // Moves the children of the innermost container into the table: members sorted by key.
    Value close() {
        Frame& top = stack_.back();
        size_t n = scratch_.size() - top.first;
        Value v;
        v.type_ = top.object ? Value::Type::Object : Value::Type::Array;
        v.size_ = static_cast<uint32_t>(top.count);
        Value* out = doc_.storage_->values.take(n, kValueBlock);
        const Value* from = scratch_.data() + top.first;
        if (top.object && top.count > 1) {
            order_.resize(top.count);
            std::iota(order_.begin(), order_.end(), size_t{0});
            std::sort(order_.begin(), order_.end(),
                      [from](size_t a, size_t b) { return from[2 * a].string() < from[2 * b].string(); });
            for (size_t m = 0; m < top.count; ++m) {
                out[2 * m] = from[2 * order_[m]];
                out[2 * m + 1] = from[2 * order_[m] + 1];
            }
        } else {
            std::copy(from, from + n, out);
        }
        v.bits_.children = out;
        scratch_.resize(top.first);
        stack_.pop_back();
        return v;
    }

    Value scalar() {
        Value v;
        switch (*p_) {
            case '"': return string();
            case 't': literal("true"); v.type_ = Value::Type::Boolean; v.bits_.boolean = true; return v;
            case 'f': literal("false"); v.type_ = Value::Type::Boolean; v.bits_.boolean = false; return v;
            case 'n': literal("null"); return v;
            default:
                if (*p_ == '-' || isDigit(*p_)) return number();
                syntax("expected a value");
        }
    }

    void literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            syntax("invalid literal");
        p_ += word.size();
    }

    Value number() {
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !isDigit(*p_)) syntax("invalid number; expected a digit");
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        const char* integerEnd = p_;
        bool real = false;
        if (p_ < end_ && *p_ == '.') {
            real = true;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) syntax("invalid number; expected a digit after '.'");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        const char* exponent = nullptr;
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            real = true;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            exponent = p_;
            if (p_ == end_ || !isDigit(*p_)) syntax("invalid number; expected a digit in the exponent");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        Value v;
        if (!real) {
            if (negative) {
                if (std::from_chars(start, p_, v.bits_.integer).ec == std::errc()) {
                    v.type_ = Value::Type::Integer;
                    return v;
                }
            } else if (std::from_chars(start, p_, v.bits_.unsignedInteger).ec == std::errc()) {
                v.type_ = Value::Type::Unsigned;
                return v;
            }
            // Beyond 64 bits: a double, as any other number.
        }
        v.type_ = Value::Type::Float;
        auto result = std::from_chars(start, p_, v.bits_.real);
        if (result.ec == std::errc::result_out_of_range) {
            // Too large or too small for a double; too small is zero.
            if (beyondDouble(start + (negative ? 1 : 0), integerEnd, exponent, p_))
                placed(Fault::Kind::NumberRange, "a number beyond the range of a double");
            v.bits_.real = negative ? -0.0 : 0.0;
        } else if (result.ec != std::errc() || result.ptr != p_) {
            syntax("invalid number");
        }
        return v;
    }

    // Whether a number that is out of a double's range is so by being too large: its first
    // significant digit stands far left of the decimal point rather than far right of it.
    static bool beyondDouble(const char* digits, const char* integerEnd, const char* exponent, const char* end) {
        long long place = 0;  // the power of ten of the first significant digit, plus one
        const char* q = digits;
        while (q < integerEnd && *q == '0') ++q;
        if (q < integerEnd) {
            place = integerEnd - q;
        } else if (integerEnd < end && *integerEnd == '.') {
            for (q = integerEnd + 1; q < end && *q == '0'; ++q) --place;
        }
        long long e = 0;
        if (exponent) {
            for (q = exponent; q < end && isDigit(*q) && e < 1000000000; ++q) e = e * 10 + (*q - '0');
            if (exponent[-1] == '-') e = -e;
        }
        return place + e > 0;
    }

    // A string, p_ at its opening quote.
    Value string() {
        const char* start = ++p_;
        while (p_ < end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        if (p_ < end_ && *p_ == '"') {
            ++p_;
            return stringValue(start, static_cast<size_t>(p_ - 1 - start));
        }
        // Escapes or bytes beyond ASCII: checked, and decoded where needed.
        decoded_.assign(start, p_);
        bool escaped = false;
        for (;;) {
            if (p_ == end_) syntax("unexpected end of input in a string");
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) syntax("control character in a string; it must be escaped");
            if (c >= 0x80) {
                size_t n = utf8Length(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
                if (n == 0) syntax("ill-formed UTF-8 in a string");
                decoded_.append(p_, n);
                p_ += n;
                continue;
            }
            if (c != '\\') {
                decoded_ += static_cast<char>(c);
                ++p_;
                continue;
            }
            escaped = true;
            ++p_;
            if (p_ == end_) syntax("unexpected end of input in a string");
            switch (*p_++) {
                case '"': decoded_ += '"'; break;
                case '\\': decoded_ += '\\'; break;
                case '/': decoded_ += '/'; break;
                case 'b': decoded_ += '\b'; break;
                case 'f': decoded_ += '\f'; break;
                case 'n': decoded_ += '\n'; break;
                case 'r': decoded_ += '\r'; break;
                case 't': decoded_ += '\t'; break;
                case 'u': {
                    uint32_t code = hex4();
                    if (code >= 0xDC00 && code <= 0xDFFF) syntax("a low surrogate escape without a high one before it");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            syntax("a high surrogate escape must be followed by a low one");
                        p_ += 2;
                        uint32_t low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) syntax("a high surrogate escape must be followed by a low one");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(decoded_, code);
                    break;
                }
                default: --p_; syntax("invalid escape in a string");
            }
        }
        ++p_;
        if (!escaped) return stringValue(start, static_cast<size_t>(p_ - 1 - start));
        char* kept = doc_.storage_->chars.take(decoded_.size(), kCharBlock);
        std::copy(decoded_.begin(), decoded_.end(), kept);
        return stringValue(kept, decoded_.size());
    }

    static Value stringValue(const char* chars, size_t size) {
        Value v;
        v.type_ = Value::Type::String;
        v.size_ = static_cast<uint32_t>(size);
        v.bits_.chars = chars;
        return v;
    }

    uint32_t hex4() {
        if (end_ - p_ < 4) syntax("unexpected end of input in a \\u escape");
        uint32_t code = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            char c = *p_;
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) syntax("a \\u escape needs four hexadecimal digits");
            code = code * 16 + static_cast<uint32_t>(d);
        }
        return code;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    Document& doc_;
    std::vector<Frame> stack_;
    std::vector<Value> scratch_;
    std::vector<size_t> order_;
    std::string decoded_;
};

Document Document::parse(std::string_view text) {
    // Sizes are kept in 32 bits.
    if (text.size() > UINT32_MAX) throw Fault{Fault::Kind::Syntax, "parse error: the text is too long", {}};
    Document doc;
    Parser(text, doc).run();
    return doc;
}

}  // namespace fw::json
