// Linked into a test build of the demo in place of the standard library's operator new, so that
// every allocation fails the way it does when memory is exhausted.

#include <cstddef>
#include <new>

void* operator new(std::size_t /*size*/) { throw std::bad_alloc(); }
