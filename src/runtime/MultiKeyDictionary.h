#pragma once
// A dictionary keyed by a pair of keys: a dictionary from K1 to an inner
// dictionary from K2 to V.
//
//     MultiKeyDictionary<std::string, int, float> d;
//     d["cards"][3] = 1.5f;          // [k1] creates the inner dictionary when missing
//     d.ContainsKey("cards", 3);     // true; looking up never creates anything

#include <unordered_map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
public:
    bool ContainsKey(const K1& k1, const K2& k2) const {
        auto inner = this->find(k1);
        return inner != this->end() && inner->second.contains(k2);
    }
};
