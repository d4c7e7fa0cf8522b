#pragma once
// What the process holds in memory, and handing back what it no longer needs.

namespace stk {

// Hands the heap's free pages back to the system. Called after a scene has been torn down:
// the old level and the new one stand side by side for a frame while a level reopens, and
// without this the allocator keeps that peak resident for the rest of the run.
void ReleaseFreeHeap();

// Resident memory the process allocated, in kB (mapped files such as its code and the save's
// log left out), -1 where the system does not tell.
long ResidentKilobytes();

// Bytes the program holds on the heap (allocated and not freed), in kB; -1 where the
// allocator does not tell. Beside the resident figure it tells growth from fragmentation.
long HeapInUseKilobytes();

}  // namespace stk
