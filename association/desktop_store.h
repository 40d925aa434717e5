#pragma once
// The class registry on Linux desktops: the keys kept per user in
// $XDG_DATA_HOME/Ombrix/classes.reg, and after every change the folder verbs published
// where file managers look for them (files listed in Ombrix/published.list, so that
// removing a verb removes every file published for it). One change at a time, under a lock.
// A change that leaves the store empty removes the store's files and folder, and the published
// folders the store made (recorded in Ombrix/folders.list) when nothing else is in them;
// folders that were there before, and the data folder itself, always stay. Each change first
// removes the temporary files that killed changes left in the store's folder and beside its
// published files.

#include <filesystem>
#include <string>
#include <vector>

#include "memory_registry.h"

namespace ombrix {

class DesktopStore final : public ClassRegistry {
public:
    // `dataHome` is the user's data folder; the default is defaultDataHome().
    DesktopStore();
    explicit DesktopStore(std::filesystem::path dataHome);

    // Changes nothing when the value is a command no menu file can carry (then not even the
    // store's folder is made), when the store or list cannot be read, or when a file that is
    // not ours stands where the new verb would be published; problems() says why.
    void writeDefaultValue(const std::string& keyPath, const std::string& text) override;
    bool deleteKeyTree(const std::string& keyPath) override;
    bool removeKeyIfUnused(const std::string& keyPath) override;
    std::string failureDescription() const override { return failure_; }

    // What the last change could not do (read the store, publish a command, write or remove
    // a file), each naming the file; empty when all went well.
    const std::vector<std::string>& problems() const { return problems_; }
    // The stored keys; empty when the store is absent or cannot be read.
    MemoryRegistry load() const;

    // $XDG_DATA_HOME when it is an absolute path, else <home>/.local/share (see user_folders.h).
    static std::filesystem::path defaultDataHome();

private:
    struct Change;
    bool begin(Change& change, bool create);
    bool save(Change& change);
    void publish(Change& change);
    void removeWhenEmpty(Change& change);

    std::filesystem::path dataHome_;
    std::vector<std::string> problems_;
    std::string failure_;
};

}  // namespace ombrix
