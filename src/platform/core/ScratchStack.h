#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Reusable lists for code that calls hooks while it walks a list: a hook may start the same code
// again, so each nesting level leases a list of its own. Lists keep their capacity, so a steady
// frame allocates nothing.
template <typename T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : _stack(stack) {
            if (_stack._depth == _stack._lists.size())
                _stack._lists.push_back(std::make_unique<std::vector<T>>());
            _list = _stack._lists[_stack._depth++].get();
        }
        ~Lease() {
            _list->clear();
            --_stack._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& list() { return *_list; }

    private:
        ScratchStack& _stack;
        std::vector<T>* _list = nullptr;
    };

private:
    std::vector<std::unique_ptr<std::vector<T>>> _lists;  // by pointer: leased lists never move
    size_t _depth = 0;
};

}  // namespace engine
