#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenHandle.h"

class Utils {
public:
    // A uniformly drawn element; the list must not be empty.
    template <typename T>
    static const T& GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("GetRandomItem: the list is empty");
        return list[engine::Random::Range(0, static_cast<int>(list.size()))];
    }

    // `count` distinct elements (clamped to 0..size) in random order: the list is ordered by a fresh
    // random key per element and the first `count` are taken.
    template <typename T>
    static std::vector<T> GetRandomItems(const std::vector<T>& list, int count) {
        const size_t take = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(list.size())));
        std::vector<std::pair<uint64_t, size_t>> keyed;
        keyed.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keyed.emplace_back(engine::Random::Generator()(), i);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> picked;
        picked.reserve(take);
        for (size_t i = 0; i < take; ++i) picked.push_back(list[keyed[i].second]);
        return picked;
    }

    // Removes the first occurrence; true when there was one.
    template <typename T, typename V>
    static bool RemoveIfContains(std::vector<T>& list, const V& value) {
        auto found = std::find(list.begin(), list.end(), value);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }

    // The first element that is a `Wanted` (raw pointers, shared pointers or object handles).
    template <typename Wanted, typename Element>
    static bool TryGetObjectByType(const std::vector<Element>& list, Wanted*& found) {
        for (const auto& element : list) {
            if (auto* typed = dynamic_cast<Wanted*>(Raw(element))) {
                found = typed;
                return true;
            }
        }
        found = nullptr;
        return false;
    }

    // Kills a running tween where it is (no jump to its end); a finished or empty one is left alone.
    static void TryKill(engine::TweenHandle& tween) {
        if (tween.IsActive()) tween.Kill(false);
    }
    static bool ExistAndActive(const engine::TweenHandle& tween) { return tween.IsActive(); }

    static engine::Vector3 AddX(engine::Vector3 v, float amount) {
        v.x += amount;
        return v;
    }
    static engine::Vector3 AddZ(engine::Vector3 v, float amount) {
        v.z += amount;
        return v;
    }

private:
    template <typename T>
    static T* Raw(T* element) {
        return element;
    }
    template <typename T>
    static T* Raw(const std::shared_ptr<T>& element) {
        return element.get();
    }
    template <typename T>
    static T* Raw(const std::unique_ptr<T>& element) {
        return element.get();
    }
    template <typename T>
    static T* Raw(const engine::ObjectRef<T>& element) {
        return element.get();
    }
};
