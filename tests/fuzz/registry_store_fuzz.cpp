// The Linux class-registry store: any file content parses without harm, what it keeps
// survives a round trip, and no key path it accepts can name anything outside the store.
// Every file published from it has the shape detach accepts, and no line of a tampered
// list with that shape leaves the published folders.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop_publisher.h"
#include "memory_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ombrix::MemoryRegistry parsed = ombrix::MemoryRegistry::parse(text);
    const std::string once = parsed.serialize();
    if (ombrix::MemoryRegistry::parse(once).serialize() != once) std::abort();
    for (const auto& [lower, key] : parsed.keys()) {
        if (!ombrix::isValidKeyPath(key.path)) std::abort();
        // No name in it is "." or "..", none is empty.
        std::size_t start = 0;
        for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
            end = key.path.find('\\', start);
            const std::string name = key.path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (name.empty() || name == "." || name == "..") std::abort();
        }
    }
    for (const ombrix::PublishedFile& file : ombrix::publishFolderVerbs(parsed).files)
        if (!ombrix::isPublishedShape(file.relativePath)) std::abort();
    if (ombrix::isPublishedShape(text)) {
        const std::string folder = text.substr(0, text.rfind('/'));
        const std::string name = text.substr(text.rfind('/') + 1);
        if (name.empty() || name == "." || name == ".." || text.find('\0') != std::string::npos) std::abort();
        if (folder != "kio/servicemenus" && folder != "kservices5/ServiceMenus" && folder != "file-manager/actions" &&
            folder != "nemo/actions" && folder != "nautilus/scripts")
            std::abort();
    }
    // The same text used as a key path and a value.
    ombrix::MemoryRegistry registry;
    registry.writeDefaultValue(text, text);
    if (registry.exists(text) != ombrix::isValidKeyPath(text)) std::abort();
    if (registry.exists(text) && registry.defaultValue(text) != text) std::abort();
    return 0;
}
