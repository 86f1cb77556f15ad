// What AddressSanitizer does with an allocation it cannot make, in every run of a fuzzer:
// it gives back null, as the release build's allocator does, instead of stopping. A store
// value "@Variant(...)" may declare a list of four billion items; Qt asks for the memory,
// gets nothing and gives up on the value, which the launcher then reads as an empty text.
// Anything above 2 GiB counts as impossible, so that no such request ever reaches
// libFuzzer's own limit of one allocation (the -rss_limit_mb of 4 GiB).

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=2048";
}
