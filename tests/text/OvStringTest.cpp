// SPDX-License-Identifier: MIT
// The rules that OvStringA and OvStringW share run as typed tests over both,
// so that the twins cannot drift apart.

#include "OvText.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Opens the protected operations for tests.
template <class S>
class Open : public S {
public:
    using S::S;
    Open() = default;
    using S::Copy;
    using S::SetEnd;
    using S::SetLength;
};

// The primary template is only declared, so using the fixture with any type other than the two
// below fails to compile.
template <class S>
struct Units;
template <>
struct Units<OvStringA> {
    using C = char;
};
template <>
struct Units<OvStringW> {
    using C = char16_t;
};

template <class S>
class OvStringTwins : public ::testing::Test {
protected:
    using C = typename Units<S>::C;
    using Text = std::basic_string<C>;

    /// An ASCII (or \x..) literal in this string's unit type, byte by byte.
    static Text T(const char* ascii) {
        Text out;
        // The cast to unsigned char keeps "\xe9" at 00E9 in a 16-bit unit. Where char is signed, a
        // direct cast would sign-extend it to FFE9. The loop stops at the first zero, so tests
        // that need embedded zeros add them separately.
        for (const char* p = ascii; *p; ++p)
            out.push_back(static_cast<C>(static_cast<unsigned char>(*p)));
        return out;
    }
    static S Make(const char* ascii) { return S(T(ascii).c_str()); }
    /// The Length() characters of s, embedded zeros included.
    static Text Of(const S& s) { return Text(s.GetDataBuffer(), std::size_t(s.Length())); }
    /// The text holds what its length says, and the terminator sits behind it.
    static void ExpectText(const S& s, const char* ascii, std::int32_t capacity) {
        EXPECT_EQ(Of(s), T(ascii));
        // The capacity counts cells including the one for the terminator, so an exactly sized
        // "abc" has 4.
        EXPECT_EQ(s.GetLength(), capacity) << "capacity";
        // This assertion comes before the read of the terminator because a length equal to the
        // capacity would make that read run past the block.
        ASSERT_LT(s.Length(), s.GetLength());
        EXPECT_EQ(s.GetDataBuffer()[s.Length()], C(0)) << "terminator";
    }
};

using Twins = ::testing::Types<OvStringA, OvStringW>;
struct TwinNames {
    template <class S>
    static std::string GetName(int) {
        return std::is_same<S, OvStringA>::value ? "A" : "W";
    }
};
TYPED_TEST_SUITE(OvStringTwins, Twins, TwinNames);

TYPED_TEST(OvStringTwins, ConstructionAndCapacities) {
    using S = TypeParam;
    // Even the empty string owns one cell with the terminator, so its buffer pointer is not null
    // and can be read as a C string.
    S empty;
    ASSERT_NE(empty.GetDataBuffer(), nullptr);
    this->ExpectText(empty, "", 1);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty == this->T("").c_str());

    // A number asks for room for that many characters, and one cell is added for the terminator. A
    // negative count is treated as 0.
    this->ExpectText(S(5), "", 6);
    this->ExpectText(S(-4), "", 1);
    this->ExpectText(S(nullptr), "", 1);
    this->ExpectText(S(static_cast<const typename TestFixture::C*>(nullptr)), "", 1);
    this->ExpectText(this->Make("abc"), "abc", 4);

    S roomy(10);
    roomy << this->T("xy").c_str();
    S copy(roomy);
    // A copy is sized by the text and not by the source's capacity: 11 cells holding "xy" become
    // 3.
    this->ExpectText(copy, "xy", 3);
    EXPECT_NE(copy.GetDataBuffer(), roomy.GetDataBuffer());
    const S seven(7);
    this->ExpectText(S(seven), "", 1);
}

TYPED_TEST(OvStringTwins, StorageGrowsToExactlyWhatTheTextNeeds) {
    using S = TypeParam;
    S s;
    s << this->T("a")[0];
    this->ExpectText(s, "a", 2);
    s << this->T("bc").c_str();
    this->ExpectText(s, "abc", 4);
    // Reset drops the text but keeps the 4 cells. Only FreeExtra shrinks them to what the text
    // needs.
    s.Reset();
    this->ExpectText(s, "", 4);
    s.FreeExtra();
    this->ExpectText(s, "", 1);

    // Room to spare: edits stay in the block.
    S big(20);
    const auto* block = big.GetDataBuffer();
    big << this->T("hello").c_str();
    // The steps give ">hello", then ">hello!!" by inserting at the end position 6, then ">ello!!"
    // once index 1 is deleted. None of them passes the 20 characters reserved.
    big.Insert(0, this->T(">")[0]);
    big.Insert(6, this->Make("!!"));
    big.Del(1);
    this->ExpectText(big, ">ello!!", 21);
    EXPECT_EQ(big.GetDataBuffer(), block);
    big = this->T("z").c_str();
    this->ExpectText(big, "z", 21);
    big.FreeExtra();
    this->ExpectText(big, "z", 2);

    // Assignment keeps a larger capacity and grows a smaller one exactly.
    S small = this->Make("ab");
    small = this->Make("wxyz");
    this->ExpectText(small, "wxyz", 5);
    small = this->Make("q");
    this->ExpectText(small, "q", 5);
    // Assigning a null text empties the string and keeps its cells, like assigning any shorter
    // text.
    small = static_cast<const typename TestFixture::C*>(nullptr);
    this->ExpectText(small, "", 5);

    this->ExpectText(this->Make("abc") + this->Make("de"), "abcde", 6);
    this->ExpectText(S() + S(), "", 1);
}

