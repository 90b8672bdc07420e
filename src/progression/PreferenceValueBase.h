#pragma once

#include <string>

namespace Hollowmere {

// One key of the preferences store. Nothing is cached: every read and write goes to the store.
class PreferenceValueBase {
public:
    explicit PreferenceValueBase(std::string name) : _prefsName(std::move(name)) {}
    virtual ~PreferenceValueBase() = default;

    const std::string& PrefsName() const { return _prefsName; }
    bool HasKey() const;
    virtual std::string ToString() const = 0;

private:
    std::string _prefsName;
};

}  // namespace Hollowmere
