// Setting texts: the conversion accepts or raises its own error, and agrees with strtoll.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app_error.h"
#include "text_to_int.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ombrix::ParsedInt parsed = ombrix::parseInt32(text);
    try {
        const std::int32_t value = ombrix::textToInt(text, "Delay");
        if (!parsed.value || *parsed.value != value) std::abort();
        // Whatever is accepted is a plain decimal number that strtoll reads the same way.
        if (std::strtoll(text.c_str(), nullptr, 10) != value) std::abort();
    } catch (const ombrix::AppError& error) {
        if (parsed.value) std::abort();
        if (error.number() != ombrix::ErrorNumber::kTypeMismatch && error.number() != ombrix::ErrorNumber::kOverflow)
            std::abort();
    }
    return 0;
}
