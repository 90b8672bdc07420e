#pragma once

#include <memory>
#include <vector>

#include "combat/ModifierBase.h"

// Queries that pick modifiers out of a list; none changes the list.
class AbilityExtensions {
public:
    // The elements that are a T (or derived), in list order.
    template <typename T>
    static std::vector<std::shared_ptr<T>> FindWithType(const ModifierList& list) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& modifier : list) {
            if (auto typed = std::dynamic_pointer_cast<T>(modifier)) found.push_back(std::move(typed));
        }
        return found;
    }

    // The elements that implement the interface I, typed as I, in list order.
    template <typename I>
    static std::vector<std::shared_ptr<I>> FindWithInterface(const ModifierList& list) {
        return FindWithType<I>(list);
    }

    // The elements that implement I, kept as modifiers, in list order.
    template <typename I>
    static ModifierList FilterByInterface(const ModifierList& list) {
        ModifierList found;
        for (const auto& modifier : list) {
            if (dynamic_cast<const I*>(modifier.get())) found.push_back(modifier);
        }
        return found;
    }

    // The first element that is a T; false and null when there is none.
    template <typename T>
    static bool TryGetByType(const ModifierList& list, T*& found) {
        for (const auto& modifier : list) {
            if (auto* typed = dynamic_cast<T*>(modifier.get())) {
                found = typed;
                return true;
            }
        }
        found = nullptr;
        return false;
    }

    template <typename I>
    static bool TryGetByInterface(const ModifierList& list, I*& found) {
        return TryGetByType<I>(list, found);
    }
};
