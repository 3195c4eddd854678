// Under HARUMOA_SANITIZE: glibc keeps the LOCPATH search list that the locale
// tests make it read for the life of the process. LeakSanitizer would report
// it as a leak of ours. The frame is argz_add_sep, or __argz_add_sep where
// glibc's debugging symbols are installed; the pattern matches both.

#if defined(__SANITIZE_ADDRESS__)
#define HARUMOA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARUMOA_LEAK_CHECKED 1
#endif
#endif

#ifdef HARUMOA_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }
#endif
