// Read by LeakSanitizer before the environment's options, in this program only. Its leak check
// at exit crashes reading the thread-local storage that the unloaded VST3 module left behind,
// so it skips thread-local storage here; that can only add leak reports, never hide one.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
