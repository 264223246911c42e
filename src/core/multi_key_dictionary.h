#pragma once
// A dictionary of dictionaries: T1 -> (T2 -> T3). Reading by a first key creates its inner
// dictionary; asking whether a pair of keys is there creates nothing.
#include <cstddef>
#include <unordered_map>

namespace sk {

template <class T1, class T2, class T3>
class MultiKeyDictionary {
public:
    using Inner = std::unordered_map<T2, T3>;
    using Outer = std::unordered_map<T1, Inner>;

    // The inner dictionary of key, empty and newly added when there was none.
    Inner& operator[](const T1& key) { return map_[key]; }

    bool ContainsKey(const T1& key) const { return map_.find(key) != map_.end(); }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = map_.find(key1);
        return it != map_.end() && it->second.find(key2) != it->second.end();
    }

    size_t Count() const { return map_.size(); }
    bool Remove(const T1& key) { return map_.erase(key) > 0; }
    void Clear() { map_.clear(); }

    auto begin() { return map_.begin(); }
    auto end() { return map_.end(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    Outer map_;
};

}  // namespace sk
