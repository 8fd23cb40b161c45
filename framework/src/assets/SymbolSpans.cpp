// A skim over a library's text that finds where its large symbols lie, so that they can be
// read apart from the rest. Only brackets and strings are followed, the way a JSON reader
// follows them; what the text means is left to the reader of each part.
#include "SymbolSpans.h"

namespace fw {

std::vector<SymbolSpan> largeSymbolSpans(std::string_view text, size_t minBytes) {
    std::vector<SymbolSpan> out;
    int depth = 0;
    // For the containers at depths 1 and 2: whether the next string in them is a key.
    bool isObject[3] = {};
    bool keyNext[3] = {};
    std::string_view topKey;     // the last key of the top level
    std::string_view symbolKey;  // the last key inside "symbols", if written without escapes
    bool symbolKeyPlain = false;
    bool inSymbols = false;      // the container at depth 2 is the object of "symbols"
    size_t begin = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '"': {
                const size_t start = ++i;
                bool escaped = false;
                for (; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\') {
                        escaped = true;
                        ++i;
                    }
                }
                // Not closed: nothing after it can be placed.
                if (i >= text.size()) return out;
                if (depth == 1 && keyNext[1]) {
                    topKey = escaped ? std::string_view() : text.substr(start, i - start);
                    keyNext[1] = false;
                } else if (depth == 2 && keyNext[2]) {
                    symbolKey = text.substr(start, i - start);
                    symbolKeyPlain = !escaped;
                    keyNext[2] = false;
                }
                break;
            }
            case '{':
            case '[':
                ++depth;
                if (depth <= 2) isObject[depth] = keyNext[depth] = text[i] == '{';
                if (depth == 2) inSymbols = isObject[1] && isObject[2] && topKey == "symbols";
                if (depth == 3 && inSymbols && symbolKeyPlain && text[i] == '{') begin = i;
                break;
            case '}':
            case ']':
                if (depth == 0) return out;
                if (depth == 3 && begin != std::string_view::npos) {
                    if (i + 1 - begin >= minBytes) out.push_back({symbolKey, begin, i + 1});
                    begin = std::string_view::npos;
                }
                --depth;
                if (depth < 2) inSymbols = false;
                break;
            case ',':
                if (depth == 1 || depth == 2) keyNext[depth] = isObject[depth];
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace fw
