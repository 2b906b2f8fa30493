#pragma once
// One-line JSON records with keys in declaration order.
//
// A record lists its fields once, and that one list serves both directions:
//
//     struct CardData {
//         int ID = 0;
//         template <class V> void Fields(V& v) { v("ID", ID); }
//     };
//
// Writing emits every field in that order. Reading fills an existing record:
// keys that are missing, or whose value has the wrong JSON type, keep the
// record's current value, and keys the record does not declare are ignored.
// Lists are replaced as a whole by the array that is read. Enumerations are
// stored as their integers, shared records as the record they point to.
//
// Sections: 1. the JSON type  2. writing  3. reading  4. text helpers

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// --- 1. The JSON type ---------------------------------------------------------
// Objects keep insertion order; floats stay floats so 0.1f prints as 0.1.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

namespace jsonrecord_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};

struct Probe {
    template <class F> void operator()(const char*, F&) {}
};
}  // namespace jsonrecord_detail

template <class T>
concept JsonRecord = requires(T& t, jsonrecord_detail::Probe& p) { t.Fields(p); };

// --- 2. Writing ---------------------------------------------------------------
template <class T> Json ToJson(const T& value);

struct JsonWriter {
    Json& out;
    template <class F> void operator()(const char* key, const F& field) { out[key] = ToJson(field); }
};

template <class T> Json ToJson(const T& value) {
    using namespace jsonrecord_detail;
    if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        JsonWriter writer{object};
        // Fields() is written once for both directions; writing only reads through it.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJson(element));
        return array;
    } else if constexpr (IsShared<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else {
        return Json(value);
    }
}

// --- 3. Reading ---------------------------------------------------------------
template <class T> void FromJson(const Json& in, T& value);

struct JsonReader {
    const Json& in;
    template <class F> void operator()(const char* key, F& field) {
        auto it = in.find(key);
        if (it != in.end()) FromJson(*it, field);
    }
};

template <class T> void FromJson(const Json& in, T& value) {
    using namespace jsonrecord_detail;
    if constexpr (JsonRecord<T>) {
        if (!in.is_object()) return;
        JsonReader reader{in};
        value.Fields(reader);
    } else if constexpr (std::is_enum_v<T>) {
        if (in.is_number_integer()) value = static_cast<T>(in.template get<std::int64_t>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (in.is_boolean()) value = in.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (in.is_number_integer()) value = static_cast<T>(in.template get<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (in.is_number()) value = in.template get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_string()) value = in.template get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return;
        T list;
        list.reserve(in.size());
        for (const auto& element : in) {
            typename T::value_type item{};
            if constexpr (IsShared<typename T::value_type>::value)
                item = std::make_shared<typename T::value_type::element_type>();
            FromJson(element, item);
            list.push_back(std::move(item));
        }
        value = std::move(list);
    } else if constexpr (IsShared<T>::value) {
        if (in.is_null()) return;
        if (!value) value = std::make_shared<typename T::element_type>();
        FromJson(in, *value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// --- 4. Text helpers ----------------------------------------------------------
template <class T> std::string ToJsonLine(const T& value) { return ToJson(value).dump(); }

// Parses text as JSON; on failure returns false and describes the fault in *error.
inline bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Fills record from one JSON text; malformed text leaves it unchanged and returns false.
template <class T> bool FromJsonLine(std::string_view text, T& record, std::string* error = nullptr) {
    Json parsed;
    if (!ParseJson(text, parsed, error)) return false;
    FromJson(parsed, record);
    return true;
}
