#pragma once

// Whether the tests run under AddressSanitizer, which makes them several times slower: a test
// that draws many random cases draws fewer of them there.

namespace kvt::test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

} // namespace kvt::test
