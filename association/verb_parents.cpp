#include "verb_parents.h"

namespace ombrix {

bool removeUnusedVerbParents(ClassRegistry& registry, const std::string& appKeyName) {
    // Innermost first: the application key can only be unused once its shell key is gone.
    return registry.removeKeyIfUnused(appKeyName + "\\shell") && registry.removeKeyIfUnused(appKeyName);
}

}  // namespace ombrix
