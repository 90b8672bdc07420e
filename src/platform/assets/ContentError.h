#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be loaded: names the file, the JSON pointer inside it and what was
// expected there.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string expected)
        : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + expected),
          _file(std::move(file)), _pointer(std::move(pointer)), _expected(std::move(expected)) {}

    const std::string& file() const { return _file; }
    const std::string& pointer() const { return _pointer; }
    const std::string& expected() const { return _expected; }

private:
    std::string _file;
    std::string _pointer;
    std::string _expected;
};

}  // namespace engine
