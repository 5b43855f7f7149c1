#pragma once

#include <functional>

// How often this thread calls operator new during the function. Always 0 under the address sanitizer, which must
// keep its own allocator.
int CountAllocations(const std::function<void()>& function);
