#pragma once
// A registry under test and a way to look at it from outside the component.

#include <memory>
#include <optional>
#include <string>

#include "class_registry.h"

namespace ombrix {

class RegistryProbe {
public:
    virtual ~RegistryProbe() = default;
    virtual ClassRegistry& registry() = 0;
    virtual bool exists(const std::string& keyPath) = 0;
    virtual std::optional<std::string> value(const std::string& keyPath) = 0;
};

// Each test binary provides the registry it checks: in memory, or the real one under Wine.
std::unique_ptr<RegistryProbe> makeProbe();

}  // namespace ombrix
