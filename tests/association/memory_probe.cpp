/*
 * Gives this test binary its RegistryProbe: makeProbe returns a probe whose registry(), exists()
 * and value() all use one in-memory MemoryRegistry.
 */
#include "memory_registry.h"
#include "registry_probe.h"

namespace ombrix {

namespace {

class MemoryProbe final : public RegistryProbe {
public:
    ClassRegistry& registry() override { return registry_; }
    bool exists(const std::string& keyPath) override { return registry_.exists(keyPath); }
    // Reports only the key's default value.
    std::optional<std::string> value(const std::string& keyPath) override { return registry_.defaultValue(keyPath); }

private:
    MemoryRegistry registry_;
};

}  // namespace

std::unique_ptr<RegistryProbe> makeProbe() { return std::make_unique<MemoryProbe>(); }

}  // namespace ombrix
