/*
 * Turns the verbs stored under Folder\shell into the files each desktop file manager reads, and
 * recognises the paths it produces. For each verb with a command, publishFolderVerbs derives every
 * command form it needs from the exec_quoting helpers. A verb is published only when all of those
 * forms exist; otherwise it gets a problem line and no files. The verb's files share one name stem
 * from fileStem, so isPublishedShape can tell them apart from other files by name alone.
 */
#include "desktop_publisher.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "ascii_text.h"
#include "exec_quoting.h"
#include "verb_translations.h"

namespace ombrix {

namespace {

// A file name part from the verb: lower-case letters and digits, and a hash so that two
// verbs never share a file. Nothing of the verb can leave the target folder.
std::string fileStem(const std::string& verb) {
    // Keeps ASCII letters and digits in lower case and turns each run of anything else into one
    // dash, never a leading one; "Open in Terminal!" becomes "open-in-terminal-", and the loop
    // below trims the trailing dash.
    std::string slug;
    for (char c : verb) {
        const char lower = asciiLower(c);
        const bool keep = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (keep)
            slug += lower;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    // The hash runs over the raw verb rather than the slug, so case and punctuation that the slug
    // dropped still change it; the unsigned 32-bit arithmetic wraps by definition.
    std::uint32_t hash = 2166136261U;
    for (char c : verb) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    // Eight hex digits plus the terminator; %08x pads to exactly eight lower-case digits, which
    // isStemName expects.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    // "verb" stands in when nothing of the verb was kept, so the slug between the dashes is never
    // empty.
    return "ombrix-" + (slug.empty() ? std::string("verb") : slug) + "-" + hex;
}

// Every generator puts this line first, except the script, where it must follow the "#!" line.
const std::string kMarkerLine = std::string(kPublishedMarker) + "\n";

// `exec` is the desktop-entry form with %f; the same text is written to both KDE locations.
std::string kdeServiceMenu(const std::string& verb, const std::string& name, const std::string& exec) {
    return kMarkerLine +
           "[Desktop Entry]\n"
           "Type=Service\n"
           "MimeType=inode/directory;\n"
           "Actions=ombrixVerb;\n"
           "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
           "X-KDE-Priority=TopLevel\n"
           "\n"
           "[Desktop Action ombrixVerb]\n"
           "Name=" + name + "\n" + translatedKeys("Name", verb) +
           "Exec=" + exec + "\n";
}

// The name goes into the entry, its tooltip and again into the folder profile, each followed by
// its translations.
std::string fileManagerAction(const std::string& verb, const std::string& name, const std::string& exec) {
    return kMarkerLine +
           "[Desktop Entry]\n"
           "Type=Action\n"
           "Name=" + name + "\n" + translatedKeys("Name", verb) +
           "Tooltip=" + name + "\n" + translatedKeys("Tooltip", verb) +
           "Profiles=folder;\n"
           "\n"
           "[X-Action-Profile folder]\n"
           "Name=" + name + "\n" + translatedKeys("Name", verb) +
           "MimeTypes=inode/directory;\n"
           "SelectionCount==1\n"
           "Exec=" + exec + "\n";
}

// Without Quote=double Nemo pastes the folder's path bare into Exec and splits it with
// GLib's shell rules, so a blank or a quote in a folder name would break the command.
// Dependencies names the program (Nemo looks a bare name up on PATH and tests an absolute
// path as it stands), so that the action hides once the program is gone.
std::string nemoAction(const std::string& verb, const std::string& name, const std::string& exec,
                       const std::string& program) {
    // `exec` here is the sh form with %F, already escaped as a key-file string, unlike the
    // desktop-entry form the other entries use.
    return kMarkerLine +
           "[Nemo Action]\n"
           "Active=true\n"
           "Name=" + name + "\n" + translatedKeys("Name", verb) +
           "Comment=" + name + "\n" + translatedKeys("Comment", verb) +
           "Exec=" + exec + "\n"
           "Dependencies=" + program + ";\n"
           "Quote=double\n"
           "Selection=s\n"
           "Extensions=dir;\n";
}

// The guard exits quietly when no folder was passed, since the command uses "$1". exec replaces
// the shell, so the command's exit status becomes the script's.
std::string nautilusScript(const std::string& command) {
    return "#!/bin/sh\n" + kMarkerLine +
           "# Runs the folder command on the folder chosen in the file manager.\n"
           "[ $# -ge 1 ] || exit 0\n"
           "exec " + command + "\n";
}

// The script's file name is the menu text itself, so it must be a plain file name (and
// not hidden: temporary files start with a dot).
bool isPlainFileName(const std::string& name) {
    return !name.empty() && !hasControlCharacter(name) && name.find('/') == std::string::npos &&
           name.front() != '.';
}

// "ombrix-" + lower-case letters, digits and single dashes + "-" + 8 hex digits + `extension`.
bool isStemName(const std::string& name, const std::string& extension) {
    // Example: "ombrix-open-1a2b3c4d.desktop" has 28 characters, so the slug is the 28-7-9-8=4
    // characters "open" and the hash is "-1a2b3c4d". The length test guarantees a slug of at least
    // one character, which makes front() and back() valid.
    const std::string prefix = "ombrix-";
    constexpr std::size_t kHashLength = 9;  // "-" and 8 hex digits
    if (name.size() < prefix.size() + 1 + kHashLength + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    const std::string slug = name.substr(prefix.size(), name.size() - prefix.size() - kHashLength - extension.size());
    const std::string hash = name.substr(prefix.size() + slug.size(), kHashLength);
    for (char c : slug)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    if (hash[0] != '-') return false;
    // Only lower-case hex digits are accepted, the only kind %08x writes.
    for (std::size_t i = 1; i < hash.size(); ++i)
        if (!((hash[i] >= '0' && hash[i] <= '9') || (hash[i] >= 'a' && hash[i] <= 'f'))) return false;
    return slug.front() != '-' && slug.back() != '-';
}

}  // namespace

// Each folder is accepted whole or by its first part alone, such as "nemo" for "nemo/actions" or
// "kio" for "kio/servicemenus".
bool isPublishedFolder(const std::string& relativeFolder) {
    for (const char* folder : {"kio/servicemenus", "kservices5/ServiceMenus", "file-manager/actions", "nemo/actions",
                               "nautilus/scripts"}) {
        const std::string path = folder;
        if (relativeFolder == path || relativeFolder == path.substr(0, path.find('/'))) return true;
    }
    return false;
}

// The path is split at its last slash, and a path without one is rejected. Each folder's names are
// checked against the extension written there; Nautilus scripts are named by the verb, so any
// plain name passes.
bool isPublishedShape(const std::string& relativePath) {
    const std::size_t slash = relativePath.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string folder = relativePath.substr(0, slash);
    const std::string name = relativePath.substr(slash + 1);
    if (folder == "kio/servicemenus" || folder == "kservices5/ServiceMenus" || folder == "file-manager/actions")
        return isStemName(name, ".desktop");
    if (folder == "nemo/actions") return isStemName(name, ".nemo_action");
    return folder == "nautilus/scripts" && isPlainFileName(name);
}

// nullopt for an unbalanced quote as well as for any word desktopExec refuses.
std::optional<std::string> desktopExecFor(const std::string& commandLine) {
    const auto words = splitCommandLine(commandLine);
    return words ? desktopExec(*words, "%f") : std::nullopt;
}

// Verbs without a command value are skipped without a problem. The Nautilus script form is
// required even when the verb cannot name a script, so whether a verb is publishable does not
// depend on its name.
Publication publishFolderVerbs(const MemoryRegistry& registry) {
    Publication publication;
    const std::string shell = std::string(kFolderClass) + "\\shell";
    for (const std::string& verb : registry.subkeys(shell)) {
        const auto command = registry.defaultValue(shell + "\\" + verb + "\\command");
        if (!command) continue;
        const auto words = splitCommandLine(*command);
        const auto name = keyFileString(verb);
        const auto exec = desktopExecFor(*command);
        const auto nemoExec = words ? shellCommand(*words, "%F") : std::nullopt;
        const auto nemoExecStored = nemoExec ? keyFileString(*nemoExec) : std::nullopt;
        const auto script = words ? shellCommand(*words, "\"$1\"") : std::nullopt;
        const auto program = words && !words->empty() ? keyFileListItem(words->front()) : std::nullopt;
        if (!name || !exec || !nemoExecStored || !script || !program) {
            // The raw command is quoted in the message whichever form failed.
            publication.problems.push_back("the command of \"" + verb + "\" cannot be published safely: " + *command);
            continue;
        }
        const std::string stem = fileStem(verb);
        const std::string menu = kdeServiceMenu(verb, *name, *exec);
        // Both KDE menus are marked executable; the FileManager-Actions and Nemo entries keep the
        // default false.
        publication.files.push_back({"kio/servicemenus/" + stem + ".desktop", menu, true});
        publication.files.push_back({"kservices5/ServiceMenus/" + stem + ".desktop", menu, true});
        publication.files.push_back({"file-manager/actions/" + stem + ".desktop", fileManagerAction(verb, *name, *exec)});
        publication.files.push_back({"nemo/actions/" + stem + ".nemo_action", nemoAction(verb, *name, *nemoExecStored, *program)});
        // A verb that is not a plain file name, such as one containing "/", still gets the other
        // four files, just no script.
        if (isPlainFileName(verb))
            publication.files.push_back({"nautilus/scripts/" + verb, nautilusScript(*script), true});
    }
    return publication;
}

}  // namespace ombrix
