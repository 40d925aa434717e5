// The engine while the stage reads the folder off the window's thread: nothing but Esc and
// Exit acts before the list is there, and the list, an empty one or a failed read then
// starts the show, the empty-folder message or the error report.

#include <gtest/gtest.h>

#include "picture_scan.h"
#include "stand_in_stage.h"

namespace ombrix::test {
namespace {

// A Show whose stage reads the folder in the background, so start() leaves the engine in kReading
// until the test calls folderListed or folderUnreadable.
struct ReadingShow : Show {
    explicit ReadingShow(const std::vector<std::string>& names) : Show(names, {{"Delay", "2000"}}) {
        stage.readInBackground = true;
    }
    // Scans the show's folder with default ScanOptions, yielding the list that the test then hands
    // to folderListed.
    PictureList list() const { return scanPictures(folders, folder(), ScanOptions{}); }
};

TEST(ShowEngineReading, OnlyEscAndExitActBeforeTheListIsThere) {
    // Every handler that must stay inert while the folder is being read; each one runs on a fresh
    // show.
    const std::pair<const char*, std::function<void(Show&)>> inert[] = {
        {"Next", [](Show& s) { s.engine.Next(); }},
        {"Prev", [](Show& s) { s.engine.Prev(); }},
        {"a click", [](Show& s) { s.engine.buttonReleased(true); }},
        {"a character key", [](Show& s) { s.engine.characterTyped("a"); }},
        {"Tab", [](Show& s) { s.engine.tabPressed(false); }},
        {"the pause button", [](Show& s) { s.engine.TogglePause(); }},
        {"the options button", [](Show& s) { s.engine.OptionsAction(); }},
        {"the slide timer", [](Show& s) { s.engine.slideTimerFired(); }},
        {"the pointer", [](Show& s) {
             s.engine.pointerMoved(MoveSource::kWindow, 1500, 1500);
             s.engine.pointerMoved(MoveSource::kWindow, 6000, 6000);
         }},
        {"a late picture", [](Show& s) { s.engine.pictureLoaded(); }},
        {"a late movie end", [](Show& s) { s.engine.movieEnded(); }},
    };
    for (const auto& [label, act] : inert) {
        SCOPED_TRACE(label);
        ReadingShow show(kThreePictures);
        show.start();
        ASSERT_EQ(show.engine.onShow(), OnShow::kReading);
        const std::size_t mark = show.stage.log.size();
        act(show);
        // since(mark) holds the lines logged after mark; the streamed message is evaluated only
        // when the check fails, so front() is never called on an empty vector.
        EXPECT_TRUE(show.stage.since(mark).empty()) << "first: " << show.stage.since(mark).front();
        EXPECT_FALSE(show.ended());

        // The list still starts the show at entry 1, so the ignored event left no pending step
        // behind.
        show.engine.folderListed(show.list());
        EXPECT_EQ(show.stage.count("load a.jpg"), 1) << "the show starts at the first entry after all";
    }
    // Only Esc and Exit act during the read: both end with code 0, and a list arriving later loads
    // nothing.
    for (const auto& end : {std::function<void(Show&)>([](Show& s) { s.engine.characterTyped("\x1b"); }),
                            std::function<void(Show&)>([](Show& s) { s.engine.Exit(); })}) {
        ReadingShow show(kThreePictures);
        show.start();
        end(show);
        EXPECT_EQ(show.engine.exitCode(), 0);
        show.engine.folderListed(show.list());
        EXPECT_EQ(show.stage.count("load a.jpg"), 0) << "a list after the end starts nothing";
    }
}

TEST(ShowEngineReading, TheReadsOutcomeStartsTheShowTheMessageOrTheReport) {
    ReadingShow show(kThreePictures);
    show.start();
    // Starting sets the background, covers the window and sets the pause caption, then waits for
    // the list without clearing or loading.
    EXPECT_EQ(show.stage.since(0), (std::vector<std::string>{"back 0", "cover", "pause | | on"}))
        << "the window is set up, and nothing is on show";
    show.engine.folderListed(show.list());
    EXPECT_EQ(show.engine.onShow(), OnShow::kPicture);
    // The position line names the entry and its place, here 1 of 3.
    EXPECT_EQ(show.stage.count("position a.jpg 1/3"), 1);
    const std::size_t mark = show.stage.log.size();
    // Once the list has arrived, a second one is ignored.
    show.engine.folderListed(show.list());
    EXPECT_EQ(show.stage.log.size(), mark) << "a second list changes nothing";

    // A folder holding only notes.txt scans to an empty list, which brings the message naming the
    // folder and kExitNoPictures.
    ReadingShow empty({"notes.txt"});
    empty.start();
    empty.engine.folderListed(empty.list());
    EXPECT_EQ(empty.stage.count("no pictures"), 1);
    EXPECT_EQ(empty.stage.noPicturesFolder, empty.folder());
    EXPECT_EQ(empty.engine.exitCode(), kExitNoPictures);

    ReadingShow failed(kThreePictures);
    failed.start();
    // A failed read is reported as "Error", the error's number, a colon and its text, and the show
    // ends with kExitOnError.
    failed.engine.folderUnreadable(AppError(ErrorNumber::kOutOfMemory, "Out of memory: reading the folder"));
    EXPECT_EQ(failed.stage.count("Error 7: Out of memory: reading the folder"), 1);
    EXPECT_EQ(failed.engine.exitCode(), kExitOnError);
}

}  // namespace
}  // namespace ombrix::test
