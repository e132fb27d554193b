// SPDX-License-Identifier: MIT
// Prints sizeof of each container, node, string, stream and bit class next
// to the size of a mirror that holds exactly the fields the class is meant
// to carry (the same bases, the same order). A class larger than its mirror
// carries something more; one of the same size may still hide a small field
// in padding, which only reading the header tells.
//
// Output: one line per class, tab-separated: name, sizeof, mirror size.

#include "OvBits.h"
#include "OvContainers.h"
#include "OvEvent.h"
#include "OvStream.h"
#include "OvText.h"

#include <cstdint>
#include <cstdio>

namespace {

// The mirrors: the documented fields only.

struct MSequence {
    virtual ~MSequence();
    std::int32_t length, cursor;
};
template <class T>
struct MDynArray : MSequence {
    T* data;
    std::int32_t spaceSize, allocUnit;
};
struct MList : MSequence {
    void *curNode, *headNode, *lastNode;
};
template <class T>
struct MListNode {
    T data;
    void* next;
};
template <class T>
struct MDListNode : MListNode<T> {
    void* pre;
};
struct MQuene {
    virtual ~MQuene();
    std::int32_t maxLength;
};
struct MListQuene : MQuene {
    MList list;
};
struct MXList : MList {
    MDynArray<void*> nodeIndex;
    std::int32_t step;
};
template <class T>
struct MArray {
    virtual ~MArray();
    T* data;
    std::int32_t length;
};
template <class T>
struct MString : MArray<T> {
    std::int32_t textLength;
};
struct MStream {
    virtual ~MStream();
    std::int32_t position, length;
};
struct MDynArrayStream : MStream {
    MDynArray<char> bytes;
};
struct MDynArrayStreamEx : MStream {
    std::int32_t unitSize;
    MDynArray<void*> blocks;
};
struct MBitData {
    virtual ~MBitData();
    std::int32_t flag;
};
struct MBitArray {
    ~MBitArray() {} // user-declared, as in the class: its tail padding is reusable
    char* data;
    std::int32_t unitSize, length;
    bool owner;
};
struct MBit2dArray : MBitArray {
    std::int32_t rows, cols;
};
struct MEvent {
    MString<char16_t> name;
    void* data;
    std::uint32_t type;
};
struct MEventReactor {
    virtual void OnEvent();
    std::uint32_t filter;
};

void Row(const char* name, std::size_t size, std::size_t mirror) {
    std::printf("%s\t%zu\t%zu\n", name, size, mirror);
}

} // namespace

#define OV_ROW(Class, Mirror) Row(#Class, sizeof(Class), sizeof(Mirror))

int main() {
    OV_ROW(OvDynArray<std::int32_t>, MDynArray<std::int32_t>);
    OV_ROW(OvDynPArray<OvStringA>, MDynArray<void*>);
    OV_ROW(OvList<std::int32_t>, MList);
    OV_ROW(OvDList<std::int32_t>, MList);
    OV_ROW(OvPDList<OvStringA>, MList);
    OV_ROW(OvXList<std::int32_t>, MXList);
    OV_ROW(OvPXList<OvStringA>, MXList);
    OV_ROW(OvListQuene<std::int32_t>, MListQuene);
    OV_ROW(OvPDListQuene<OvStringA>, MListQuene);
    OV_ROW(OvListNode<std::int32_t>, MListNode<std::int32_t>);
    OV_ROW(OvDListNode<std::int32_t>, MDListNode<std::int32_t>);
    OV_ROW(OvArray<char>, MArray<char>);
    OV_ROW(OvStringA, MString<char>);
    OV_ROW(OvStringW, MString<char16_t>);
    OV_ROW(OvStream, MStream);
    OV_ROW(OvDynArrayStream, MDynArrayStream);
    OV_ROW(OvDynArrayStreamEx, MDynArrayStreamEx);
    OV_ROW(OvBitData, MBitData);
    OV_ROW(OvBitArray, MBitArray);
    OV_ROW(OvBit2dArray, MBit2dArray);
    OV_ROW(OvEvent, MEvent);
    OV_ROW(OvEventReactor, MEventReactor);
    return 0;
}
