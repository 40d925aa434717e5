// The show engine driven through a stand-in stage, a stand-in slide timer and a stand-in
// movie component: start-up, the steps, the look-ahead, failures and the bar.

#include <gtest/gtest.h>

#include "stand_in_stage.h"

namespace ombrix::test {
namespace {

// The names are given out of order, yet a.jpg becomes entry 1 of 2, so the list is ordered by
// name.
TEST(ShowEngineStart, ShowsTheFirstEntryAfterSettingUpTheWindow) {
    Show show({"b.jpg", "a.jpg"}, {{"Delay", "2500"}, {"BackColor", "255"}});
    show.start();
    // Order matters: window setup comes first, then the entry is cleared, positioned and loaded,
    // and only then is the following picture prepared.
    const std::vector<std::string> expected{"back 255", "cover",       "pause | | on", "bar off",
                                            "clear",    "position a.jpg 1/2", "load a.jpg",   "prepare b.jpg"};
    EXPECT_EQ(show.stage.log, expected);
    EXPECT_EQ(show.engine.lngCurrent(), 1);
    EXPECT_FALSE(show.engine.blnBusy());
    // Delay 2500 arms the slide timer at 2500 ms once the picture is shown.
    EXPECT_TRUE(show.port.running) << "the picture on screen arms the slide timer";
    EXPECT_EQ(show.port.lastInterval, std::chrono::milliseconds(2500));
}

TEST(ShowEngineStart, EndsWithoutAShow) {
    struct Case {
        const char* label;
        std::vector<std::string> names;
        std::string chosenFolder;  // Load with an empty command line asks for one
        int exitCode;
        int messages;
    };
    // An empty folder brings one message and kExitNoPictures; a cancelled chooser ends with code 0
    // and shows no message.
    const Case cases[] = {
        {"empty folder", {"notes.txt"}, "chosen", kExitNoPictures, 1},
        {"chooser cancelled", {"a.jpg"}, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(c.names);
        // An empty chosenFolder stands for a cancelled chooser; otherwise the chooser returns the
        // show's folder.
        show.stage.chosenFolder = c.chosenFolder.empty() ? "" : show.folder();
        show.engine.Load("");
        EXPECT_EQ(show.engine.exitCode(), c.exitCode);
        EXPECT_EQ(show.stage.count("no pictures"), c.messages);
        // Neither case clears the window, and "ended" followed by the exit code is always the last
        // log line.
        EXPECT_EQ(show.stage.count("clear"), 0) << "nothing is shown";
        EXPECT_EQ(show.stage.log.back(), "ended " + std::to_string(c.exitCode));
    }
}

TEST(ShowEngineStart, AFileNamedForTheFolderIsToldApartOnStderr) {
    struct Case {
        const char* label;
        std::string named;  // below the show's folder
        bool noted;
    };
    // A note is written only for a name that is an existing file of any kind; a missing name or a
    // real subfolder gets none, while every case still ends with kExitNoPictures and its message
    // box.
    const Case cases[] = {
        {"a picture", "a.jpg", true},
        {"a file of another kind", "notes.txt", true},
        {"nothing of that name", "missing.jpg", false},
        {"an empty folder", "empty", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
#ifdef _WIN32
        constexpr FolderSeparators separators = kWindowsSeparators;
#else
        constexpr FolderSeparators separators = kPosixSeparators;
#endif
        Show show({"a.jpg", "notes.txt"}, {}, separators);
        show.dir.folder("empty");
        // Appending the separator makes a file's path look like a folder, e.g. the folder, then
        // "a.jpg", then "/" on POSIX.
        show.engine.startShow(show.folder() + c.named + separators.appended);
        EXPECT_EQ(show.engine.exitCode(), kExitNoPictures);
        // The note repeats the path without its separator and names the folder that holds the
        // file.
        const std::string note = "note Ombrix: " + show.folder() + c.named + " is a file; give the folder that holds it, " + show.folder();
        EXPECT_EQ(show.stage.count(note), c.noted ? 1 : 0);
        EXPECT_EQ(show.stage.count("no pictures"), 1) << "the message box comes as always";
    }
}

TEST(ShowEngineStart, ChosenFolderGetsItsSeparator) {
    Show show({"a.jpg"});
    std::string chosen = show.folder();
    // pop_back drops the chosen folder's trailing separator; the engine must add it back for a.jpg
    // to be found and loaded.
    chosen.pop_back();
    show.stage.chosenFolder = chosen;
    show.engine.Load("");
    EXPECT_EQ(show.stage.count("load a.jpg"), 1);
    EXPECT_FALSE(show.ended());
}

TEST(ShowEngineStart, AMovieOnlyFolderPlaysWithTheSlideTimerOff) {
    Show show({"only.mpg"});
    show.start();
    // The movie component is made once, before the window shows, when the folder holds a movie.
    EXPECT_EQ(show.stage.count("movies"), 1) << "the component is made before the window shows";
    EXPECT_EQ(show.stage.count("movie only.mpg"), 1);
    // The engine stays busy until movieSized reports the movie's size, and only then does it log
    // the play at that size.
    EXPECT_TRUE(show.engine.blnBusy()) << "busy until the movie's size is known";
    show.movieSized();
    EXPECT_EQ(show.stage.count("play 320x240"), 1);
    EXPECT_FALSE(show.engine.blnBusy());
    // A movie never arms the slide timer.
    EXPECT_FALSE(show.port.running);
    EXPECT_EQ(show.engine.onShow(), OnShow::kMovie);
}

// The events that can step from an entry, letting one table drive every end-of-list case.
enum class Event { kNext, kPrev, kTimer, kClick, kKey, kMovieEnd };

void deliver(Show& show, Event event) {
    switch (event) {
        case Event::kNext: show.engine.Next(); break;
        case Event::kPrev: show.engine.Prev(); break;
        case Event::kTimer: show.engine.slideTimerFired(); break;
        case Event::kClick: show.engine.clicked(); break;
        // A space is an ordinary character, so it steps like any other key.
        case Event::kKey: show.engine.characterTyped(" "); break;
        case Event::kMovieEnd: show.engine.movieEnded(); break;
    }
}

TEST(ShowEngineSteps, TheEndsOfTheListWrapOrEndByLoop) {
    struct Case {
        const char* label;
        std::vector<std::string> names;
        const char* loop;
        std::int32_t from;
        Event event;
        std::int32_t shows;  // 0: the show ends with code 0
    };
    const std::vector<std::string> movieLast{"a.jpg", "b.mpg"};
    // Any nonzero Loop ("1", "2", "-1") wraps at either end and "0" ends with code 0; a movie's
    // end steps like Next, and a single entry with Loop shows itself again.
    const Case cases[] = {
        {"Next on the last wraps", kThreePictures, "1", 3, Event::kNext, 1},
        {"Loop 2 wraps like 1", kThreePictures, "2", 3, Event::kNext, 1},
        {"Loop -1 wraps like 1", kThreePictures, "-1", 3, Event::kNext, 1},
        {"Prev on the first wraps to the last", kThreePictures, "1", 1, Event::kPrev, 3},
        {"Next on the last ends without Loop", kThreePictures, "0", 3, Event::kNext, 0},
        {"the timer after the last picture ends without Loop", kThreePictures, "0", 3, Event::kTimer, 0},
        {"a click on the last ends without Loop", kThreePictures, "0", 3, Event::kClick, 0},
        {"a key on the last ends without Loop", kThreePictures, "0", 3, Event::kKey, 0},
        {"Prev on the first ends without Loop", kThreePictures, "0", 1, Event::kPrev, 0},
        {"the end of the last movie ends without Loop", movieLast, "0", 2, Event::kMovieEnd, 0},
        {"the end of the last movie wraps with Loop", movieLast, "1", 2, Event::kMovieEnd, 1},
        {"one entry shows itself again", {"a.jpg"}, "1", 1, Event::kNext, 1},
        {"one entry ends at the first step without Loop", {"a.jpg"}, "0", 1, Event::kPrev, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(c.names, {{"Loop", c.loop}});
        show.start();
        // goTo moves to the case's starting entry, and movieSized lets a movie there play so that
        // kMovieEnd has a playing movie to end.
        show.goTo(c.from);
        show.movieSized();
        // Marked after all setup, so since(mark) holds only what the event caused.
        const std::size_t mark = show.stage.log.size();
        deliver(show, c.event);
        if (c.shows == 0) {
            EXPECT_EQ(show.engine.exitCode(), 0);
            // On ending, "ended 0" is the only new line: nothing of another entry is cleared or
            // loaded.
            EXPECT_EQ(show.stage.since(mark), std::vector<std::string>{"ended 0"}) << "nothing more is shown";
            EXPECT_FALSE(show.port.running);
        } else {
            EXPECT_FALSE(show.ended());
            EXPECT_EQ(show.engine.lngCurrent(), c.shows);
            // Every step or wrap begins with "clear", so the entry is drawn afresh even when it is
            // the same one.
            EXPECT_EQ(show.stage.since(mark).at(0), "clear") << "the entry is shown afresh";
        }
    }
}

TEST(ShowEngineSteps, PrevFromTheSecondEntryShowsTheFirstWithoutReadingLoop) {
    // A Loop that does not convert would end the show if it were read.
    Show show(kThreePictures, {{"Loop", "x"}});
    show.start();
    show.engine.Next();
    const std::size_t mark = show.stage.log.size();
    // Stepping back from 2 to 1 crosses no end of the list, so Loop is never read and "x" causes
    // no failure.
    show.engine.Prev();
    EXPECT_FALSE(show.ended());
    EXPECT_EQ(show.engine.lngCurrent(), 1);
    // c.jpg was the guess after b.jpg, so a.jpg is loaded rather than taken from the look-ahead,
    // and b.jpg is prepared again.
    const std::vector<std::string> expected{"clear", "position a.jpg 1/3", "load a.jpg", "prepare b.jpg"};
    EXPECT_EQ(show.stage.since(mark), expected);
}

TEST(ShowEngineSteps, CharacterKeysStepAndEscEnds) {
    struct Case {
        const char* label;
        std::string text;
        std::int32_t shows;  // 0: the show ends
    };
    // Any non-empty text steps forward one entry, Backspace and Enter included; empty text from an
    // arrow does nothing, and Esc ends the show.
    const Case cases[] = {
        {"space", " ", 2}, {"letter", "a", 2}, {"digit", "7", 2}, {"Enter", "\r", 2},
        {"Backspace", "\x08", 2}, {"an arrow carries no character", "", 1}, {"Esc", "\x1b", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(kThreePictures);
        show.start();
        show.engine.characterTyped(c.text);
        EXPECT_EQ(show.ended(), c.shows == 0);
        if (c.shows != 0) {
            EXPECT_EQ(show.engine.lngCurrent(), c.shows);
        }
    }
}

TEST(ShowEngineSteps, EscAndExitEndTheShowAndNothingFollows) {
    const std::pair<const char*, std::function<void(ShowEngine&)>> endings[] = {
        {"Esc", [](ShowEngine& engine) { engine.characterTyped("\x1b"); }},
        {"Exit", [](ShowEngine& engine) { engine.Exit(); }},
    };
    for (const auto& [label, endShow] : endings) {
        SCOPED_TRACE(label);
        Show show({"a.jpg", "b.mpg", "c.jpg"});
        show.start();
        endShow(show.engine);
        EXPECT_EQ(show.engine.exitCode(), 0);
        EXPECT_FALSE(show.port.running);
        const std::size_t mark = show.stage.log.size();
        // After the end every handler, a second Exit included, must log nothing and leave entry 1
        // current.
        show.engine.slideTimerFired();
        show.engine.clicked();
        show.engine.characterTyped("a");
        show.engine.Prev();
        show.engine.TogglePause();
        show.engine.OptionsAction();
        show.engine.pointerMoved(MoveSource::kWindow, 0, 0);
        show.engine.pointerMoved(MoveSource::kWindow, 3000, 3000);
        show.engine.Exit();
        EXPECT_TRUE(show.stage.since(mark).empty()) << "no handler acts after the end";
        EXPECT_EQ(show.engine.lngCurrent(), 1);
    }
}

TEST(ShowEngineLookAhead, TheStepUsesThePreparedPicture) {
    Show show(kThreePictures);
    show.start();
    EXPECT_EQ(show.stage.log.back(), "prepare b.jpg");
    show.engine.Next();
    // Next takes b.jpg from the look-ahead ("prepared") and never loads it.
    EXPECT_EQ(show.stage.count("prepared b.jpg"), 1);
    EXPECT_EQ(show.stage.count("load b.jpg"), 0) << "the prepared picture was loaded again";
    EXPECT_EQ(show.stage.log.back(), "prepare c.jpg");
    show.engine.Next();
    // On c.jpg, the last entry, the guess wraps to a.jpg.
    EXPECT_EQ(show.stage.log.back(), "prepare a.jpg") << "the guess wraps at the end of the list";
    show.engine.Next();
    EXPECT_EQ(show.stage.count("prepared a.jpg"), 1);
    // The one load of a.jpg comes from the start; its later showing uses the prepared copy.
    EXPECT_EQ(show.stage.count("load a.jpg"), 1) << "only the first showing loads it";
}

TEST(ShowEngineLookAhead, PreparesOnlyAPictureThatMayFollow) {
    struct Case {
        const char* label;
        std::vector<std::string> names;
        int prepares;
        int sizeReports = 1;
    };
    // Nothing is prepared when a movie comes next or the list has one entry; a movie entry
    // prepares the following picture only once it plays, and a repeated size report prepares
    // nothing more.
    const Case cases[] = {
        {"a movie comes next", {"a.jpg", "b.mpg"}, 0},
        {"the only entry", {"a.jpg"}, 0},
        {"a picture follows a movie once it plays", {"a.mpg", "b.jpg"}, 1},
        {"a second size report of the playing movie starts nothing more", {"a.mpg", "b.jpg"}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(c.names);
        show.start();
        for (int report = 0; report < c.sizeReports; ++report) show.movieSized();
        int prepares = 0;
        // rfind(..., 0) == 0 is a prefix test, and "prepare " with its space does not match
        // "prepared" lines, so only look-ahead requests are counted.
        for (const auto& line : show.stage.log) prepares += line.rfind("prepare ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(prepares, c.prepares);
    }
}

TEST(ShowEngineLookAhead, AStepBackLoadsAfreshAndABadSettingWaitsForItsTurn) {
    Show show(kThreePictures);
    show.start();
    show.engine.Next();
    // After Next to b.jpg the guess is c.jpg, so Prev must load a.jpg a second time.
    show.engine.Prev();
    EXPECT_EQ(show.stage.count("load a.jpg"), 2) << "c was prepared, not a";

    // A ShrinkLarge that does not convert makes guessing ahead skip the prepare without a report;
    // the error waits until the setting is used for an entry on show.
    Show badSetting(kThreePictures, {{"ShrinkLarge", "x"}});
    badSetting.start();
    EXPECT_FALSE(badSetting.ended()) << "guessing ahead reports nothing";
    EXPECT_EQ(badSetting.stage.count("prepare b.jpg"), 0);
}

TEST(ShowEngineFailures, AFailedStepIsReportedOnceAndEndsTheShow) {
    struct Case {
        const char* label;
        std::function<void(Show&)> fail;
        std::string report;
    };
    // Each case fails one way; the report must be the line just before "ended 2", and later
    // failures or timer fires must log nothing.
    const Case cases[] = {
        {"a picture that does not load",
         [](Show& show) {
             // Dropped from the look-ahead, so that the step loads it.
             show.stage.broken.insert("b.jpg");
             show.stage.prepared.clear();
             show.engine.Next();
         },
         "Error 481: broken b.jpg"},
        {"a movie the component cannot play",
         [](Show& show) {
             // Entry 3 is c.mpg, whose movieFailed brings the report; only its fixed prefix is
             // checked here, the path and reason in the next test.
             show.goTo(3);
             show.engine.movieFailed("no decoder");
         },
         "Error 482: Cannot play movie: "},
        {"an options dialog that could not save",
         [](Show& show) {
             // The error thrown while the dialog is open is reported with its own number and text.
             show.stage.duringOptions = [] { throw AppError(ErrorNumber::kPermissionDenied, "cannot save"); };
             show.engine.OptionsAction();
         },
         "Error 70: cannot save"},
        {"a Loop that does not convert",
         [](Show& show) {
             // Loop is saved as "x" after the start; only the Next from the last entry reads it,
             // and its failure to convert is reported.
             show.store.save("Loop", "x");
             show.goTo(3);
             show.engine.Next();
         },
         "Error 13: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show({"a.jpg", "b.jpg", "c.mpg"});
        show.start();
        c.fail(show);
        EXPECT_EQ(show.engine.exitCode(), kExitOnError);
        EXPECT_FALSE(show.port.running);
        ASSERT_GE(show.stage.log.size(), 2U);
        // The report sits second to last, before "ended 2"; rfind from 0 checks only that it
        // begins with the case's fixed text.
        const std::string& report = show.stage.log[show.stage.log.size() - 2];
        EXPECT_EQ(report.rfind(c.report, 0), 0U) << report;
        EXPECT_EQ(show.stage.log.back(), "ended 2");
        const std::size_t mark = show.stage.log.size();
        show.engine.movieFailed("again");
        show.engine.slideTimerFired();
        EXPECT_TRUE(show.stage.since(mark).empty());
    }
}

TEST(ShowEngineFailures, TheMovieReportNamesTheFileAndTheReason) {
    Show show({"clip.avi"});
    show.start();
    show.engine.movieFailed("no decoder");
    // The movie report reads "Cannot play movie: ", then the full path, then the reason in
    // parentheses.
    EXPECT_EQ(show.stage.count("Error 482: Cannot play movie: " + show.folder() + "clip.avi (no decoder)"), 1);
}

// While busy, window and movie moves never reveal the bar, but moves over the bar do and arm its
// countdown; after movieSized a window move reveals it again, and the countdown's end hides it and
// stops the port.
TEST(ShowEngineBar, MovementOverTheEntryIsInertWhileBusy) {
    Show show({"a.mpg", "b.jpg"});
    show.start();
    ASSERT_TRUE(show.engine.blnBusy());
    show.engine.pointerMoved(MoveSource::kWindow, 1500, 1500);
    show.engine.pointerMoved(MoveSource::kWindow, 6000, 6000);
    show.engine.pointerMoved(MoveSource::kMovie, 3000, 3000);
    EXPECT_EQ(show.stage.count("bar on"), 0);
    show.engine.pointerMoved(MoveSource::kBar, 300, 100);
    EXPECT_EQ(show.stage.count("bar on"), 1) << "movement over the bar is not affected by busy";
    EXPECT_TRUE(show.barPort.running);

    show.movieSized();
    show.engine.pointerMoved(MoveSource::kWindow, 9000, 3000);
    EXPECT_EQ(show.stage.count("bar on"), 2);
    show.engine.barCountdownEnded();
    EXPECT_EQ(show.stage.log.back(), "bar off");
    EXPECT_FALSE(show.barPort.running);
}

}  // namespace
}  // namespace ombrix::test
