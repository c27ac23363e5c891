# Read by ctest itself, so every test and every engine that a test starts inherits these.

# The tests run side by side, which leaves no cores for the software renderer's own threads.
set(ENV{LP_NUM_THREADS} 1)

# With the default quarantine, a short process never reuses memory and spends its time in page faults.
set(ENV{ASAN_OPTIONS} "quarantine_size_mb=16:malloc_context_size=12:$ENV{ASAN_OPTIONS}")

# Without a sanitizer the soaks measure the heap with mallinfo2, which counts the blocks that the C library keeps
# cached for each thread after they are freed as still in use. So nothing is cached.
set(ENV{GLIBC_TUNABLES} "glibc.malloc.tcache_count=0:$ENV{GLIBC_TUNABLES}")
