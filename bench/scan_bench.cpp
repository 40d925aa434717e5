// Scan and sort of a 100,000-entry folder against a bare readdir loop over the same folder.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "picture_scan.h"
#include "posix_folder_lister.h"

namespace {

// The loop makes kEntries - 1 files and the "done" marker makes the last, so the folder holds
// exactly kEntries entries.
constexpr int kEntries = 100000;

// Made once per machine; the names mix media with other files as a camera folder does.
const std::string& folder() {
    static const std::string path = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "ombrix-bench-100k").string() + "/";
        // The marker is written last, so a folder whose build was cut short lacks it and is filled
        // again, with O_CREAT keeping the files already there.
        if (!std::filesystem::exists(dir + "done")) {
            std::filesystem::create_directories(dir);
            const char* endings[] = {".JPG", ".jpeg", ".gif", ".txt", ".bmp", ".MPG", ".xmp", ".avi"};
            for (int i = 0; i < kEntries - 1; ++i) {
                char name[64];
                // 7919 shares no factor with 100000, so each number comes once but out of order: i
                // = 1 gives IMG_007919.jpeg, i = 2 IMG_015838.gif.
                std::snprintf(name, sizeof name, "IMG_%06d%s", (i * 7919) % kEntries, endings[i % 8]);
                close(open((dir + name).c_str(), O_CREAT | O_WRONLY, 0644));
            }
            close(open((dir + "done").c_str(), O_CREAT | O_WRONLY, 0644));
        }
        return dir;
    }();
    return path;
}

void ReaddirLoop(benchmark::State& state) {
    // Built before the timed loop so that making the folder is never timed.
    folder();
    for (auto _ : state) {
        DIR* dir = opendir(folder().c_str());
        std::size_t count = 0;
        while (const dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
        closedir(dir);
        benchmark::DoNotOptimize(count);
    }
}

void FindPicturesScanAndSort(benchmark::State& state) {
    folder();
    const ombrix::PosixFolderLister folders;
    for (auto _ : state) {
        const ombrix::PictureList list = ombrix::scanPictures(folders, folder(), {});
        benchmark::DoNotOptimize(list.count());
    }
}

}  // namespace

BENCHMARK(ReaddirLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(FindPicturesScanAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
