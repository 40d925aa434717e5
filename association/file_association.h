#pragma once
// `FileAssociation`: ties extensions to file types, gives types an icon and adds or
// removes context-menu commands (verbs), over any ClassRegistry.
//
// Key layout (paths relative to the registry's root):
//   <extension>                         = <app key name>            (Create)
//   <app key>                           = <file type name>          (Create)
//   <app key>\DefaultIcon               = <icon path>,<index>       (Create)
//   <app key>\shell\<verb>\command      = <command line>            (AddVerb, AddVerbNoDefault)
//   <app key>\shell                     = <verb>                    (AddVerb only: the default action)

#include <cstdint>
#include <stdexcept>
#include <string>

#include "class_registry.h"

namespace ombrix {

// Raised by Delete and DeleteVerbOnly when a deletion fails: number 255, described as
// "Key Doesn't Exist" for a missing key, otherwise by what went wrong.
class AssociationError : public std::runtime_error {
public:
    explicit AssociationError(const std::string& description = "Key Doesn't Exist")
        : std::runtime_error(description) {}
    static constexpr int kNumber = 255;
    int number() const { return kNumber; }
};

class FileAssociation {
public:
    explicit FileAssociation(ClassRegistry& registry) : registry_(registry) {}

    // "Creates a file association". Writes the three keys; never raises.
    void Create(const std::string& sExtension, const std::string& sAppKeyName, const std::string& sFileTypeName,
                const std::string& sIconPath, std::int16_t intIconIndex);
    // "Adds an action verb to a file association" and makes it the default action.
    void AddVerb(const std::string& sAppKeyName, const std::string& sVerb, const std::string& sPath);
    // Adds the verb's command without touching the default action.
    void AddVerbNoDefault(const std::string& sAppKeyName, const std::string& sVerb, const std::string& sPath);
    // "Deletes a file association": with an empty verb the extension key (raises when that
    // fails) and then the application key (outcome ignored); otherwise only the verb's key.
    void Delete(const std::string& sExtension, const std::string& sAppKeyName, const std::string& sVerb = "");
    // Deletes the verb's key with its command; raises when that fails.
    void DeleteVerbOnly(const std::string& sAppKeyName, const std::string& sVerb);

private:
    void deleteOrRaise(const std::string& keyPath);

    ClassRegistry& registry_;
};

}  // namespace ombrix
