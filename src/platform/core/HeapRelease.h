#pragma once

namespace stk {

// Hands the heap's free pages back to the system. Called after a scene has been torn down:
// the old level and the new one stand side by side for a frame while a level reopens, and
// without this the allocator keeps that peak resident for the rest of the run.
void ReleaseFreeHeap();

}  // namespace stk
