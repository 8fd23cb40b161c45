/*
 * Keeps the program's arguments in the shared AppState and applies the name=value ones to window
 * attributes. Arguments whose name starts with --window- set window or context attributes. Any
 * other name becomes a parameter unless that name is already present. Unmatched arguments are
 * skipped, and rejected names or values are traced and skipped.
 */
#include "fw/app/CommandLine.h"

#include <algorithm>

#include "app/AppState.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/app/Regex.h"

namespace fw {

namespace {

std::vector<std::string>& kept() { return AppState::get().arguments; }

// name=value; the branch reset (?|...) puts the value in group 2 with or without quotes.
const Regex& argumentPattern() {
    // [^=]+ stops at the first '=', so "a=b=c" gives name "a" and value "b=c". match() anchors
    // both ends, so the whole argument must fit. DotAll lets a value span newlines.
    static const Regex pattern(R"re(([^=]+)=(?|"(.*)"|'(.*)'|(.*)))re", Regex::DotAll);
    return pattern;
}

constexpr std::string_view kWindowPrefix = "--window-";

// Window attributes are tried first and context attributes only for names they don't know. A name
// neither knows, or a value refused, is traced and dropped.
void applyWindowArgument(WindowAttributes& attributes, const std::string& name, const std::string& value) {
    AttributeResult r = setWindowAttribute(attributes, name, value);
    if (r == AttributeResult::UnknownName) r = setContextAttribute(attributes.context, name, value);
    if (r == AttributeResult::UnknownName) {
        trace("command line: no window attribute \"" + name + "\"; ignored");
    } else if (r == AttributeResult::BadValue) {
        trace("command line: ignored the value \"" + value + "\" of the window attribute \"" + name + "\"");
    }
}

}  // namespace

void CommandLine::set(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // argv[0] is skipped, and a null entry becomes an empty string.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    set(std::move(arguments));
}

// Replaces any arguments kept before.
void CommandLine::set(std::vector<std::string> arguments) { kept() = std::move(arguments); }

const std::vector<std::string>& CommandLine::arguments() { return kept(); }

void CommandLine::applyTo(WindowAttributes& attributes) { applyTo(attributes, kept()); }

void CommandLine::applyTo(WindowAttributes& attributes, const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments) {
        std::optional<RegexMatch> m;
        try {
            m = argumentPattern().match(argument);
        } catch (const Error& e) {
            // Typically an argument that is not valid UTF-8.
            trace("command line: ignored an argument: " + std::string(e.what()));
            continue;
        }
        // No '=', or nothing before it, means no match; such arguments are skipped.
        if (!m) continue;
        std::string name = m->group(1);
        std::string value = m->group(2);
        if (name.starts_with(kWindowPrefix)) {
            // "--window-width=800" reaches the attribute setters as name "width" with value "800".
            applyWindowArgument(attributes, name.substr(kWindowPrefix.size()), value);
            continue;
        }
        auto& parameters = attributes.parameters;
        // The first value for a name wins: a parameter already in the attributes, or set by an
        // earlier argument, is kept.
        bool present = std::any_of(parameters.begin(), parameters.end(),
                                   [&](const auto& p) { return p.first == name; });
        if (!present) parameters.emplace_back(std::move(name), std::move(value));
    }
}

}  // namespace fw
