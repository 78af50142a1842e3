// SPDX-License-Identifier: MIT
#pragma once

// The program's operator new and delete, which can be told to fail. Under
// AddressSanitizer the process reserves terabytes of address space for its own
// bookkeeping, so a real address-space limit stops the sanitizer before the
// allocation under test; this seam makes exactly one allocation fail instead.

// The allocation after `allocations` further ones throws std::bad_alloc.
void FailAllocationAfter(long allocations);
void StopFailingAllocations();
// Whether the armed failure has happened.
bool AllocationFailed();
