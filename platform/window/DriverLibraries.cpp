#include "platform/window/DriverLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace rd {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Opening a loaded library again with RTLD_NODELETE marks it never to be unloaded; RTLD_NOLOAD
// keeps this from loading anything. The handle is never closed, on purpose.
int keepLoaded(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0] == '/')
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void DriverLibraries::keepLoadedUntilExit() {
    // Every library loaded so far: the driver's come and go with the context, and the program's
    // own code is in the executable, so none of its leaks is hidden by this.
    if (kLeakChecked) dl_iterate_phdr(keepLoaded, nullptr);
}

} // namespace rd
