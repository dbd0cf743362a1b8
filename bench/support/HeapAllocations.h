#pragma once

namespace bench_support {

// How many times the global operator new has run in this process. The benchmark programs link a
// replaced operator new that counts (the GL driver's own mallocs are not counted).
long HeapAllocations();

}  // namespace bench_support
