#include "app/SanitizerSupport.h"

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>
#include <link.h>

#include <string_view>

// The leak suppressions live with the display code of the engine layer (DriverPinning.cpp).

namespace app {

void KeepGraphicsDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace app

#else

namespace app {
void KeepGraphicsDriversLoaded() {}
}  // namespace app

#endif
