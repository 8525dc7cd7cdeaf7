// Preloaded into the compiler by scripts/huge-pages: the large anonymous mappings a compile
// makes are offered to the kernel as transparent huge pages, where the machine gives them only
// on request. A compile touches half a gigabyte of fresh memory; on a virtual machine every
// 4 KB page of it is a trip to the host, a huge page is one trip for 512 of them.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>
#include <sys/mman.h>

enum { kHugePage = 2 << 20 };

typedef void* (*TMmap)(void*, size_t, int, int, int, off_t);

void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset) {
    static TMmap next;
    if (!next) next = (TMmap)dlsym(RTLD_NEXT, "mmap");
    void* p = next(addr, length, prot, flags, fd, offset);
    if (p != MAP_FAILED && (flags & MAP_ANONYMOUS) && length >= kHugePage) {
        // Only advice: a kernel without huge pages refuses it, and the mapping stays as it is.
        const int saved = errno;
        madvise(p, length, MADV_HUGEPAGE);
        errno = saved;
    }
    return p;
}

void* mmap64(void*, size_t, int, int, int, off_t) __attribute__((alias("mmap")));
