// SPDX-License-Identifier: MIT
// Watches the library's objects of static storage being built when the
// library is loaded and torn down when the process exits.
//
// A replacement operator new records each allocation that the library makes
// while it is loaded and while the program tags its own calls (registering
// reactors, posting events); operator delete records the release of each of
// those. The program forks: the child does the work and streams the records
// to the parent through a pipe until its very end, after the library's static
// objects are destroyed; the parent then checks that
//
//   - the posted-event queue and the reactor registry were built while the
//     library was loaded, the queue first (its list head is allocated before
//     the registry's), and torn down in the reverse order (every registry
//     node is freed before the first queued event);
//   - both class descriptors were still unbuilt (all bytes zero) while the
//     queue and the registry were built, and were built before the program's
//     own code ran;
//   - events still queued at exit are freed and never delivered.
//
// The two descriptors allocate nothing, so which of them is built first
// leaves no trace; it follows from their definition order in the one file
// that defines all four objects, which the checks confirm for the others.
// The program has a main of its own and no test framework, so that nothing
// else of its own allocates.

#include "OvEvent.h"
#include "OvRtClass.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum Tag : char { kNone, kLoad, kRegistry, kQueue };

/// One fact, in the order it happened.
struct Record {
    char kind;           // 'A' allocation, 'F' release, 'D' delivery to the tripwire
    Tag tag;             // who allocated
    bool descriptorsRaw; // both descriptors were all zero bytes at the allocation
    const void* p;
};

constexpr int kMaxRecords = 512;
Record g_early[kMaxRecords]; // made before the pipe exists
int g_nEarly = 0;
int g_pipe = -1;         // the child's end
const void* g_live[256]; // tracked blocks not yet released
int g_nLive = 0;
Tag g_tag = kLoad; // until the program's own static initialization
bool g_tracking = true;

void Emit(const Record& r) {
    if (g_pipe >= 0) {
        if (write(g_pipe, &r, sizeof r) != static_cast<ssize_t>(sizeof r))
            _exit(3);
    } else if (g_nEarly < kMaxRecords) {
        g_early[g_nEarly++] = r;
    }
}

bool IsRaw(const OvRxClassInfo& ci) {
    const auto* bytes = reinterpret_cast<const volatile unsigned char*>(&ci);
    for (std::size_t i = 0; i < sizeof ci; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

bool CalledFromLibrary(const void* returnAddress) {
    Dl_info info;
    return dladdr(returnAddress, &info) && info.dli_fname &&
           std::strstr(info.dli_fname, "libOrvanBase") != nullptr;
}

// Stays alive through the teardown: its destructor is trivial and never registered.
struct Tripwire : OvEventReactor {
    void OnEvent(const char16_t*, void*) override { Emit({'D', kNone, false, nullptr}); }
} g_tripwire;

// The program's first code after the library is loaded.
struct EarlyCaller {
    EarlyCaller() {
        g_tag = kQueue;
        OvPostEvent(u"posted before main", nullptr, 0);
        g_tag = kNone;
    }
} g_earlyCaller;

int g_failures = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++g_failures;
    }
}

struct Block {
    const void* p;
    Tag tag;
    bool descriptorsRaw;
    int allocated, freed; // record indices; freed is 0 while alive
};

