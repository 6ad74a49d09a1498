#pragma once

#include_next <spawn.h>

#if defined(__cplusplus)
#include <errno.h>

// The browser toolchain's C library declares posix_spawnp but has none: a page starts no
// programs. The browser build opens web pages with the page's own launcher (window.open), so
// the desktop's launcher that would call this is never used there.
extern "C" inline int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                                   const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
#endif
