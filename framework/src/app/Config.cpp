/*
 * Config is an ordered list of named values in which setting an existing name replaces its value
 * in place. It can look up a value or its text, and it can push every field into window
 * attributes, trying window attributes first and then context attributes.
 */
#include "fw/app/Config.h"

#include "fw/Trace.h"

namespace fw {

Config::Config(std::initializer_list<Field> fields) {
    // With a name listed twice, the later value wins but keeps the first one's position.
    for (const auto& f : fields) set(f.first, f.second);
}

Config& Config::set(std::string name, Value value) {
    for (auto& f : fields_) {
        if (f.first == name) {
            f.second = std::move(value);
            return *this;
        }
    }
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

// Linear search. The pointer stays valid only until fields_ changes, because adding a field may
// reallocate.
const Config::Value* Config::find(std::string_view name) const {
    for (const auto& f : fields_) {
        if (f.first == name) return &f.second;
    }
    return nullptr;
}

std::optional<std::string> Config::text(std::string_view name) const {
    const Value* v = find(name);
    if (!v) return std::nullopt;
    return attributeValueText(*v);
}

void Config::applyTo(WindowAttributes& attributes) const {
    for (const auto& [name, value] : fields_) {
        AttributeResult r = setWindowAttribute(attributes, name, value);
        if (r == AttributeResult::UnknownName) r = setContextAttribute(attributes.context, name, value);
        // Unknown names are passed over silently here; only refused values are traced.
        if (r == AttributeResult::BadValue) {
            trace("configuration: ignored " + describeAttributeValue(value) + " for the window attribute \"" + name +
                  "\"");
        }
    }
}

}  // namespace fw