void Check(const Record* records, int n) {
    static Block blocks[kMaxRecords];
    int nBlocks = 0;
    bool delivered = false;
    for (int i = 0; i < n; ++i) {
        const Record& r = records[i];
        if (r.kind == 'A' && nBlocks < kMaxRecords)
            blocks[nBlocks++] = {r.p, r.tag, r.descriptorsRaw, i + 1, 0};
        if (r.kind == 'D')
            delivered = true;
        if (r.kind == 'F') {
            for (int b = nBlocks; b-- > 0;) {
                if (blocks[b].p == r.p && blocks[b].freed == 0) {
                    blocks[b].freed = i + 1;
                    break;
                }
            }
        }
    }

    int loadBlocks = 0, queued = 0, registered = 0;
    int firstQueueFree = 1 << 30, lastRegistryFree = 0;
    bool allFreed = true, rawWhileLoading = true;
    for (int i = 0; i < nBlocks; ++i) {
        const Block& b = blocks[i];
        if (b.tag == kLoad) {
            ++loadBlocks;
            rawWhileLoading = rawWhileLoading && b.descriptorsRaw;
        }
        if (b.tag == kRegistry || b.tag == kQueue)
            allFreed = allFreed && b.freed != 0;
        if (b.tag == kQueue && b.freed) {
            ++queued;
            if (b.freed < firstQueueFree)
                firstQueueFree = b.freed;
        }
        if (b.tag == kRegistry && b.freed) {
            ++registered;
            if (b.freed > lastRegistryFree)
                lastRegistryFree = b.freed;
        }
    }
    Expect(loadBlocks >= 2, "the queue and the registry allocate while the library loads");
    Expect(rawWhileLoading, "the descriptors are built after the queue and the registry");
    Expect(queued > 0 && registered > 0, "registry nodes and queued events are tracked");
    Expect(allFreed, "every registry node and every queued event is freed at exit");
    Expect(!delivered, "events still queued at exit are not delivered");
    Expect(lastRegistryFree < firstQueueFree, "the registry is torn down before the queue");

    // Load-time blocks freed with the registry belong to it, the later ones to the queue.
    int lastQueueBuilt = 0, firstRegistryBuilt = 1 << 30, queueHeads = 0, registryHeads = 0;
    for (int i = 0; i < nBlocks; ++i) {
        const Block& b = blocks[i];
        if (b.tag != kLoad || b.freed == 0 || b.freed < lastRegistryFree)
            continue;
        if (b.freed < firstQueueFree) {
            ++registryHeads;
            if (b.allocated < firstRegistryBuilt)
                firstRegistryBuilt = b.allocated;
        } else {
            ++queueHeads;
            if (b.allocated > lastQueueBuilt)
                lastQueueBuilt = b.allocated;
        }
    }
    Expect(queueHeads > 0 && registryHeads > 0,
           "the queue and the registry were built at load and freed at exit");
    Expect(lastQueueBuilt < firstRegistryBuilt, "the queue is built before the registry");
}

int Child(int pipe) {
    g_pipe = pipe;
    for (int i = 0; i < g_nEarly; ++i)
        Emit(g_early[i]);

    const OvRxClassInfo& root = OvRxRunTimeClass::GetStaticCI();
    const OvRxClassInfo& dyn = OvRxDynCreateClass::GetStaticCI();
    if (std::strcmp(root.GetClassName(), "OvRxRunTimeClass") != 0 ||
        std::strcmp(dyn.GetClassName(), "OvRxDynCreateClass") != 0 ||
        dyn.GetBaseClassInfo(0) != &root) {
        std::fprintf(stderr, "FAILED: the descriptors are built before the program runs\n");
        return 1;
    }

    g_tag = kRegistry;
    OvRegisterReactor(&g_tripwire);
    OvRegisterReactor(&g_tripwire);
    g_tag = kQueue;
    OvPostEvent(u"left in the queue", nullptr, 1);
    OvPostEvent(u"also left in the queue", nullptr, 2);
    g_tag = kNone;
    return 0; // the pipe closes when the process is gone, after the library's teardown
}

} // namespace

int main() {
    int fds[2];
    if (pipe(fds) != 0)
        return 2;
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        close(fds[0]);
        return Child(fds[1]);
    }
    g_tracking = false;
    close(fds[1]);

    static Record records[kMaxRecords];
    int n = 0;
    for (Record r; read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) {
        if (n < kMaxRecords)
            records[n++] = r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Expect(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the child ran to its end");
    Check(records, n);
    if (g_failures != 0)
        return 1;
    std::puts("library statics: construction and teardown order ok");
    return 0;
}

// The replacements stay out of line, so that the compiler does not see free()
// meet a pointer from new where it inlines them.
__attribute__((noinline)) void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (g_tracking && g_tag != kNone && g_nLive < 256 &&
        CalledFromLibrary(__builtin_return_address(0))) {
        g_live[g_nLive++] = p;
        Emit({'A', g_tag,
              IsRaw(OvRxRunTimeClass::s_classInfo) && IsRaw(OvRxDynCreateClass::s_classInfo), p});
    }
    return p;
}

__attribute__((noinline)) void operator delete(void* p) noexcept {
    for (int i = 0; p && g_tracking && i < g_nLive; ++i) {
        if (g_live[i] == p) {
            g_live[i] = g_live[--g_nLive];
            Emit({'F', kNone, false, p});
            break;
        }
    }
    std::free(p);
}

__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { operator delete(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
