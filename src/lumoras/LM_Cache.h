#pragma once
// A cache of weak references by key that also holds the `size` most
// recently used objects strongly, so they stay alive while in use. A key
// whose object has gone is forgotten on lookup. Objects are shared_ptrs;
// a lookup with another type than the one stored gives nothing.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Log.h"

class LM_Cache {
public:
    LM_Cache(std::string id, int size) : id(std::move(id)), size(size) {}

    template <class T> void Add(const std::string& key, const std::shared_ptr<T>& object) {
        dict.insert_or_assign(key, Entry{object, std::type_index(typeid(T))});
    }
    // The indexer's setter: stores unless the key is present, and counts as a use.
    template <class T> void Set(const std::string& key, const std::shared_ptr<T>& object) {
        if (!dict.count(key)) Add(key, object);
        Touch(object);
    }
    template <class T> std::shared_ptr<T> Get(const std::string& key) {
        if (key.empty()) {
            Log::Warning("key should not be null or empty");
            return nullptr;
        }
        auto found = dict.find(key);
        if (found == dict.end()) return nullptr;
        std::shared_ptr<void> object = found->second.object.lock();
        if (!object) {
            dict.erase(found);
            return nullptr;
        }
        if (found->second.type != std::type_index(typeid(T))) return nullptr;
        Touch(object);
        return std::static_pointer_cast<T>(object);
    }
    std::size_t HeldCount() const { return list.size(); }

    std::string id;
    int size = 0;

private:
    struct Entry {
        std::weak_ptr<void> object;
        std::type_index type;
    };
    // Moves the object to the recent end, dropping the oldest beyond `size`.
    void Touch(const std::shared_ptr<void>& object) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == object) {
                list.erase(it);
                break;
            }
        }
        if (size <= 0) return;
        if (int(list.size()) >= size) list.pop_front();
        list.push_back(object);
    }

    std::deque<std::shared_ptr<void>> list;
    std::map<std::string, Entry> dict;
};
