// A compact document for large machine-written files, filled from nlohmann's event reader:
// values in blocks of a table rather than one allocation each, strings in blocks of
// characters, objects sorted once when they close.
#include "JsonDocument.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include <nlohmann/json.hpp>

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
// strings while the table grows.
struct Document::Storage {
    template <class T>
    struct Blocks {
        std::vector<std::unique_ptr<T[]>> blocks;
        size_t used = 0, capacity = 0;
        T* take(size_t n, size_t blockSize) {
            if (n == 0) return nullptr;
            if (capacity - used < n) {
                capacity = std::max(n, blockSize);
                blocks.push_back(std::make_unique_for_overwrite<T[]>(capacity));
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

}  // namespace

// Takes nlohmann's events (the names and signatures its reader calls) and keeps each value as
// it completes: children wait in a scratch list until their container closes, then move into
// the table in one piece. It follows the place being read, so that the faults nlohmann does not
// report by place (a number beyond a double) or does not see (a key given twice) name it.
class Builder {
public:
    using nl = nlohmann::json;

    explicit Builder(Document& doc) : doc_(doc) {}

    bool null() { return complete(Value{}); }
    bool boolean(bool b) {
        Value v;
        v.type_ = Value::Type::Boolean;
        v.bits_.boolean = b;
        return complete(v);
    }
    bool number_integer(nl::number_integer_t n) {
        Value v;
        // Written with a minus sign, "-0" too.
        v.type_ = Value::Type::Integer;
        v.bits_.integer = n;
        return complete(v);
    }
    bool number_unsigned(nl::number_unsigned_t n) {
        Value v;
        v.type_ = Value::Type::Unsigned;
        v.bits_.unsignedInteger = n;
        return complete(v);
    }
    bool number_float(nl::number_float_t d, const nl::string_t&) {
        Value v;
        v.type_ = Value::Type::Float;
        v.bits_.real = d;
        return complete(v);
    }
    bool string(nl::string_t& s) { return complete(kept(s)); }
    // Only binary formats have these; a JSON text never does.
    bool binary(nl::binary_t&) { throw Fault{Fault::Kind::Syntax, "parse error: a binary value", {}}; }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return complete(close()); }
    bool end_array() { return complete(close()); }

    // The key of the next member, refused when the object has it already.
    bool key(nl::string_t& k) {
        Frame& top = stack_.back();
        const Value key = kept(k);
        top.key = key.string();
        bool repeated = false;
        if (top.count < kScannedKeys) {
            for (size_t i = top.first; i < scratch_.size(); i += 2) repeated = repeated || scratch_[i].string() == top.key;
        } else {
            if (!top.keys) {
                top.keys = std::make_unique<std::unordered_set<std::string_view>>();
                for (size_t i = top.first; i < scratch_.size(); i += 2) top.keys->insert(scratch_[i].string());
            }
            repeated = !top.keys->insert(top.key).second;
        }
        if (repeated) placed(Fault::Kind::DuplicateKey, "key \"" + std::string(top.key) + "\" given twice");
        scratch_.push_back(key);
        return true;
    }

    [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The only fault nlohmann reports that is not one of syntax: a number its double cannot hold.
        if (dynamic_cast<const nl::out_of_range*>(&e)) placed(Fault::Kind::NumberRange, "a number beyond the range of a double");
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, ...".
        std::string what = e.what();
        const size_t close = what.find("] ");
        throw Fault{Fault::Kind::Syntax, close == std::string::npos ? what : what.substr(close + 2), {}};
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

    Value kept(const std::string& s) {
        char* chars = doc_.storage_->chars.take(s.size(), kCharBlock);
        std::copy(s.begin(), s.end(), chars);
        Value v;
        v.type_ = Value::Type::String;
        v.size_ = static_cast<uint32_t>(s.size());
        v.bits_.chars = chars;
        return v;
    }

    bool open(bool object) {
        Frame& f = stack_.emplace_back();
        f.object = object;
        f.first = scratch_.size();
        return true;
    }

    // A value is complete: it belongs to the container open around it, or is the document.
    bool complete(const Value& v) {
        if (stack_.empty()) {
            doc_.root_ = v;
            return true;
        }
        scratch_.push_back(v);
        ++stack_.back().count;
        return true;
    }

    // Moves the children of the innermost container into the table: members sorted by key.
    Value close() {
        Frame& top = stack_.back();
        const size_t n = scratch_.size() - top.first;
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

    Document& doc_;
    std::vector<Frame> stack_;
    std::vector<Value> scratch_;
    std::vector<size_t> order_;
};

Document Document::parse(std::string_view text) {
    // Sizes are kept in 32 bits.
    if (text.size() > UINT32_MAX) throw Fault{Fault::Kind::Syntax, "parse error: the text is too long", {}};
    Document doc;
    Builder builder(doc);
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    return doc;
}

}  // namespace fw::json