TYPED_TEST(OvStringTwins, EmbeddedZerosCountButEndTheTextForReaders) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    S s = this->Make("a");
    s << C(0) << this->T("b")[0];
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(s.GetLength(), 4);
    // The comparison treats the right side as a C string and stops at the embedded zero, so a
    // string of length 3 equals "a" here.
    EXPECT_TRUE(s == this->T("a").c_str());
    S other;
    other << s;
    EXPECT_EQ(other.Length(), 3); // whole text length
    S viaPointer;
    viaPointer << static_cast<const C*>(s);
    EXPECT_EQ(viaPointer.Length(), 1); // up to the first zero
}

TYPED_TEST(OvStringTwins, DeletingAndInserting) {
    using S = TypeParam;
    // The edits are lambdas without captures, so they convert to plain function pointers. Each one
    // works on a fresh "abcde".
    struct Case {
        const char* name;
        void (*edit)(S&);
        const char* expected;
    };
    // Del with two arguments takes inclusive positions, not a count: Del(1,3) removes 'b', 'c' and
    // 'd'. Positions outside the text are cut to it, so Del(-3,1) removes indices 0 and 1, and a
    // range that ends before it starts removes nothing.
    const Case cases[] = {
        {"Del(1,3)", [](S& s) { s.Del(1, 3); }, "ae"},
        {"Del(2,2)", [](S& s) { s.Del(2, 2); }, "abde"},
        {"Del(1)", [](S& s) { s.Del(1); }, "acde"},
        {"Del(4)", [](S& s) { s.Del(4); }, "abcd"},
        {"DelLeft(2)", [](S& s) { s.DelLeft(2); }, "cde"},
        {"DelRight(2)", [](S& s) { s.DelRight(2); }, "abc"},
        {"DelLeft(5)", [](S& s) { s.DelLeft(5); }, ""},
        {"DelRight(0)", [](S& s) { s.DelRight(0); }, "abcde"},
        {"Insert(0,c)", [](S& s) { s.Insert(0, TestFixture::T("x")[0]); }, "xabcde"},
        {"Insert(5,c)", [](S& s) { s.Insert(5, TestFixture::T("x")[0]); }, "abcdex"},
        // Unchecked positions are made safe.
        {"Insert(-1,c)", [](S& s) { s.Insert(-1, TestFixture::T("x")[0]); }, "abcde"},
        {"Insert(6,c)", [](S& s) { s.Insert(6, TestFixture::T("x")[0]); }, "abcde"},
        {"Del(-1)", [](S& s) { s.Del(-1); }, "abcde"},
        {"Del(5)", [](S& s) { s.Del(5); }, "abcde"},
        {"Del(-3,1)", [](S& s) { s.Del(-3, 1); }, "cde"},
        {"Del(3,99)", [](S& s) { s.Del(3, 99); }, "abc"},
        {"Del(3,2)", [](S& s) { s.Del(3, 2); }, "abcde"},
        {"Del(7,9)", [](S& s) { s.Del(7, 9); }, "abcde"},
        {"DelLeft(9)", [](S& s) { s.DelLeft(9); }, ""},
        {"DelLeft(-2)", [](S& s) { s.DelLeft(-2); }, "abcde"},
        {"DelRight(9)", [](S& s) { s.DelRight(9); }, ""},
        {"DelRight(-2)", [](S& s) { s.DelRight(-2); }, "abcde"},
    };
    for (const Case& c : cases) {
        S s = this->Make("abcde");
        c.edit(s);
        SCOPED_TRACE(c.name);
        // Six characters after an insertion need 7 cells. Everything else still has the 6 cells
        // that "abcde" started with.
        const std::int32_t growth = s.Length() > 5 ? s.Length() + 1 : 6;
        this->ExpectText(s, c.expected, growth); // deletions keep the capacity
    }
}

