// Linked into a test build of the demo in place of the standard library's operator new, so that
// every allocation fails the way it does when memory is exhausted.

#include <cstddef>
#include <new>

// Nothing is ever allocated, so the standard operator delete stays the right one.
// NOLINTNEXTLINE(misc-new-delete-overloads,cert-dcl54-cpp)
void* operator new(std::size_t /*size*/) { throw std::bad_alloc(); }
