// glib, fontconfig and pango keep process-wide caches that are never freed;
// the leak checker is told to ignore them in this test binary.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:librsvg\nleak:libpango\n"
           "leak:libcairo\nleak:libharfbuzz\n";
}

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
