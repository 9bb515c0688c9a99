// Sanitized builds only. LeakSanitizer's default options name the suppression file of system-library leaks,
// so that a debug window run ends clean without LSAN_OPTIONS in the environment; LSAN_OPTIONS adds to them.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" HOTEL_LSAN_SUPPRESSIONS;
}
