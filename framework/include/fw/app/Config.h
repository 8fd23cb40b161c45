#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/app/WindowAttributes.h"

namespace fw {

// A configuration record handed to the start-up: fields by name, in the order they were
// first set. Values are none, a flag, a number or text.
class Config {
public:
    using Value = AttributeValue;
    using Field = std::pair<std::string, Value>;

    Config() = default;
    Config(std::initializer_list<Field> fields);

    // Replaces the value of a field that exists (keeping its place), or appends the field.
    Config& set(std::string name, Value value);
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The field's value, or null when there is no such field.
    const Value* find(std::string_view name) const;
    // The field as text (numbers without a fraction print as integers); nothing when the
    // field is missing or its value is none.
    std::optional<std::string> text(std::string_view name) const;

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    // Applies every field, in the record's order, to the window attribute of its name, or
    // else to the drawing-context attribute of its name; other fields are ignored. A value
    // that does not fit is ignored with a trace line.
    void applyTo(WindowAttributes& attributes) const;

private:
    std::vector<Field> fields_;
};

}  // namespace fw
