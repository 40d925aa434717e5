// The opt-in keys in the show engine: a shuffled order, skipping damaged entries and the
// name label, each on and off, and with the other settings they meet.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "stand_in_stage.h"

namespace ombrix::test {
namespace {

std::vector<std::string> manyPictures(int count) {
    std::vector<std::string> names;
    // Builds one-letter names from a upward; a count of 20 gives a.jpg to t.jpg.
    for (int i = 0; i < count; ++i) names.push_back(std::string(1, static_cast<char>('a' + i)) + ".jpg");
    return names;
}

// The file names shown, in order, by the "position" lines since `mark`.
std::vector<std::string> shownSince(const Show& show, std::size_t mark) {
    std::vector<std::string> shown;
    for (const std::string& line : show.stage.since(mark))
        if (line.rfind("position ", 0) == 0) shown.push_back(line.substr(9, line.find(' ', 9) - 9));
    return shown;
}

// Walks `steps` Next steps from the start and returns every file shown, the first included.
std::vector<std::string> walk(Show& show, int steps) {
    // start itself shows the first file, so `steps` Next calls yield steps + 1 names.
    show.start();
    for (int i = 0; i < steps; ++i) show.engine.Next();
    return shownSince(show, 0);
}

TEST(Shuffle, OffKeepsTheListOrderAndOnVisitsEachEntryOnceACycleInANewOrderEachRun) {
    const std::vector<std::string> names = manyPictures(20);
    struct Case {
        const char* label;
        const char* shuffle;
        bool listOrder;
    };
    const Case cases[] = {{"absent", nullptr, true}, {"0", "0", true}, {"1", "1", false}, {"-1", "-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::map<std::string, std::string> settings;
        if (c.shuffle) settings = {{"Shuffle", c.shuffle}};
        Show first(names, settings);
        Show second(names, settings);
        // 38 steps show 39 files: one full cycle of 20, then the first 19 of the next.
        const std::vector<std::string> shown = walk(first, 38);
        const std::vector<std::string> cycle(shown.begin(), shown.begin() + 20);
        EXPECT_EQ(std::set<std::string>(cycle.begin(), cycle.end()).size(), 20U) << "each entry once a cycle";
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 20, shown.end()),
                  std::vector<std::string>(cycle.begin(), cycle.end() - 1))
            << "a wrap starts the same order again";
        EXPECT_EQ(cycle == names, c.listOrder);
        const std::vector<std::string> other = walk(second, 19);
        EXPECT_EQ(other == cycle, c.listOrder) << "a new order each run";
        // The last logged line comes after the 19th file of the second cycle. It must prepare
        // cycle[19], so the look-ahead follows the shuffled order, not the list.
        EXPECT_EQ(first.stage.log.back(), "prepare " + cycle[19]) << "the look-ahead guesses along the order";
    }
}

TEST(Shuffle, PrevWalksBackAlongTheSameOrderAndLoopStillEndsIt) {
    Show show(manyPictures(8), {{"Shuffle", "1"}, {"Loop", "0"}});
    // With Loop 0 and eight entries, seven Next steps reach the last of the order without
    // wrapping.
    const std::vector<std::string> forward = walk(show, 7);
    const std::size_t mark = show.stage.log.size();
    for (int i = 0; i < 7; ++i) show.engine.Prev();
    const std::vector<std::string> back = shownSince(show, mark);
    // Seven Prev steps must retrace the forward walk in reverse, ending on its first file.
    EXPECT_EQ(back, std::vector<std::string>(forward.rbegin() + 1, forward.rend()));
    // The first file shows at 1/8 twice, at the start and after walking back. This proves the
    // place is its index in the shuffled order rather than in the list.
    EXPECT_EQ(show.stage.count("position " + forward[0] + " 1/8"), 2) << "the bar counts steps along the order";
    show.engine.Prev();
    // One more Prev from the first of the order finds nothing before it under Loop 0, so the show
    // ends with exit code 0.
    EXPECT_EQ(show.engine.exitCode(), 0) << "Loop 0 ends a step before the first of the order";
}

// One run of the skip tests: the settings, which files fail to load, what is done after the start,
// and the expected exit code, files taken up and skip notes.
struct SkipCase {
    const char* label;
    std::vector<std::string> names;
    std::map<std::string, std::string> settings;
    std::set<std::string> broken;
    std::function<void(Show&)> act;  // after the start
    std::optional<int> exitCode;
    std::vector<std::string> shown;  // files shown, in order, from the start
    int notes;                       // "skipped" lines on stderr
};

// Runs one SkipCase, then reads the stage log. Lines starting with load, prepared or movie name
// each file taken up, and lines with the skip prefix count the notes.
void checkSkip(const SkipCase& c) {
    SCOPED_TRACE(c.label);
    Show show(c.names, c.settings);
    // Set before start so that the very first entry can already fail.
    show.stage.broken = c.broken;
    show.start();
    if (c.act) c.act(show);
    EXPECT_EQ(show.engine.exitCode(), c.exitCode);
    std::vector<std::string> loaded;
    for (const std::string& line : show.stage.log) {
        for (const char* prefix : {"load ", "prepared ", "movie "})
            if (line.rfind(prefix, 0) == 0) loaded.push_back(line.substr(std::string(prefix).size()));
    }
    EXPECT_EQ(loaded, c.shown);
    int notes = 0;
    for (const std::string& line : show.stage.log) notes += line.rfind("note Ombrix: skipped Error ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(notes, c.notes);
    // On an error exit, the second-to-last log line must be the error report itself.
    if (c.exitCode == kExitOnError) {
        EXPECT_EQ(show.stage.log[show.stage.log.size() - 2].rfind("Error ", 0), 0U);
    }
}

TEST(SkipDamaged, EachSettingOnAndOffAndWithADamagedList) {
    const std::map<std::string, std::string> skip{{"SkipDamaged", "1"}};
    const auto next = [](Show& show) { show.engine.Next(); };
    // With skipping off, the first damaged file ends the show. With it on, each passed-over file
    // gives one note, except that when every entry fails, the last failure is reported as the
    // error instead of a note: 2 notes for three files, 4 for five.
    const SkipCase cases[] = {
        {"off: the damaged first entry ends the show", kThreePictures, {}, {"a.jpg"}, nullptr, kExitOnError, {}, 0},
        {"0 is off", kThreePictures, {{"SkipDamaged", "0"}}, {"a.jpg"}, nullptr, kExitOnError, {}, 0},
        {"on: the damaged first entry is passed over", kThreePictures, skip, {"a.jpg"}, nullptr, std::nullopt,
         {"b.jpg"}, 1},
        {"on: Next passes over a damaged entry", kThreePictures, skip, {"b.jpg"}, next, std::nullopt,
         {"a.jpg", "c.jpg"}, 1},
        {"on: Prev passes over it backwards", kThreePictures, skip, {"b.jpg"},
         [](Show& show) {
             show.engine.Next();
             show.engine.Prev();
         },
         std::nullopt, {"a.jpg", "c.jpg", "a.jpg"}, 2},
        {"on: every entry damaged ends with the last report", kThreePictures, skip, {"a.jpg", "b.jpg", "c.jpg"},
         nullptr, kExitOnError, {}, 2},
        {"on: Loop 0 and a damaged last entry end the show quietly", {"a.jpg", "b.jpg"},
         {{"SkipDamaged", "1"}, {"Loop", "0"}}, {"b.jpg"}, next, 0, {"a.jpg"}, 1},
        {"on: a movie that cannot be played is passed over", {"a.mpg", "b.jpg"}, skip, {},
         [](Show& show) { show.engine.movieFailed("no decoder"); }, std::nullopt, {"a.mpg", "b.jpg"}, 1},
        {"on: a bad setting is no damaged file", kThreePictures, {{"SkipDamaged", "1"}, {"Loop", "x"}}, {},
         [](Show& show) {
             // Loop x cannot be read. Stepping past c.jpg needs Loop, so the show must end with an
             // error and no skip note.
             show.goTo(3);
             show.engine.Next();
         }, kExitOnError, {"a.jpg", "b.jpg", "c.jpg"}, 0},
        {"on with AllFormats: a damaged PNG is passed over", {"a.png", "b.jpg"},
         {{"SkipDamaged", "1"}, {"AllFormats", "1"}}, {"a.png"}, nullptr, std::nullopt, {"b.jpg"}, 1},
        {"off with AllFormats: a damaged PNG ends the show", {"a.png", "b.jpg"}, {{"AllFormats", "1"}}, {"a.png"},
         nullptr, kExitOnError, {}, 0},
        {"on with Shuffle: all damaged still ends with the report", manyPictures(5),
         {{"SkipDamaged", "1"}, {"Shuffle", "1"}}, {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}, nullptr,
         kExitOnError, {}, 4},
    };
    for (const SkipCase& c : cases) checkSkip(c);
}

TEST(SkipDamaged, AGoodEntryBetweenDamagedOnesStartsTheCountAgain) {
    Show show({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, {{"SkipDamaged", "1"}});
    show.stage.broken = {"b.jpg", "c.jpg", "d.jpg"};
    show.start();
    // Five Next steps over three damaged entries each come back to a.jpg, counting 6 loads with
    // the start. The run of failures never spans the whole list, so the show goes on.
    for (int i = 0; i < 5; ++i) show.engine.Next();
    EXPECT_FALSE(show.ended()) << "a still shows, so the list is not damaged throughout";
    EXPECT_EQ(show.stage.count("load a.jpg"), 6);
}

TEST(SkipDamaged, TheOptionsActionOnADamagedEntryEndsPastTheEndWithoutArmingTheTimer) {
    Show show({"a.jpg", "b.jpg"}, {{"SkipDamaged", "1"}, {"Loop", "0"}});
    show.start();
    show.engine.Next();
    // b.jpg is marked damaged only after it was shown. The options action must then meet the
    // failure, and under Loop 0, skipping past the last entry ends the show.
    show.stage.broken = {"b.jpg"};
    show.engine.OptionsAction();
    EXPECT_EQ(show.engine.exitCode(), 0);
    EXPECT_FALSE(show.port.running);
}

TEST(AllFormats, TheOtherFormatsShowOnlyWithItAndAnEmptyFolderNotesThem) {
    struct Case {
        const char* label;
        std::vector<std::string> names;
        std::map<std::string, std::string> settings;
        std::vector<std::string> lines;  // from the start, the pause button's line left out
    };
    // PNG, MP4 and HEIC are extra formats and c.txt is none, which gives "left out 3 files" in the
    // note.
    const std::vector<std::string> others{"a.png", "b.mp4", "c.txt", "d.HEIC"};
    // Without AllFormats no picture remains. The show paints the background and cover, notes the
    // three left-out files and ends with exit code 1.
    const std::vector<std::string> emptyEnd{"back 0", "cover", "note Ombrix: left out 3 files of other formats "
                                            "(PNG, WebP, TIFF, HEIC, HEIF, AVIF, MP4, MKV, WebM, MOV, M4V, OGV); "
                                            "AllFormats=1 in "
                                            "[Settings] shows them", "no pictures", "ended 1"};
    const Case cases[] = {
        {"absent", others, {}, emptyEnd},
        {"0", others, {{"AllFormats", "0"}}, emptyEnd},
        {"nothing of theirs: no note", {"c.txt"}, {}, {"back 0", "cover", "no pictures", "ended 1"}},
        {"1", others, {{"AllFormats", "1"}},
         {"back 0", "cover", "movies", "bar off", "clear", "position a.png 1/3", "load a.png"}},
        {"a bad text ends as for any key", others, {{"AllFormats", "yes"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(c.names, c.settings);
        show.start();
        std::vector<std::string> lines;
        for (const std::string& line : show.stage.log)
            if (line.rfind("pause ", 0) != 0) lines.push_back(line);
        if (c.lines.empty()) {
            EXPECT_EQ(show.engine.exitCode(), kExitOnError);
            // The text "yes" is no number, so the show must end with error 13, checked on the
            // second-to-last log line.
            EXPECT_EQ(show.stage.log.at(show.stage.log.size() - 2).rfind("Error 13: ", 0), 0U);
        } else {
            EXPECT_EQ(lines, c.lines);
        }
    }
}

TEST(AllFormats, AFrontEndWithoutAFormatNeitherListsNorCountsIt) {
    const ExtraFormats noWebp{ExtraFormat::kPng, ExtraFormat::kTiff, ExtraFormat::kOtherMovies};
    Show listed({"a.webp", "b.png", "c.heic"}, {{"AllFormats", "1"}});
    // The stage's format set lacks WebP, and HEIC is in no set. So even under AllFormats, a.webp
    // and c.heic drop out, leaving b.png alone at 1/1.
    listed.stage.formats = noWebp;
    listed.start();
    EXPECT_EQ(listed.stage.count("position b.png 1/1"), 1);

    Show counted({"a.webp", "b.png", "c.webp", "d.avif"});
    counted.stage.formats = noWebp;
    counted.start();
    // Without AllFormats, only b.png counts as left out. The WebP and AVIF files are not counted,
    // and the note's list omits every format the set lacks.
    EXPECT_EQ(counted.stage.count("note Ombrix: left out 1 file of other formats (PNG, TIFF, MP4, MKV, WebM, MOV, "
                                  "M4V, OGV); AllFormats=1 in [Settings] shows them"),
              1);

    Show none({"a.webp"}, {{"AllFormats", "1"}});
    none.stage.formats = noWebp;
    none.start();
    // Nothing listable remains, so the show must end with kExitNoPictures.
    EXPECT_EQ(none.engine.exitCode(), kExitNoPictures);
}

TEST(Subfolders, WithShuffleEveryEntryOfEveryFolderComesOnceACycle) {
    for (const char* shuffle : {"0", "1"}) {
        SCOPED_TRACE(shuffle);
        Show show({"a.jpg", "b.jpg"}, {{"Subfolders", "1"}, {"Shuffle", shuffle}});
        show.dir.folder("sub");
        show.dir.folder("sub/deeper");
        show.dir.folder(".hidden");
        // Subfolders takes in sub and sub/deeper, but the file in .hidden is expected never to
        // show, leaving five entries.
        for (const char* name : {"sub/c.jpg", "sub/deeper/d.jpg", "sub/e.jpg", ".hidden/f.jpg"}) show.dir.file(name);
        const std::vector<std::string> shown = walk(show, 7);
        // Paths below the folder are joined by the platform's separator.
        std::vector<std::string> listOrder{"a.jpg", "b.jpg", "sub/c.jpg", "sub/deeper/d.jpg", "sub/e.jpg"};
        // The last character of the folder path is taken as the separator, so that path is
        // expected to end with one.
        for (std::string& path : listOrder) std::replace(path.begin(), path.end(), '/', show.folder().back());
        const std::vector<std::string> cycle(shown.begin(), shown.begin() + 5);
        EXPECT_EQ(std::set<std::string>(cycle.begin(), cycle.end()),
                  std::set<std::string>(listOrder.begin(), listOrder.end()));
        // Seven steps show eight files: a cycle of five, then the first three of the same order
        // again.
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 5, shown.end()),
                  std::vector<std::string>(cycle.begin(), cycle.begin() + 3));
        if (std::string(shuffle) == "0") {
            EXPECT_EQ(cycle, listOrder);
        }
        // The first of the order shows at 1/5 twice, at the start and after the wrap.
        EXPECT_EQ(show.stage.count("position " + cycle[0] + " 1/5"), 2);
    }
}

TEST(ShowFileName, TheNameLabelIsPartOfTheBarOnlyWhenTheKeyIsOn) {
    struct Case {
        const char* label;
        const char* showFileName;
        bool named;
    };
    const Case cases[] = {{"absent", nullptr, false}, {"0", "0", false}, {"1", "1", true}, {"-1", "-1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Delay 0 turns automatic cycling off, so only the explicit steps move the show.
        std::map<std::string, std::string> settings{{"Delay", "0"}};
        if (c.showFileName) settings["ShowFileName"] = c.showFileName;
        Show show(kThreePictures, settings);
        const auto label = [&show] {
            const NameLabelText& text = show.engine.bar().nameLabel();
            // An empty label reads as the single space between the name and the place.
            return text.name + " " + text.place;
        };
        show.start();
        EXPECT_EQ(label(), c.named ? "a.jpg 1/3" : " ");
        show.engine.Prev();
        // Prev from the first entry wraps to c.jpg at 3/3 under the default Loop.
        EXPECT_EQ(label(), c.named ? "c.jpg 3/3" : " ");
        // Read afresh for every entry, as every setting is.
        show.store.save("ShowFileName", c.named ? "0" : "1");
        show.engine.Next();
        // The flipped value must take effect on the very next step.
        EXPECT_EQ(label(), c.named ? " " : "a.jpg 1/3");
    }
}

}  // namespace
}  // namespace ombrix::test
