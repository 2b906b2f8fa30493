#pragma once
// A loaded object of any type, as processes and requests hand it around
// (text, bytes, textures, bundles, dictionaries of results...). Requests
// check its type against the type they asked for.

#include <any>
#include <string>
#include <typeinfo>

using LM_Object = std::any;

// The readable name of a type: "string", "bytes" for byte arrays, else the
// C++ name without namespaces or template arguments' spelling noise.
std::string LM_TypeName(const std::type_info& type);

// A short text of an object for log lines: its value for text and numbers,
// "null" when empty, else its type name.
std::string LM_ObjectText(const LM_Object& object);
