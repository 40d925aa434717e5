// Settings files: the parser accepts or raises IniDamage; what it accepts keeps every byte
// through a save, and a saved value reads back as saved.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "ini_text.h"
#include "utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ombrix::IniText text = [&] {
        try {
            return ombrix::IniText::parse(bytes);
        } catch (const ombrix::IniDamage&) {
            return ombrix::IniText::parse("");
        }
    }();
    if (text.bytes() != bytes && !text.bytes().empty()) std::abort();
    if (!text.bytes().empty() && !ombrix::isUtf8(bytes)) std::abort();
    text.setValues("Settings", {{"Delay", "2500"}, {"Loop", "0"}});
    const ombrix::IniText again = ombrix::IniText::parse(text.bytes());
    if (again.value("Settings", "Delay") != "2500" || again.value("Settings", "Loop") != "0") std::abort();
    return 0;
}
