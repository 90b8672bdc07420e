// Leaks that are not ours, for the sanitizer build: the system's D-Bus library keeps a buffer that
// it never frees once SDL's video start-up has connected to the session bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
