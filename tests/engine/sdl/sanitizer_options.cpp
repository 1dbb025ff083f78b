// Under a real X server these tests open windows through the GL drivers, which are built
// without frame pointers: the fast unwinder records their allocations with two-frame stacks
// that no library line in lsan.supp can match (Mesa's one-time set-up of each driver, 384
// bytes, looked like a leak of ours). The whole stack costs little in a program this small.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:fast_unwind_on_malloc=0"; }
