// SPDX-License-Identifier: MIT
// OvScopedCodePage.h - a thread code page for the scope of a test.
//
//   OvScopedCodePage page(932);
//   ASSERT_TRUE(page.ok());   // false when this C library lacks the page
//   ...                       // 1252 again when the scope ends

#ifndef ORVANBASE_TESTS_OVSCOPEDCODEPAGE_H
#define ORVANBASE_TESTS_OVSCOPEDCODEPAGE_H

#include "OvText.h"

#include <cstdint>

class OvScopedCodePage {
public:
    explicit OvScopedCodePage(std::uint32_t cp) : m_ok(OvSetThreadCodePage(cp)) {}
    ~OvScopedCodePage() { OvSetThreadCodePage(1252); }
    OvScopedCodePage(const OvScopedCodePage&) = delete;
    OvScopedCodePage& operator=(const OvScopedCodePage&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

#endif // ORVANBASE_TESTS_OVSCOPEDCODEPAGE_H
