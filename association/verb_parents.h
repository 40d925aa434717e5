#pragma once
// After a verb is deleted, the keys above it that the tools' own writes made and that now hold
// nothing (<app key>\shell, then <app key>) go too, on every platform: a key holding any value
// or subkey, or one that was there before, stays.

#include <string>

#include "class_registry.h"

namespace ombrix {

// Removes <appKeyName>\shell and then <appKeyName> where removeKeyIfUnused allows it. False
// when a removal that was due failed; the registry's failureDescription() says why.
bool removeUnusedVerbParents(ClassRegistry& registry, const std::string& appKeyName);

}  // namespace ombrix
