// Starting SDL's video with a display around opens the session bus, whose
// library keeps a process-wide cache it never frees; the leak checker is told
// to ignore it in this test binary (the application tests start SDL).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
