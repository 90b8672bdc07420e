#pragma once

namespace engine {

// Keeps the GL drivers loaded for the life of the process under the address sanitizer, so that
// what they keep at exit is reported against their names (and matched by the suppressions
// below) instead of against an unloaded module.
class DriverPinning {
public:
    static void PinLoadedDrivers();
};

}  // namespace engine
