/*
 * Gives types and loaded objects short texts for log lines.
 */
#include "lumoras/LM_Object.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

std::string LM_TypeName(const std::type_info& type) {
    // Named by hand, since the general path would yield a long basic_string spelling.
    if (type == typeid(std::string)) return "string";
    if (type == typeid(std::vector<std::uint8_t>)) return "bytes";
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    // Keep the last name of a qualified one, as "Texture" for "ns::Texture".
    const std::size_t bracket = text.find('<');
    // Searching back from the first bracket skips colons inside template arguments:
    // "ns::Box<ns::Item>" gives "Box<ns::Item>".
    const std::size_t colons = text.rfind("::", bracket);
    if (colons != std::string::npos) text = text.substr(colons + 2);
    return text;
}

std::string LM_ObjectText(const LM_Object& object) {
    if (!object.has_value()) return "null";
    // The pointer form yields null on a mismatch instead of throwing, and matches exact types
    // only.
    if (const auto* text = std::any_cast<std::string>(&object)) return *text;
    if (const auto* number = std::any_cast<int>(&object)) return std::to_string(*number);
    if (const auto* number = std::any_cast<double>(&object)) return std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&object)) return std::to_string(*number);
    if (const auto* flag = std::any_cast<bool>(&object)) return *flag ? "True" : "False";
    return LM_TypeName(object.type());
}
