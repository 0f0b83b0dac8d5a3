// System libraries the window brings in (the session bus, fontconfig, glib),
// and OpenSSL under the network module (its per-process state), keep caches
// they never free; the leak checker is told to ignore them in the game binary
// so a clean run of a checked build exits 0.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\nleak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libcrypto\n"
           "leak:libssl\n";
}

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
