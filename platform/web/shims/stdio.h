#pragma once

#include_next <stdio.h>

#if defined(__cplusplus) && !defined(RENAME_NOREPLACE)
#include <errno.h>

// The browser toolchain's C library has no renameat2. Answering ENOSYS sends the store to its
// fallback for file systems without the flag (look, then rename), which is sound on the page's
// one thread.
#define RENAME_NOREPLACE (1 << 0)
inline int renameat2(int, const char*, int, const char*, unsigned int) {
    errno = ENOSYS;
    return -1;
}
#endif