TYPED_TEST(OvStringTwins, InsertingAString) {
    using S = TypeParam;
    // A position from 0 up to and including the length is accepted, the last one meaning append.
    // Beyond that Insert returns false and changes nothing. An empty text at a valid position
    // succeeds without new cells.
    struct Case {
        std::int32_t p;
        const char* other;
        bool ok;
        const char* expected;
        std::int32_t capacity;
    } cases[] = {
        {2, "cd", true, "abcd", 5}, {0, "x", true, "xab", 4},  {1, "", true, "ab", 3},
        {3, "x", false, "ab", 3},   {-1, "x", false, "ab", 3},
    };
    for (const Case& c : cases) {
        S s = this->Make("ab");
        EXPECT_EQ(s.Insert(c.p, this->Make(c.other)), c.ok) << c.p;
        this->ExpectText(s, c.expected, c.capacity);
    }
    S single = this->Make("ab");
    single.Insert(1, this->T("x")[0]);
    this->ExpectText(single, "axb", 4);
}

TYPED_TEST(OvStringTwins, Slicing) {
    using S = TypeParam;
    const S s = this->Make("abcd");
    // Left and Right take a number of characters, while Mid takes an inclusive first and last
    // position, so Mid(1, 2) is "bc" and Mid(0, 3) is the whole text.
    this->ExpectText(s.Left(2), "ab", 3);
    this->ExpectText(s.Right(2), "cd", 3);
    this->ExpectText(s.Mid(1, 2), "bc", 3);
    this->ExpectText(s.Mid(1, 0), "", 1);
    this->ExpectText(s.Left(0), "", 1);
    this->ExpectText(s.Mid(0, 3), "abcd", 5);
    // Out of range: cut to the text.
    this->ExpectText(s.Left(9), "abcd", 5);
    this->ExpectText(s.Right(9), "abcd", 5);
    this->ExpectText(s.Left(-1), "", 1);
    // Only the start is moved to 0, the end stays at 1, so two characters come back.
    this->ExpectText(s.Mid(-2, 1), "ab", 3);
    this->ExpectText(s.Mid(2, 99), "cd", 3);
    this->ExpectText(s.Mid(6, 8), "", 1);
    this->ExpectText(s.Mid(3, 1), "", 1);
    this->ExpectText(s, "abcd", 5);
}

TYPED_TEST(OvStringTwins, ReverseAndMakeUpper) {
    using S = TypeParam;
    // A to of -1 means the last character. Other bounds outside the text make Reverse do nothing,
    // where Mid would cut them: with length 3, the range 1 to 3 leaves "abc" as it is.
    struct Case {
        std::int32_t from, to;
        const char* expected;
    } cases[] = {{0, -1, "cba"}, {1, 2, "acb"}, {1, 3, "abc"}, {-1, 1, "abc"}, {2, 0, "abc"}};
    for (const Case& c : cases) {
        S s = this->Make("abc");
        s.Reverse(c.from, c.to);
        this->ExpectText(s, c.expected, 4);
    }
    S empty;
    empty.Reverse(0, -1);
    this->ExpectText(empty, "", 1);

    // The backquote and '{' are the neighbours of 'a' and 'z' in ASCII and show an off-by-one in
    // the range test. The byte E9 stays, since only ASCII letters change case.
    S mixed = this->Make("a{z`Az\xe9");
    mixed.MakeUpper();
    this->ExpectText(mixed, "A{Z`AZ\xe9", 8);
    // MakeLower is the mirror rule: @ and [ on either side of A .. Z stay.
    S upper = this->Make("A@Z[az\xc9");
    upper.MakeLower();
    this->ExpectText(upper, "a@z[az\xc9", 8);
}

TYPED_TEST(OvStringTwins, StandardStringsInAndOut) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    using Text = typename TestFixture::Text;
    using View = std::basic_string_view<C>;
    const Text withZero{C('a'), C(0), C('b')};

    // From a view or a standard string: every character, embedded zeros too.
    const S fromView{View(withZero)};
    EXPECT_EQ(this->Of(fromView), withZero);
    EXPECT_EQ(fromView.GetLength(), 4);
    EXPECT_TRUE(fromView == this->T("a").c_str()); // a C-string reader stops at the zero
    const S fromText = withZero;                   // converts in copy-initialisation
    EXPECT_EQ(this->Of(fromText), withZero);
    const auto length = [](const S& s) { return s.Length(); };
    // The standard string converts implicitly to a string parameter, and the zero in its middle
    // counts towards the length.
    EXPECT_EQ(length(withZero), 3);
    // A default view has a null data pointer. The string must still end up with a cell of its own
    // and a terminator.
    const S empty{View()};
    ASSERT_NE(empty.GetDataBuffer(), nullptr);
    this->ExpectText(empty, "", 1);

    // Out: a view of the text itself, or a copy.
    const View view = fromView;
    EXPECT_EQ(view, View(withZero));
    // The view points at the string's own cells, so it is valid only while that block is neither
    // replaced nor freed.
    EXPECT_EQ(view.data(), fromView.GetDataBuffer());
    EXPECT_EQ(static_cast<Text>(fromView), withZero);
    EXPECT_EQ(Text(fromView), withZero);
    EXPECT_EQ(View(empty).size(), 0u);
    // A C string still builds through its own constructor.
    this->ExpectText(S(this->T("xy").c_str()), "xy", 3);
}

