// SPDX-License-Identifier: MIT
// OvGuardedPage.h - test input that ends right before an unreadable page.
//
// A read one element past the end of the input faults at once, in every
// build, so tests of code that walks to a terminator see any read beyond it
// without a sanitizer. On a system without page protection the block is
// plain heap memory sized exactly to the input (a sanitizer build still
// sees the over-read there).
//
//   OvGuardedPage<char> page;
//   const char* text = page.Place("ab\x82", 4); // the terminator is the last byte
//   Convert(text);

#ifndef ORVANBASE_TESTS_OVGUARDEDPAGE_H
#define ORVANBASE_TESTS_OVGUARDEDPAGE_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(_WIN32)
#include <windows.h>
#define OV_GUARDED_PAGE_WINDOWS 1
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define OV_GUARDED_PAGE_POSIX 1
#endif

/// A region of readable pages followed by one that faults on any access.
/// Place() copies n elements so that the last one sits directly before the
/// unreadable page; the region holds up to Capacity() elements.
template <class T>
class OvGuardedPage {
public:
    explicit OvGuardedPage(std::size_t readablePages = 1) {
#if defined(OV_GUARDED_PAGE_POSIX)
        m_pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        m_size = m_pageSize * (readablePages + 1);
        void* p = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            std::abort();
        m_base = static_cast<unsigned char*>(p);
        if (mprotect(m_base + m_pageSize * readablePages, m_pageSize, PROT_NONE) != 0)
            std::abort();
#elif defined(OV_GUARDED_PAGE_WINDOWS)
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        m_pageSize = info.dwPageSize;
        m_size = m_pageSize * (readablePages + 1);
        m_base = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, m_size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (!m_base ||
            !VirtualProtect(m_base + m_pageSize * readablePages, m_pageSize, PAGE_NOACCESS, &old))
            std::abort();
#else
        m_pageSize = 4096;
        m_size = m_pageSize * readablePages;
#endif
        m_end = m_pageSize * readablePages;
    }
    ~OvGuardedPage() {
#if defined(OV_GUARDED_PAGE_POSIX)
        munmap(m_base, m_size);
#elif defined(OV_GUARDED_PAGE_WINDOWS)
        VirtualFree(m_base, 0, MEM_RELEASE);
#endif
    }
    OvGuardedPage(const OvGuardedPage&) = delete;
    OvGuardedPage& operator=(const OvGuardedPage&) = delete;

    /// Elements that fit before the unreadable page.
    std::size_t Capacity() const { return m_end / sizeof(T); }

    /// Copies src[0..n) so that it ends at the unreadable page; n must not
    /// exceed Capacity(). The pointer stays valid until the next Place().
    const T* Place(const T* src, std::size_t n) {
#if defined(OV_GUARDED_PAGE_POSIX) || defined(OV_GUARDED_PAGE_WINDOWS)
        T* at = reinterpret_cast<T*>(m_base + m_end) - n;
#else
        m_heap.reset(new T[n]);
        T* at = m_heap.get();
#endif
        std::memcpy(at, src, n * sizeof(T));
        return at;
    }

private:
    unsigned char* m_base = nullptr;
    std::size_t m_pageSize = 0;
    std::size_t m_size = 0;
    std::size_t m_end = 0;
#if !defined(OV_GUARDED_PAGE_POSIX) && !defined(OV_GUARDED_PAGE_WINDOWS)
    std::unique_ptr<T[]> m_heap;
#endif
};

#endif // ORVANBASE_TESTS_OVGUARDEDPAGE_H
