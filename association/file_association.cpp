/*
 * Writes and removes file-type associations through a ClassRegistry: the extension key names the
 * application key, which holds the type name, the icon and the verbs' commands. Failed writes pass
 * silently, while failed verb or extension deletions throw AssociationError.
 */
#include "file_association.h"

namespace ombrix {

namespace {

std::string verbKey(const std::string& sAppKeyName, const std::string& sVerb) {
    return sAppKeyName + "\\shell\\" + sVerb;
}

}  // namespace

void FileAssociation::Create(const std::string& sExtension, const std::string& sAppKeyName,
                             const std::string& sFileTypeName, const std::string& sIconPath,
                             std::int16_t intIconIndex) {
    // The extension's default value is the application key's name, which links the two.
    registry_.writeDefaultValue(sExtension, sAppKeyName);
    registry_.writeDefaultValue(sAppKeyName, sFileTypeName);
    registry_.writeDefaultValue(sAppKeyName + "\\DefaultIcon", sIconPath + "," + std::to_string(intIconIndex));
}

void FileAssociation::AddVerb(const std::string& sAppKeyName, const std::string& sVerb, const std::string& sPath) {
    // The command is written first and only then made the verb that the shell key names as its
    // default.
    AddVerbNoDefault(sAppKeyName, sVerb, sPath);
    registry_.writeDefaultValue(sAppKeyName + "\\shell", sVerb);
}

void FileAssociation::AddVerbNoDefault(const std::string& sAppKeyName, const std::string& sVerb,
                                       const std::string& sPath) {
    registry_.writeDefaultValue(verbKey(sAppKeyName, sVerb) + "\\command", sPath);
}

void FileAssociation::Delete(const std::string& sExtension, const std::string& sAppKeyName, const std::string& sVerb) {
    // With a verb, only that verb's tree goes, and the extension and type stay.
    if (!sVerb.empty()) {
        deleteOrRaise(verbKey(sAppKeyName, sVerb));
        return;
    }
    deleteOrRaise(sExtension);
    // This result is ignored, so a missing application key does not throw once the extension is
    // gone.
    registry_.deleteKeyTree(sAppKeyName);
}

void FileAssociation::DeleteVerbOnly(const std::string& sAppKeyName, const std::string& sVerb) {
    deleteOrRaise(verbKey(sAppKeyName, sVerb));
}

void FileAssociation::deleteOrRaise(const std::string& keyPath) {
    if (registry_.deleteKeyTree(keyPath)) return;
    const std::string why = registry_.failureDescription();
    // A registry that gives no reason yields a default-constructed error.
    throw why.empty() ? AssociationError() : AssociationError(why);
}

}  // namespace ombrix
