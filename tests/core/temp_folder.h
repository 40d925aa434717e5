#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace ombrix::test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> made{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root_ = std::filesystem::temp_directory_path() /
                ("ombrix-test-" + std::to_string(stamp) + "-" + std::to_string(made++));
        std::filesystem::create_directory(root_);
        path_ = root_.string() + static_cast<char>(std::filesystem::path::preferred_separator);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending in its separator.
    const std::string& path() const { return path_; }
    // An empty file `name` (UTF-8) in the folder.
    void file(const std::string& name) const {
        std::ofstream out(std::filesystem::u8path(path_ + name));
        EXPECT_TRUE(out.good()) << name;
    }
    void folder(const std::string& name) const {
        EXPECT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(path_ + name))) << name;
    }

private:
    std::filesystem::path root_;
    std::string path_;
};

}  // namespace ombrix::test
