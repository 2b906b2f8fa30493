/*
 * Sorts a command's arguments into values, switches and plain arguments, using the names the
 * caller passes in. Parse fills the members once; Value and Integer then look them up, and Integer
 * leaves the digits to ParseDecimal before it applies the range.
 */
#include "tools/CommandLine.h"

#include <limits>

bool CommandLine::Parse(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                        const std::set<std::string>& switches, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" marks an option, so "-5" or "-" is a plain argument.
        if (arg.rfind("--", 0) != 0) {
            arguments_.push_back(arg);
        } else if (switches.count(arg)) {
            switches_.insert(arg);
        } else if (valueOptions.count(arg)) {
            if (i + 1 >= args.size()) {
                if (error) *error = arg + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, even with a leading "--"; a
            // repeated option keeps its last value.
            values_[arg] = args[++i];
        } else {
            if (error) *error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

bool CommandLine::ParseDecimal(const std::string& text, std::int64_t& out) {
    size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // Rejects empty text and more than 18 digits; 18 always fit in 64 bits, so the sum below
    // cannot overflow. A lone "-" fails at the digit test.
    if (at == text.size() || text.size() - at > 18) return false;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    out = text[0] == '-' ? -value : value;
    return true;
}

bool CommandLine::Integer(const std::string& name, std::int64_t min, std::int64_t max, std::int64_t fallback,
                          std::int64_t& out, std::string* error) const {
    auto it = values_.find(name);
    if (it == values_.end()) {
        // The fallback is not held to min and max.
        out = fallback;
        return true;
    }
    std::int64_t value = 0;
    if (!ParseDecimal(it->second, value)) {
        if (error) *error = name + " must be a decimal integer, not \"" + it->second + "\"";
        return false;
    }
    if (value < min || value > max) {
        // The largest 64-bit value as max means no upper limit, so the message names only the
        // minimum.
        if (error)
            *error = name + " must be " +
                     (max == std::numeric_limits<std::int64_t>::max() ? "at least " + std::to_string(min)
                                                                       : "between " + std::to_string(min) + " and " +
                                                                             std::to_string(max)) +
                     ", not " + it->second;
        return false;
    }
    out = value;
    return true;
}
