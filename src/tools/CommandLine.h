#pragma once
// The options of one solitaire-tool command: "--name value" options, "--name"
// switches and plain arguments, checked against the names the command knows.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CommandLine {
public:
    // False (with *error) on an unknown option or an option without its value.
    bool Parse(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
               const std::set<std::string>& switches, std::string* error);

    bool Has(const std::string& name) const { return values_.count(name) || switches_.count(name); }
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    const std::vector<std::string>& Arguments() const { return arguments_; }

    // The option as a decimal integer ("-" and digits only) within [min, max];
    // false with a message naming the option otherwise. A missing option gives fallback.
    bool Integer(const std::string& name, std::int64_t min, std::int64_t max, std::int64_t fallback,
                 std::int64_t& out, std::string* error) const;
    static bool ParseDecimal(const std::string& text, std::int64_t& out);

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> switches_;
    std::vector<std::string> arguments_;
};
