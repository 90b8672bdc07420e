#include "platform/render/DriverPinning.h"

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>
#include <link.h>

#include <string_view>

// Libraries that keep allocations until the process ends: SDL's D-Bus connection and the GL
// drivers. Every program and test that opens a display links this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\n"
           "leak:libglapi.so\nleak:libX11.so\n";
}

namespace engine {

void DriverPinning::PinLoadedDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so") || name.find("mesa") != std::string_view::npos ||
                name.find("libLLVM") != std::string_view::npos ||
                name.find("libglapi") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace engine

#else

namespace engine {
void DriverPinning::PinLoadedDrivers() {}
}  // namespace engine

#endif
