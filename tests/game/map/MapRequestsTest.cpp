// Chip passes asked for at any moment: while the map loads, while another chip pass draws,
// and the map save text they apply. A request is never lost, a loaded text is in the store at
// once, and a new game always starts drawing afresh.
#include "fw/text/TextField.h"
#include "map/MapFixture.h"

namespace {

using RequestsFixture = maptest::MapFixture;

fw::SpritePtr chipIn(const fw::SpritePtr& maps, const std::string& eventId) {
    return RequestsFixture::chipIn(maps, "m1", eventId);
}

// What a chip was last drawn for: "-" not made or never drawn, "0" no picture, "2" the mini-map picture
// over the icon, "1/3" a picture with a single icon.
std::string drawn(EveMap& map, const std::string& eventId) {
    auto mini = chipIn(map._maps_mini, eventId);
    if (!mini || mini->numChildren() == 0) return "-";
    if (mini->numChildren() == 2) return "2";
    auto chip = chipIn(map._maps, eventId);
    for (const auto& c : chip->children())
        if (c->kind() == fw::DisplayKind::Bitmap) return "1/3";
    return "0";
}

std::vector<std::string> drawnAll(EveMap& map) {
    std::vector<std::string> all;
    for (const char* id : {"a.0", "a.1", "a.2", "b.0", "b.1"}) all.push_back(drawn(map, id));
    return all;
}

const std::string kText = "523.25\n2,0,1\n0,2\n";
const std::vector<int> kLevels = {2, 0, 1, 0, 2};
const std::vector<std::string> kDrawn = {"2", "0", "1/3", "0", "2"};
const std::vector<std::string> kDrawnZero(5, "0");

bool chipPassRequestsCleared(const EveMap& map) {
    return map.now_loadingF == "" && map.next_loadingF == "" && map.next_load_str == "" &&
           map.next_loading_syurui == "";
}

TEST_F(RequestsFixture, ANewGameDuringLoadingDrawsEveryChipRightAfterIt) {
    auto map = smallMap();
    h.driver->frames(3);
    map->init_reset();
    EXPECT_EQ(map->next_loadingF, std::optional<std::string>("keyShow"));
    // 10 passes of loading, then 5 events and the end of the chip pass.
    EXPECT_EQ(runPasses(*map) + 3, 16);
    EXPECT_EQ(drawnAll(*map), kDrawnZero);
    EXPECT_TRUE(chipPassRequestsCleared(*map));
}

TEST_F(RequestsFixture, ASaveLoadedDuringLoadingIsInTheStoreAtOnceAndDrawnAfterIt) {
    auto map = smallMap();
    h.driver->frames(3);
    map->LoadSet(kText);
    EXPECT_EQ(levels(*map), kLevels);
    EXPECT_EQ(map->_map_pos_Xp, 523.25);
    // A save made now writes what was loaded.
    EXPECT_EQ(map->SaveGet(), (std::vector<std::string>{kText, "2,1,2,0"}));
    EXPECT_EQ(drawnAll(*map), std::vector<std::string>(5, "-"));
    runPasses(*map);
    EXPECT_EQ(drawnAll(*map), kDrawn);
    EXPECT_TRUE(chipPassRequestsCleared(*map));
}

TEST_F(RequestsFixture, ANewGameAfterALoadDuringLoadingLeavesOnlyTheNewGame) {
    auto map = smallMap();
    h.driver->frames(3);
    map->LoadSet(kText);
    map->init_reset();
    runPasses(*map);
    EXPECT_EQ(levels(*map), std::vector<int>(5, 0));
    EXPECT_EQ(drawnAll(*map), kDrawnZero);
}

TEST_F(RequestsFixture, ASaveLoadedDuringAChipPassIsKeptAndDrawnWhenItEnds) {
    auto map = smallMap();
    runPasses(*map);
    map->init_reset();  // a keyShow pass, started at once
    h.driver->frames(2);
    ASSERT_TRUE(map->loadingTimer->running());
    map->LoadSet(kText);
    EXPECT_EQ(levels(*map), kLevels);
    EXPECT_EQ(map->SaveGet()[0], kText);
    EXPECT_EQ(map->next_loadingF, std::optional<std::string>("LoadSet"));
    runPasses(*map);
    EXPECT_EQ(levels(*map), kLevels);
    EXPECT_EQ(drawnAll(*map), kDrawn);
    EXPECT_TRUE(chipPassRequestsCleared(*map));
}

TEST_F(RequestsFixture, ANewGameDuringAChipPassStartsAFreshOne) {
    auto map = smallMap();
    runPasses(*map);
    map->LoadSet(kText);  // a LoadSet pass, started at once
    h.driver->frames(3);
    ASSERT_EQ(drawn(*map, "a.0"), "2");
    map->init_reset();
    EXPECT_EQ(map->loadingCount, 0);
    EXPECT_EQ(map->loadingCount2, 0);
    EXPECT_EQ(map->next_loading_syurui, "keyShow");
    // The whole pass again: 5 events and its end.
    EXPECT_EQ(runPasses(*map), 6);
    EXPECT_EQ(levels(*map), std::vector<int>(5, 0));
    EXPECT_EQ(drawnAll(*map), kDrawnZero);
}

TEST_F(RequestsFixture, ASaveTextRoundTrips) {
    auto map = smallMap();
    runPasses(*map);
    map->keyOpen3("a", 0);
    map->keyOpen2("a", 2);
    map->keyOpen("b", 1);
    map->_map_pos_Xp = 812.5;
    const auto saved = map->SaveGet();
    EXPECT_EQ(saved, (std::vector<std::string>{"812.5\n3,0,2\n0,1\n", "2,1,1,1"}));
    map->init_reset();
    runPasses(*map);
    map->_map_pos_Xp = 0;
    map->LoadSet(saved[0]);
    runPasses(*map);
    EXPECT_EQ(levels(*map), (std::vector<int>{3, 0, 2, 0, 1}));
    EXPECT_EQ(map->_map_pos_Xp, 812.5);
    EXPECT_EQ(map->SaveGet(), saved);
}

TEST_F(RequestsFixture, DamagedSaveTextsKeepWhatTheyCannotSet) {
    const struct {
        std::string text;
        std::vector<int> levels;
        std::string lastError;
    } rows[] = {
        // An empty file: the position stays, every event keeps its level.
        {"", {1, 1, 1, 1, 1}, "Load Error . keys[n] is notfound"},
        // One value short on the first line: only a.2 keeps its level.
        {"0\n2,2\n0,0\n", {2, 2, 1, 0, 0}, "Load Error . PKey[2] is notfound"},
        // The line break after the first file's line: b.0 reads the empty value.
        {"0\n3,3,3\n", {3, 3, 3, 0, 1}, "Load Error . PKey[1] is notfound"},
        // Values and lines beyond the files are ignored; a level above 3 is kept as read.
        {"0\n0,2,9,7\n1,1\nextra\n", {0, 2, 9, 1, 1}, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto map = smallMap();
        runPasses(*map);
        for (const char* file : {"a", "b"})
            for (int j = 0; j < map->getEventMax(file); ++j) map->keyOpen(file, j);
        map->_map_pos_Xp = 300;
        m->_errorBox->setText("");
        map->LoadSet(r.text);
        // Reported as the text is read, before the chips are drawn again.
        EXPECT_EQ(m->_errorBox->text(), r.lastError);
        runPasses(*map);
        EXPECT_EQ(levels(*map), r.levels);
        if (r.text.empty()) {
            EXPECT_EQ(map->_map_pos_Xp, 300);
            EXPECT_EQ(map->SaveGet()[0].substr(0, 4), "300\n");
        }
    }
}

}  // namespace
