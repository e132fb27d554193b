// SPDX-License-Identifier: MIT
// code_pages - one text through several 8-bit code pages.
//
// OvStringA holds bytes in the calling thread's code page (1252 unless set
// otherwise); OvStringW holds UTF-16. Converting between them goes through
// the page in force at the moment of the conversion, so a program that reads
// bytes from several sources switches the page around each conversion.
// Characters a page cannot hold become '?', bytes that do not decode U+FFFD.
// GetLength() of a string is its capacity in cells; Length() counts the text.

#include "OvText.h"

#include <cstdint>
#include <cstdio>

namespace {

void PrintBytes(const char* label, const OvStringA& s) {
    std::printf("%-22s", label);
    for (std::int32_t i = 0; i < s.Length(); ++i)
        std::printf(" %02X", static_cast<unsigned char>(s[i]));
    std::printf("\n");
}

// The 8-bit form of w in code page cp.
OvStringA Encode(const OvStringW& w, std::uint32_t cp) {
    const std::uint32_t was = OvGetThreadCodePage();
    OvSetThreadCodePage(cp);
    OvStringA bytes(w);
    OvSetThreadCodePage(was);
    return bytes;
}

OvStringW Decode(const OvStringA& bytes, std::uint32_t cp) {
    const std::uint32_t was = OvGetThreadCodePage();
    OvSetThreadCodePage(cp);
    OvStringW w(bytes);
    OvSetThreadCodePage(was);
    return w;
}

} // namespace

int main() {
    // "Café €5" as the 1252 bytes a Western Windows program writes.
    const OvStringA western("Caf\xE9 \x80"
                            "5");
    PrintBytes("1252 (Western):", western);

    const OvStringW text = Decode(western, 1252);
    std::printf("%-22s", "UTF-16 units:");
    for (std::int32_t i = 0; i < text.Length(); ++i)
        std::printf(" %04X", static_cast<unsigned>(text[i]));
    std::printf("\n");

    const OvStringA utf8 = Encode(text, 65001);
    PrintBytes("65001 (UTF-8):", utf8);
    std::printf("%-22s %s\n", "as UTF-8 text:", static_cast<const char*>(utf8));

    bool ok = Decode(utf8, 65001) == text && utf8.Length() == 10;
    // Pages the C library's converter supplies; a system without them reports so.
    if (OvSetThreadCodePage(932)) {
        OvSetThreadCodePage(1252);
        PrintBytes("932 (Japanese):", Encode(text, 932));
        const OvStringW kana = Decode(OvStringA("\x83\x4A\x83\x74\x83\x46"), 932); // "カフェ"
        PrintBytes("kana, back to UTF-8:", Encode(kana, 65001));
        ok = ok && kana.Length() == 3 && kana[0] == 0x30AB;
    } else {
        std::printf("code page 932 is not available here\n");
    }
    // A character the page lacks becomes '?'.
    const OvStringA greek = Encode(OvStringW(u"\u03A9 = 1"), 1252);
    PrintBytes("Omega in 1252:", greek);
    ok = ok && greek[0] == '?';
    return ok ? 0 : 1;
}
