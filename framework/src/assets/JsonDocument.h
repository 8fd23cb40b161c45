#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw::json {

// One value of a Document. Objects hold their members sorted by key (bytes compared as
// unsigned), each key once; arrays their elements in order. A value lives as long as its
// document.
class Value {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Type type() const { return type_; }
    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isBoolean() const { return type_ == Type::Boolean; }
    // A number written without fraction or exponent that fits 64 bits: those written with a
    // minus sign are Integer, the others Unsigned; every other number is Float.
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float; }
    bool isInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool isUnsigned() const { return type_ == Type::Unsigned; }

    bool boolean() const { return bits_.boolean; }
    // Either kind of integer, converted as C++ converts it.
    int64_t integer() const { return type_ == Type::Unsigned ? static_cast<int64_t>(bits_.unsignedInteger) : bits_.integer; }
    uint64_t unsignedInteger() const {
        return type_ == Type::Integer ? static_cast<uint64_t>(bits_.integer) : bits_.unsignedInteger;
    }
    // Any number as a double.
    double number() const;
    std::string_view string() const { return {bits_.chars, size_}; }

    // Elements of an array, members of an object.
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Value& operator[](size_t index) const { return bits_.children[index]; }
    std::string_view key(size_t member) const { return bits_.children[2 * member].string(); }
    const Value& value(size_t member) const { return bits_.children[2 * member + 1]; }
    // The member's value, or null.
    const Value* find(std::string_view key) const;

private:
    friend class Builder;
    Type type_ = Type::Null;
    uint32_t size_ = 0;
    union Bits {
        bool boolean;
        int64_t integer;
        uint64_t unsignedInteger;
        double real;
        const char* chars;
        const Value* children;  // arrays: the elements; objects: key and value, member by member
    } bits_{};
};

// A step of the way from the top of a document to a value: an array's index or an object's key.
struct Step {
    bool isIndex = false;
    size_t index = 0;
    std::string key;
};

// Why a text was refused. Syntax faults (anything that is not JSON, including ill-formed UTF-8)
// name the line and column; a number beyond the range of a double and a key given twice in one
// object name the place of the value instead, in `place`.
struct Fault {
    enum class Kind { Syntax, NumberRange, DuplicateKey };
    Kind kind = Kind::Syntax;
    std::string message;        // Syntax: "parse error at line L, column C: what"
    std::vector<Step> place;    // NumberRange, DuplicateKey: the value's place, outermost first
};

// A JSON text (RFC 8259, UTF-8, an optional byte-order mark) read whole into a compact table
// of values by nlohmann's reader, whose events come without recursion, so nesting is bounded
// by memory alone. Throws Fault. The document keeps its own copy of every string.
class Document {
public:
    static Document parse(std::string_view text);
    const Value& root() const { return root_; }

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

private:
    Document();
    friend class Builder;
    struct Storage;
    std::unique_ptr<Storage> storage_;
    Value root_;
};

}  // namespace fw::json
