#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace fw {

// Where a symbol's object lies in the text of a library.
struct SymbolSpan {
    std::string_view key;  // as written, between the quotes
    size_t begin = 0;      // the object's "{"
    size_t end = 0;        // one past its "}"
};

// The objects of "symbols" at least `minBytes` long whose keys are written without escapes,
// found by following brackets and strings only: a library that is not JSON yields spans a JSON
// reader then refuses, never ones that make it read something else. Spans are in text order.
std::vector<SymbolSpan> largeSymbolSpans(std::string_view text, size_t minBytes);

}  // namespace fw