TYPED_TEST(OvStringTwins, PlusWithTextOnTheLeft) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    const S s = this->Make("cd");
    this->ExpectText(this->T("ab").c_str() + s, "abcd", 5);
    this->ExpectText(C('x') + s, "xcd", 4);
    // A zero character on the left is a character like any other and counts, so the result has 3
    // characters. A null pointer on the left, in contrast, adds nothing.
    EXPECT_EQ(this->Of(C(0) + s), (typename TestFixture::Text{C(0), C('c'), C('d')}));
    this->ExpectText(static_cast<const C*>(nullptr) + s, "cd", 3);
    this->ExpectText(this->T("ab").c_str() + S(), "ab", 3);
    // A pointer into the right-hand string's own text.
    this->ExpectText(s.GetDataBuffer() + 1 + s, "dcd", 4);
}

TYPED_TEST(OvStringTwins, PlusWithACharacterOnTheRightAppendsIt) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    const S s = this->Make("ab");
    this->ExpectText(s + C('x'), "abx", 4);
    this->ExpectText(S() + C('x'), "x", 2);
    EXPECT_EQ(this->Of(s + C(0)), (typename TestFixture::Text{C('a'), C('b'), C(0)}));
    this->ExpectText(s, "ab", 3);
}

TYPED_TEST(OvStringTwins, FindingACharacter) {
    using S = TypeParam;
    const S s = this->Make("abcb");
    const auto b = this->T("b")[0];
    // Both bounds are inclusive and are clamped: -5 becomes 0 and 99 becomes the last index. A
    // start at the length, or behind to, searches nothing and gives -1.
    struct Case {
        std::int32_t from, to, expected;
    } cases[] = {{0, -1, 1}, {2, -1, 3},  {2, 2, -1}, {0, 99, 1},
                 {3, 1, -1}, {-5, -1, 1}, {4, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(s.Find(b, c.from, c.to), c.expected) << c.from << ".." << c.to;
    EXPECT_EQ(s.ReverseFind(b), 3);
    EXPECT_EQ(s.ReverseFind(this->T("z")[0]), -1);
    EXPECT_EQ(S().Find(b, 0, -1), -1);
    EXPECT_EQ(S().ReverseFind(b), -1);
}

TYPED_TEST(OvStringTwins, ComparisonIsUnitByUnitUnsigned) {
    using S = TypeParam;
    struct Case {
        const char* left;
        const char* right;
        int order;
    } cases[] = {
        {"abc", "abd", -1},  {"ab", "abc", -1}, {"a", "B", 1},    {"abc", "abc", 0},
        {"", "", 0},         {"", "a", -1},     {"\xe9", "z", 1}, {"\x80", "\x7f", 1},
        {"\xff", "\xfe", 1}, {"A", "a", -1},
    };
    for (const Case& c : cases) {
        const S s = this->Make(c.left);
        const auto right = this->T(c.right);
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        EXPECT_EQ(s == right.c_str(), c.order == 0);
        EXPECT_EQ(s != right.c_str(), c.order != 0);
        EXPECT_EQ(s < right.c_str(), c.order < 0);
        EXPECT_EQ(s > right.c_str(), c.order > 0);
        EXPECT_EQ(s <= right.c_str(), c.order <= 0);
        EXPECT_EQ(s >= right.c_str(), c.order >= 0);
        // With the text on the left the order is mirrored, never the two addresses'.
        EXPECT_EQ(right.c_str() == s, c.order == 0);
        EXPECT_EQ(right.c_str() != s, c.order != 0);
        EXPECT_EQ(right.c_str() < s, c.order > 0);
        EXPECT_EQ(right.c_str() > s, c.order < 0);
        EXPECT_EQ(right.c_str() <= s, c.order >= 0);
        EXPECT_EQ(right.c_str() >= s, c.order <= 0);
    }
    EXPECT_TRUE(this->Make("apple") <= this->T("zebra").c_str());
    EXPECT_FALSE(this->Make("apple") >= this->Make("zebra"));
    EXPECT_TRUE(this->Make("b") >= this->Make("b"));
    // Two strings compare through the right one's text.
    EXPECT_TRUE(this->Make("abc") < this->Make("abd"));
    EXPECT_TRUE(this->Make("abc") == this->Make("abc"));
    // A null text compares as the empty text.
    const typename TestFixture::C* null = nullptr;
    EXPECT_TRUE(S() == null);
    EXPECT_TRUE(this->Make("a") > null);
    EXPECT_FALSE(this->Make("a") < null);
}

TYPED_TEST(OvStringTwins, DoNothingOperations) {
    using S = TypeParam;
    S s = this->Make("abc");
    S out = this->Make("keep");
    // "a" occurs in the text, and still ReplaceEx leaves it alone. Callers must not expect a
    // replacement from it.
    s.ReplaceEx(this->Make("a"), this->Make("x"), 0);
    this->ExpectText(s, "abc", 4);
    // FindEx reports -1 even though "b" is present, and it does not touch the output string.
    EXPECT_EQ(s.FindEx(this->Make("b"), out, 0, 0, -1), -1);
    this->ExpectText(out, "keep", 5);
}

TYPED_TEST(OvStringTwins, SelfReferenceIsReadAsBeforeTheCall) {
    using S = TypeParam;
    using C = typename TestFixture::C;

    S s = this->Make("abc");
    const S& self = s;
    s = self;
    this->ExpectText(s, "abc", 4);

    // The source lies one character ahead of the destination in the same block, so the cells must
    // be moved in an order that suits overlap, and the text must not be cleared first.
    s = static_cast<const C*>(s) + 1; // a pointer into its own text
    this->ExpectText(s, "bc", 4);

    // Four characters and the terminator do not fit into 4 cells. The appended text lives in the
    // old block, which has to stay alive until it has been copied.
    s << self; // needs a new block
    this->ExpectText(s, "bcbc", 5);
    S roomy(10);
    roomy << this->T("xy").c_str();
    // The first character appended overwrites the source's own terminator. The length must
    // therefore be taken before the copy, as a loop that looks for the terminator would never find
    // it.
    roomy << roomy; // fits in place
    this->ExpectText(roomy, "xyxy", 11);
    roomy << static_cast<const C*>(roomy) + 2;
    this->ExpectText(roomy, "xyxyxy", 11);

    S ins = this->Make("ab");
    // Inserting "ab" at 1 into "ab" gives "a" + "ab" + "b".
    EXPECT_TRUE(ins.Insert(1, ins));
    this->ExpectText(ins, "aabb", 5);
    S insRoomy(9);
    insRoomy << this->T("ab").c_str();
    // With room to spare the tail moves up within the block, and part of the text to insert moves
    // with it. The result must be the same as when a new block is taken.
    EXPECT_TRUE(insRoomy.Insert(1, insRoomy));
    this->ExpectText(insRoomy, "aabb", 10);
    EXPECT_TRUE(insRoomy.Insert(4, insRoomy));
    this->ExpectText(insRoomy, "aabbaabb", 10);
}

TYPED_TEST(OvStringTwins, ReAllocateNeverLeavesTheTextAtOrBeyondTheCapacity) {
    using S = TypeParam;
    S s = this->Make("abcdef");
    // The argument counts characters and the block gets one more cell, so 10 gives 11.
    s.ReAllocate(10, true);
    this->ExpectText(s, "abcdef", 11);
    s.ReAllocate(3, true); // below the text length: cut to it
    this->ExpectText(s, "abc", 4);
    s.ReAllocate(3, false); // same size: nothing is replaced
    this->ExpectText(s, "abc", 4);
    // The new block is all zeros while the length stays 3, so the string holds three zero
    // characters and reads as empty through a C string.
    s.ReAllocate(8, false); // replaced without keeping: zeros, length kept
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(s.GetLength(), 9);
    EXPECT_TRUE(s == this->T("").c_str());
    EXPECT_EQ(s.GetDataBuffer()[8], typename TestFixture::C(0));
    // With a single cell left the kept length no longer fits and falls to 0. A negative size below
    // is treated the same way.
    s.ReAllocate(0, false);
    this->ExpectText(s, "", 1);
    s.ReAllocate(-5, true);
    this->ExpectText(s, "", 1);
    s << this->T("ok").c_str();
    this->ExpectText(s, "ok", 3);
}

TYPED_TEST(OvStringTwins, ProtectedOperationsForDerivedClasses) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    Open<S> s(this->T("abcd").c_str());

    // SetEnd puts a zero at the given position and makes that the length. The cells behind it keep
    // their old contents.
    s.SetEnd(2);
    this->ExpectText(s, "ab", 5);
    s.SetEnd(5); // beyond the capacity: nothing
    s.SetEnd(-1);
    this->ExpectText(s, "ab", 5);
    s.SetEnd(4); // back over cells that still hold 'd' behind the old terminator
    // The cells were 'a', 'b', 0, 'd', 0, so moving the end to 4 turns the earlier terminator into
    // an embedded zero.
    EXPECT_EQ(this->Of(s), (typename TestFixture::Text{C('a'), C('b'), C(0), C('d')}));

    s.SetLength(6); // grows to exactly 7 cells
    EXPECT_EQ(s.Length(), 6);
    EXPECT_EQ(s.GetLength(), 7);
    s.SetLength(2);
    this->ExpectText(s, "ab", 7);
    s.SetLength(-1);
    this->ExpectText(s, "ab", 7);

    const auto xyz = this->T("xyz");
    // The arguments are source, position and count. Writing two characters at 1 replaces the 'b'
    // and moves the end from 2 to 3.
    s.Copy(xyz.c_str(), 1, 2); // overwrites inside the text
    this->ExpectText(s, "axy", 7);
    s.Copy(xyz.c_str(), 3); // appends at the end
    this->ExpectText(s, "axyxyz", 7);
    // Position 5 plus 3 characters makes a length of 8, so 9 cells are needed and the block grows
    // from 7.
    s.Copy(xyz.c_str(), 5, 3); // runs past the end: exactly the cells needed
    this->ExpectText(s, "axyxyxyz", 9);
    s.Copy(xyz.c_str(), 10, 1); // beyond the text: nothing
    s.Copy(xyz.c_str(), -1, 1);
    // A null source, a negative count or position, and a position behind the end are all ignored.
    // The text checked below is the one from before these calls.
    s.Copy(static_cast<const C*>(nullptr), 0, 3);
    s.Copy(static_cast<const C*>(nullptr), 0);
    s.Copy(xyz.c_str(), 0, -2);
    this->ExpectText(s, "axyxyxyz", 9);

    // Moves inside the storage, both directions of overlap.
    Open<S> m(this->T("abcdef").c_str());
    // Here the arguments are source position, target position and count. The target overlaps the
    // end of the source, so copying from the front would read cells already overwritten. The next
    // call overlaps the other way round.
    m.Copy(0, 2, 3);
    this->ExpectText(m, "ababcf", 7);
    m.Copy(2, 0, 4);
    this->ExpectText(m, "abcfcf", 7);
    m.Copy(4, 6, 2); // room made for 8: exactly 9 cells
    this->ExpectText(m, "abcfcfcf", 9);
    const std::int32_t length = m.Length();
    // Nothing is copied, but the end moves to length + 1 and the storage grows to match, so the
    // caller can then fill in the new cell.
    m.Copy(length, length + 1, 0); // the append step: room for one more
    EXPECT_EQ(m.Length(), length + 1);
    EXPECT_EQ(m.GetLength(), length + 2);
    m.Copy(-1, 0, 2);
    m.Copy(0, 0, -1);
    // Fewer than 100 characters lie behind position 5. The storage still grows for the full count,
    // and the length stays below it.
    m.Copy(5, 0, 100); // reads cut at the end of the block
    EXPECT_EQ(m.GetLength(), 100 + 1);
    EXPECT_LT(m.Length(), m.GetLength());

    // Copy from its own storage, in place and into a new block.
    Open<S> own(this->T("hello").c_str());
    own.Copy(own.GetDataBuffer() + 1, 0, 3);
    this->ExpectText(own, "elllo", 6);
    // Five characters from the start go to position 3, giving "ell" + "elllo". That needs 9 cells,
    // so the source block is replaced during the call and must be read before it goes.
    own.Copy(own.GetDataBuffer(), 3, 5);
    this->ExpectText(own, "ellelllo", 9);
    own.Copy(own.GetDataBuffer() + 6, 0);
    this->ExpectText(own, "lolelllo", 9);
}

// Assigning through OvArray<C>& used to copy the cells alone: the text length
// stayed, the terminator went and a shorter source left the text past the block.
// Now the string takes the source's text (a string's text, a plain array's every
// cell) by its own rule: the capacity grows to exactly what it needs, never shrinks.
TYPED_TEST(OvStringTwins, AssignmentThroughThePlainArrayKeepsTheStringWhole) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    using Plain = OvArray<C>;
    Plain wxyz(4), none;
    for (std::int32_t i = 0; i < 4; ++i)
        wxyz[i] = C('w' + i);
    const S hello = this->Make("hello"), x = this->Make("x");
    S roomy(10);
    roomy << this->T("r").c_str();
    struct Case {
        const char* name;
        const char* before;
        const Plain& source;
        const char* after;
        std::int32_t capacity;
    };
    const Case cases[] = {
        {"a longer string", "ab", hello, "hello", 6},
        {"a shorter string", "hello", x, "x", 6},
        {"a plain array: every cell", "ab", wxyz, "wxyz", 5},
        {"an empty plain array", "hello", none, "", 6},
        {"a string with room to spare", "ab", roomy, "r", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S s = this->Make(c.before);
        Plain& cells = s;
        EXPECT_EQ(&(cells = c.source), &cells);
        this->ExpectText(s, c.after, c.capacity);
        s << this->T("!").c_str(); // the string goes on from there
        EXPECT_EQ(this->Of(s), this->T(c.after) + this->T("!"));
    }
    S s(10);
    Plain& cells = s;
    cells = hello; // the capacity stays
    this->ExpectText(s, "hello", 11);
    const Plain& itself = s;
    cells = itself;
    this->ExpectText(s, "hello", 11);
    this->ExpectText(hello, "hello", 6);

    // A copy into a plain array takes the cells, terminator included, and leaves the
    // string alone.
    Plain copy(static_cast<const Plain&>(hello));
    EXPECT_EQ(copy.GetLength(), 6);
    EXPECT_EQ(copy[5], C(0));
    Plain assigned;
    assigned = hello;
    EXPECT_TRUE(assigned == copy);
    this->ExpectText(hello, "hello", 6);
}

TYPED_TEST(OvStringTwins, BaseArrayOperationsWorkOnTheCells) {
    using S = TypeParam;
    S s = this->Make("cab");
    EXPECT_EQ(s.GetLength(), 4); // the capacity
    EXPECT_EQ(s.Length(), 3);
    s.SetAt(0, this->T("x")[0]);
    EXPECT_TRUE(s == this->T("xab").c_str());
    // Index 3 is a real cell, but it holds the terminator, so valid indices end with the text and
    // not with the capacity.
    EXPECT_FALSE(s.IsValidIndex(3));
    EXPECT_TRUE(s.IsValidIndex(2));
}

// The base array's operations that rearrange or remove cells would leave a
// null block, a text longer than the cells or no terminator; the string
// mends itself after each, and the text reads back through the terminator.
TYPED_TEST(OvStringTwins, BaseArrayOperationsKeepTheStringWhole) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    const C b = this->T("b")[0], x = this->T("x")[0];
    struct Case {
        const char* name;
        const char* before;
        // A std::function is needed because some of the operations capture b or x. Those that
        // return nothing yield 0 through the comma operator.
        std::function<std::int32_t(S&)> op;
        const char* after;
        std::int32_t capacity;
        std::int32_t result;
    };
    // The array operations see the terminator as one more cell. DelTail on "abc" removes it, and
    // the last of the 3 remaining cells becomes the new one, which leaves "ab". InsertHead makes 5
    // cells but the length stays 3, so the 'c' gives way to the terminator and "xab" remains.
    const Case cases[] = {
        {"DelTail on the empty string", "", [](S& s) { return s.DelTail(), 0; }, "", 1, 0},
        {"DelHead on the empty string", "", [](S& s) { return s.DelHead(), 0; }, "", 1, 0},
        {"DelTail cuts the text", "abc", [](S& s) { return s.DelTail(), 0; }, "ab", 3, 0},
        {"DelHead cuts the text", "abc", [](S& s) { return s.DelHead(), 0; }, "bc", 3, 0},
        {"FindDel", "abcb", [b](S& s) { return s.FindDel(b); }, "ac", 3, 2},
        {"FindDel of the terminator", "ab", [](S& s) { return s.FindDel(C(0)); }, "a", 2, 1},
        {"FindDel of every cell", "", [](S& s) { return s.FindDel(C(0)); }, "", 1, 1},
        {"FindDel of its own cell", "bb", [](S& s) { return s.FindDel(s[0]); }, "", 1, 2},
        {"SetAll", "ab", [x](S& s) { return s.SetAll(x), 0; }, "xx", 3, 0},
        {"InsertHead", "abc", [x](S& s) { return s.InsertHead(x), 0; }, "xab", 5, 0},
        {"FindOrInsertHead, absent", "ab", [x](S& s) { return s.FindOrInsertHead(x), 0; }, "xa", 4,
         0},
        {"FindOrInsertHead, present", "ab", [b](S& s) { return s.FindOrInsertHead(b), 0; }, "ab", 3,
         0},
        {"Sort descending", "abc", [](S& s) { return s.Sort(false), 0; }, "cba", 4, 0},
        {"Sort by a comparison", "bca",
         [](S& s) { return s.Sort([](const C& l, const C& r) { return int(r) - int(l); }), 0; },
         "cba", 4, 0},
        {"StableSort descending", "abc", [](S& s) { return s.StableSort(false), 0; }, "cba", 4, 0},
        {"StableSort by a comparison", "bca",
         [](S& s) {
             return s.StableSort([](const C& l, const C& r) { return int(r) - int(l); }), 0;
         },
         "cba", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S s = this->Make(c.before);
        EXPECT_EQ(c.op(s), c.result);
        // Removing every cell could leave a null block, which the text check below would then read
        // through, so the test stops here first.
        ASSERT_NE(s.GetDataBuffer(), nullptr);
        this->ExpectText(s, c.after, c.capacity);
        EXPECT_TRUE(s == this->T(c.after).c_str());
    }

    // Sorting ascending brings the terminator to the front; the text keeps
    // its length and gets its zero back.
    S sorted = this->Make("cba");
    // The cells 'c', 'b', 'a', 0 sort to 0, 'a', 'b', 'c'. The zero written back at index 3
    // replaces the 'c', and the one in front now counts as a character.
    sorted.Sort(true);
    ASSERT_EQ(sorted.Length(), 3);
    EXPECT_EQ(this->Of(sorted), (typename TestFixture::Text{C(0), C('a'), C('b')}));
    EXPECT_EQ(sorted.GetDataBuffer()[3], C(0));
    S stable = this->Make("cba");
    stable.StableSort(true);
    ASSERT_EQ(stable.Length(), 3);
    EXPECT_EQ(this->Of(stable), (typename TestFixture::Text{C(0), C('a'), C('b')}));
    EXPECT_EQ(stable.GetDataBuffer()[3], C(0));
}

// The same operations, and the ones that release or resize the block, reached
// through OvArray<C>&: they used to run on the cells alone, leaving a null block
// or a text without its terminator.
TYPED_TEST(OvStringTwins, BaseArrayOperationsThroughTheBaseKeepTheStringWhole) {
    using S = TypeParam;
    using C = typename TestFixture::C;
    using Plain = OvArray<C>;
    const C b = this->T("b")[0], x = this->T("x")[0];
    struct Case {
        const char* name;
        const char* before;
        std::function<void(Plain&)> op;
        const char* after;
        std::int32_t capacity;
    };
    const Case cases[] = {
        {"Reset", "abc", [](Plain& a) { a.Reset(); }, "", 1},
        {"ReAllocate to nothing", "abc", [](Plain& a) { a.ReAllocate(0, true); }, "", 1},
        {"ReAllocate below the text", "abc", [](Plain& a) { a.ReAllocate(2, true); }, "a", 2},
        {"ReAllocate beyond it", "ab", [](Plain& a) { a.ReAllocate(6, true); }, "ab", 6},
        {"DelTail", "abc", [](Plain& a) { a.DelTail(); }, "ab", 3},
        {"DelHead of the only cell", "", [](Plain& a) { a.DelHead(); }, "", 1},
        {"Del", "abc", [](Plain& a) { a.Del(1); }, "ac", 3},
        {"FindDel", "abcb", [b](Plain& a) { a.FindDel(b); }, "ac", 3},
        {"FindDel of every cell", "", [](Plain& a) { a.FindDel(C(0)); }, "", 1},
        {"SetAll", "ab", [x](Plain& a) { a.SetAll(x); }, "xx", 3},
        {"Insert", "abc", [x](Plain& a) { a.Insert(1, x); }, "axb", 5},
        {"Append behind the terminator", "ab", [x](Plain& a) { a.Append(x); }, "ab", 4},
        {"FindOrInsertHead", "ab", [x](Plain& a) { a.FindOrInsertHead(x); }, "xa", 4},
        {"Sort descending", "abc", [](Plain& a) { a.Sort(false); }, "cba", 4},
        {"StableSort descending", "abc", [](Plain& a) { a.StableSort(false); }, "cba", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S s = this->Make(c.before);
        c.op(s);
        ASSERT_NE(s.GetDataBuffer(), nullptr);
        this->ExpectText(s, c.after, c.capacity);
        s << this->T("!").c_str();
        EXPECT_EQ(this->Of(s), this->T(c.after) + this->T("!"));
    }
    // Reversing the cells brings the terminator to the front; the text gets its zero back.
    S reversed = this->Make("abc");
    static_cast<Plain&>(reversed).Reverse(0, -1);
    ASSERT_EQ(reversed.Length(), 3);
    EXPECT_EQ(this->Of(reversed), (typename TestFixture::Text{C(0), C('c'), C('b')}));
    EXPECT_EQ(reversed.GetDataBuffer()[3], C(0));
    // A plain array is not mended: its cells are its own.
    Plain plain(2);
    plain.SetAll(x);
    plain.DelTail();
    EXPECT_EQ(plain.GetLength(), 1);
    EXPECT_EQ(plain[0], x);
}

TEST(OvStringA, ChainsReturnTheStringItself) {
    OvStringA s;
    // Every << has to return the string itself by reference. If one returned a copy, the later
    // parts would go into a temporary and be missing from s.
    OvStringA& r = (s << 'a' << "bc" << OvStringA("d"));
    EXPECT_EQ(&r, &s);
    EXPECT_EQ(&(s = "x"), &s);
    EXPECT_TRUE(s == "x");
}

} // namespace
