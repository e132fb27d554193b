// SPDX-License-Identifier: MIT
// OvFailingNew.h - a global operator new that fails on request, for the
// allocation-failure tests.
//
// The test program replaces the global operator new, new[], delete and
// delete[]. Every allocation is counted; once armed, the k-th allocation
// from then on throws std::bad_alloc:
//
//   const long before = OvFailingNew::Live();
//   OvFailingNew::FailAt(3);          // the third allocation from now throws
//   try { s << "text"; } catch (const std::bad_alloc&) { ... }
//   OvFailingNew::Disarm();
//   EXPECT_EQ(OvFailingNew::Live(), before);   // nothing leaked
//
// Live() counts blocks allocated and not yet freed, so a test proves
// itself that nothing leaks; the program therefore does not run under the
// sanitizers, whose allocator it would replace.

#ifndef ORVANBASE_TESTS_OVFAILINGNEW_H
#define ORVANBASE_TESTS_OVFAILINGNEW_H

namespace OvFailingNew {

/// The k-th allocation from now on (k >= 1) throws std::bad_alloc, once.
void FailAt(long k);
/// No allocation fails.
void Disarm();
/// Blocks allocated through operator new or new[] and not yet freed.
long Live();
/// True when the armed failure has happened.
bool Fired();

} // namespace OvFailingNew

#endif // ORVANBASE_TESTS_OVFAILINGNEW_H
