#pragma once
// Stand-ins for the show engine's tests: a stage that records every request as a line of
// text, and a show over a folder of empty media files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake_timer_port.h"
#include "platform_folder_lister.h"
#include "show_engine.h"
#include "temp_folder.h"

namespace ombrix::test {

inline std::string fileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// Records every call as one line of text. The look-ahead is one slot: a picture prepared
// for a path is shown from it only at that path's turn, and used up.
struct FakeStage final : ShowStage {
    std::string chooseFolder() override { return chosenFolder; }
    void coverScreen() override { log.emplace_back("cover"); }
    ExtraFormats shownFormats() const override { return formats; }
    bool readFolder(const std::string& /*folder*/, const ScanOptions& /*options*/) override {
        return readInBackground;
    }
    void reportNoPictures(const std::string& folder) override {
        log.emplace_back("no pictures");
        noPicturesFolder = folder;
    }
    void readyMovies() override { log.emplace_back("movies"); }
    void clearEntry() override { log.emplace_back("clear"); }
    void showPosition(std::string_view name, std::size_t index, std::size_t count) override {
        log.push_back("position " + std::string(name) + " " + std::to_string(index) + "/" + std::to_string(count));
    }
    bool showPreparedPicture(const std::string& path) override {
        if (path != prepared) return false;
        prepared.clear();
        log.push_back("prepared " + fileName(path));
        return true;
    }
    bool loadPicture(const std::string& path) override {
        if (broken.count(fileName(path))) throw AppError(ErrorNumber::kInvalidPicture, "broken " + fileName(path));
        log.push_back("load " + fileName(path));
        return !decodeInBackground;
    }
    void preparePicture(const std::string& path, std::int32_t, std::int32_t) override {
        if (broken.count(fileName(path))) return;  // its own turn loads it and fails
        prepared = path;
        log.push_back("prepare " + fileName(path));
    }
    void loadMovie(const std::string& path) override { log.push_back("movie " + fileName(path)); }
    void playMovie(PixelSize natural) override {
        log.push_back("play " + std::to_string(natural.width) + "x" + std::to_string(natural.height));
    }
    void setBackColor(std::int32_t colour) override { log.push_back("back " + std::to_string(colour)); }
    void setBarShown(bool shown) override { log.emplace_back(shown ? "bar on" : "bar off"); }
    void showPauseButton(std::string_view caption, bool enabled) override {
        log.push_back("pause " + std::string(caption) + (enabled ? " on" : " off"));
        pauseCaption = caption;
        pauseEnabled = enabled;
    }
    void runOptionsDialog() override {
        log.emplace_back("options");
        if (duringOptions) duringOptions();
    }
    void reportError(const AppError& error) override { log.push_back(error.report()); }
    void showEnded(int exitCode) override { log.push_back("ended " + std::to_string(exitCode)); }
    void note(const std::string& line) override { log.push_back("note " + line.substr(0, line.find('\n'))); }

    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // The lines logged since `mark` (an earlier log size).
    std::vector<std::string> since(std::size_t mark) const { return {log.begin() + static_cast<long>(mark), log.end()}; }

    std::vector<std::string> log;
    std::string chosenFolder;
    std::string noPicturesFolder;
    std::string prepared;
    std::set<std::string> broken;
    bool decodeInBackground = false;  // loads end only when the test says so
    bool readInBackground = false;    // the folder's list comes only when the test gives it
    std::function<void()> duringOptions;
    std::string pauseCaption;
    bool pauseEnabled = false;
    ExtraFormats formats = ExtraFormats::all();
};

// A show over a folder of empty files with the given names and stored settings.
struct Show {
    explicit Show(const std::vector<std::string>& names, const std::map<std::string, std::string>& settings = {},
                  FolderSeparators folderSeparators = kPosixSeparators)
        : separators(folderSeparators) {
        for (const auto& name : names) dir.file(name);
        for (const auto& [key, text] : settings) store.save(key, text);
    }
    std::string folder() const { return dir.path(); }
    void start() { engine.startShow(folder()); }
    // The stand-in movie component reports the loaded movie's natural size.
    void movieSized() { engine.movieNaturalSize({320, 240}); }
    // Steps forward until entry `index` is on show.
    void goTo(std::int32_t index) {
        while (engine.lngCurrent() != index) engine.Next();
    }
    bool ended() const { return engine.exitCode().has_value(); }

    TempFolder dir;
    MemorySettingsStore store;
    FakeTimerPort port;
    FakeTimerPort barPort;  // the bar's hide countdown
    FakeStage stage;
    FolderSeparators separators;
    PlatformFolderLister folders;
    ShowEngine engine{stage, store, folders, port, barPort, 15, 15, separators};
};

inline const std::vector<std::string> kThreePictures{"a.jpg", "b.jpg", "c.jpg"};

}  // namespace ombrix::test
