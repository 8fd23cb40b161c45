// The map built in its timed passes: how many loop passes each takes, where the sections,
// chips and mini chips stand, the statistics under each title, and events that name a map
// "map.dat" does not declare.
#include <fstream>
#include <iterator>
#include <random>

#include "fw/Error.h"
#include "fw/display/Bitmap.h"
#include "fw/text/TextField.h"
#include "map/MapFixture.h"
#include "map/MapLayout.h"

namespace {

using LoadingFixture = maptest::MapFixture;
namespace fs = maptest::fs;

fw::SpritePtr child(const fw::SpritePtr& parent, const std::string& name) {
    return parent ? fw::as<fw::Sprite>(parent->getChildByName(name)) : nullptr;
}

int chipCount(const EveMap& map) {
    int count = 0;
    for (const auto& section : map._maps->children())
        if (auto layer = child(fw::as<fw::Sprite>(section), map_layout::kChipLayer))
            count += layer->numChildren() - 2;  // less the title and the statistics
    return count;
}

TEST_F(LoadingFixture, EachPassTakesOneLoopPassPerUnitOfWork) {
    auto map = mapOver({{"filelist.dat", "a\nb"},
                        {"a.dat", ">a0/-m1\nx:>a1\ny:>a2\nz"},
                        {"b.dat", ">b0/-m1\nx:>b1\ny"},
                        {"map.dat", "m1/2/2:One"}});
    // Pass 1: the one line. Pass 2: file a, its three events, file b, its two, the end. Pass 3:
    // the one section, which ends the loading in the same tick.
    struct Step {
        int passes;
        int chips;
        bool loaded;
    };
    const Step steps[] = {{1, 0, false}, {2, 0, false}, {5, 3, false}, {6, 3, false},
                          {8, 5, false}, {9, 5, false}, {10, 5, true}};
    int run = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.passes);
        h.driver->frames(step.passes - run);
        run = step.passes;
        // The one section, and the choice box that joins at the end of loading.
        EXPECT_EQ(map->_maps->numChildren(), step.loaded ? 2 : 1);
        EXPECT_EQ(chipCount(*map), step.chips);
        EXPECT_EQ(map->_maps->parent() == map->_me.get(), step.loaded);
    }
    // With no chip pass asked for, the timer rests.
    EXPECT_FALSE(map->loadingTimer->running());
}

TEST_F(LoadingFixture, ChipsStandByPositionAndRowSectionsSideBySide) {
    auto map = mapOver({{"filelist.dat", "a\nb"},
                        {"a.dat", ">a0/-m1\nx:>a1\ny:>a2\nz"},
                        {"b.dat", ">b0/-m1\nx:>b1\ny:>b2/-m3\nw"},
                        {"map.dat", "m1/2/2:One\nm2/1/1:Unused\nm3/3/3:Three"}});
    runPasses(*map);
    struct Place {
        std::string map, event;
        double x, y, miniX, miniY;
    };
    // b continues m1 on its own row; a map part starts a new section at position 0.
    const Place places[] = {{"m1", "a.0", 0, 150, 0, 20},   {"m1", "a.1", 200, 150, 30, 20},
                            {"m1", "a.2", 400, 150, 60, 20}, {"m1", "b.0", 0, 300, 0, 40},
                            {"m1", "b.1", 200, 300, 30, 40}, {"m3", "b.2", 0, 300, 0, 40}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.event);
        auto chip = LoadingFixture::chipIn(map->_maps, p.map, p.event);
        auto mini = LoadingFixture::chipIn(map->_maps_mini, p.map, p.event);
        ASSERT_TRUE(chip && mini);
        EXPECT_EQ(chip->x(), p.x);
        EXPECT_EQ(chip->y(), p.y);
        EXPECT_EQ(mini->x(), p.miniX);
        EXPECT_EQ(mini->y(), p.miniY);
    }
    // m1 holds 3 positions (600 wide), the unused m2 one (200), so m3 begins at 800.
    const std::pair<std::string, double> sections[] = {{"m1", 0}, {"m2", 600}, {"m3", 800}};
    for (const auto& [id, x] : sections) {
        SCOPED_TRACE(id);
        EXPECT_EQ(child(map->_maps, id)->x(), x);
        EXPECT_EQ(child(map->_maps_mini, id)->x(), x / 200 * 30);
        EXPECT_EQ(child(child(map->_maps, id), map_layout::kChipLayer)->y(), EveMap::_maps_defYP);
        EXPECT_EQ(child(child(map->_maps_mini, id), map_layout::kChipLayer)->y(), 0);
    }
    // The order of "map.dat", each section an empty "back" under its chip layer.
    ASSERT_GE(map->_maps->numChildren(), 3);  // then the choice box
    for (int i = 0; i < 3; ++i) {
        auto section = fw::as<fw::Sprite>(map->_maps->getChildAt(i));
        EXPECT_EQ(section->name(), "m" + std::to_string(i + 1));
        EXPECT_EQ(section->getChildAt(0)->name(), map_layout::kSectionBack);
        EXPECT_EQ(section->getChildAt(1)->name(), map_layout::kChipLayer);
    }
}

TEST_F(LoadingFixture, TheGridSectionStandsApartSixChipsWide) {
    std::string events = ">g0/-syokaigentei\n";
    for (int i = 1; i < 8; ++i) events += ":>g" + std::to_string(i) + "\n";
    auto map = mapOver({{"filelist.dat", "a\ng"},
                        {"a.dat", ">a0/-m1\nx:>a1\ny"},
                        {"g.dat", events},
                        {"map.dat", "m1/2/2:One\nsyokaigentei/2/2:Grid\nm2/2/2:Two"}});
    runPasses(*map);
    const struct {
        std::string event;
        double x, y, miniX, miniY;
    } cells[] = {{"g.0", 0, 150, 0, 20}, {"g.5", 1000, 150, 150, 20}, {"g.6", 0, 300, 0, 40}, {"g.7", 200, 300, 30, 40}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.event);
        auto chip = LoadingFixture::chipIn(map->_maps, "syokaigentei", c.event);
        auto mini = LoadingFixture::chipIn(map->_maps_mini, "syokaigentei", c.event);
        ASSERT_TRUE(chip && mini);
        EXPECT_EQ(chip->x(), c.x);
        EXPECT_EQ(chip->y(), c.y);
        EXPECT_EQ(mini->x(), c.miniX);
        EXPECT_EQ(mini->y(), c.miniY);
    }
    auto grid = child(map->_maps, "syokaigentei");
    EXPECT_EQ(grid->x(), 200);
    EXPECT_EQ(grid->y(), 300);
    EXPECT_EQ(child(map->_maps_mini, "syokaigentei")->x(), 30);
    EXPECT_EQ(child(map->_maps_mini, "syokaigentei")->y(), 40);
    // It takes no room in the row: m2 follows m1 (2 positions) directly.
    EXPECT_EQ(child(map->_maps, "m2")->x(), 400);
    EXPECT_EQ(child(map->_maps_mini, "m2")->x(), 60);
}

TEST_F(LoadingFixture, TitlesAndStatisticsShowTheGridAsRead) {
    auto map = mapOver({{"filelist.dat", "a"},
                        {"a.dat", ">a0/-m1\nx"},
                        {"map.dat", "m1/6/4:始まりの森\nm2\nm3/0/5:Zero\nm4/-2/3:Negative"}});
    runPasses(*map);
    const struct {
        std::string id, title, statistics;
    } rows[] = {
        {"m1", "始まりの森", "□:6x4(24)\n[get☆31]\n[open☆124]"},
        {"m2", "null", "□:0x0(0)\n[get☆0]\n[open☆0]"},
        {"m3", "Zero", "□:0x5(0)\n[get☆0]\n[open☆0]"},
        // A damaged grid is shown as it was read; nothing fails.
        {"m4", "Negative", "□:-2x3(-6)\n[get☆-7]\n[open☆-31]"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        auto layer = child(child(map->_maps, r.id), map_layout::kChipLayer);
        ASSERT_TRUE(layer);
        auto title = fw::as<fw::TextField>(layer->getChildAt(0));
        auto statistics = fw::as<fw::TextField>(layer->getChildAt(1));
        EXPECT_EQ(title->text(), r.title);
        EXPECT_EQ(title->y(), 0);
        EXPECT_EQ(statistics->text(), r.statistics);
        EXPECT_EQ(statistics->y(), 32);
        EXPECT_FALSE(title->selectable());
        EXPECT_FALSE(statistics->selectable());
    }
    EXPECT_EQ(map->getPMax("a", 0), 24);
    EXPECT_EQ(map->getJPoint("a", 0), 31);
    EXPECT_EQ(map->getBuyPoint("a", 0), 124);
}

TEST_F(LoadingFixture, AnUndeclaredMapIdIsTracedAndItsChipSkipped) {
    auto map = mapOver({{"filelist.dat", "a\nb"},
                        {"a.dat", "no header:>a1/-ghost\nx:>a2/-m1\ny"},
                        {"b.dat", ">b0/-m1\nz"},
                        {"map.dat", "m1/2/2:One"}});
    runPasses(*map);
    // Neither "all" (a.0 has no map part) nor "ghost" is declared.
    EXPECT_TRUE(h.traced("event a.0 names the map all"));
    EXPECT_TRUE(h.traced("event a.1 names the map ghost"));
    // Loading went on: a.2 got its chip and the map was finished.
    EXPECT_TRUE(LoadingFixture::chipIn(map->_maps, "m1", "a.2"));
    EXPECT_TRUE(LoadingFixture::chipIn(map->_maps, "m1", "b.0"));
    EXPECT_EQ(map->_maps->parent(), map->_me.get());
    // The skipped events draw and restart nothing, and fail nowhere.
    map->keyOpen2("a", 1);
    EXPECT_EQ(map->getKey("a", 1), 2);
    map->AnimationReStart();
}

// A "map.dat" that declares no map, or none of the maps the events stand in, would build a
// map without a chip that the player cannot leave: it is refused with an error naming the
// file (the player's error box at start, as for a damaged "filelist.dat").
TEST_F(LoadingFixture, AMapListWithoutTheEventsMapsIsRefusedNamingIt) {
    std::string real;
    {
        std::ifstream in("assets/txt/map.dat", std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(real.size(), 20u);
    std::string noise(real.size(), '\0');
    std::mt19937 random(7);
    for (auto& c : noise) c = char(random());
    const struct {
        const char* what;
        std::string text;
        const char* refusal;  // empty: it loads
    } cases[] = {
        {"empty", "", "map.dat declares no map"},
        {"blank lines", " \r\n\n\t", "map.dat declares no map"},
        {"titles without ids", ":One\n/2/2:Two", "map.dat declares no map"},
        {"the real list cut in half", real.substr(0, real.size() / 2), "map.dat declares"},
        {"random bytes", noise, "map.dat declares"},
        {"other maps only", "m8/2/2:Eight\nm9/3/3:Nine", "map.dat declares none of the maps the event files name (m1, m2)"},
        {"one of the maps", "m9/2/2:Nine\nm2/2/2:Two", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        try {
            auto map = mapOver({{"filelist.dat", "a\nb"},
                                {"a.dat", ">a0/-m1\nx:>a1\ny"},
                                {"b.dat", ">b0/-m2\nz"},
                                {"map.dat", c.text}});
            // Ticked here rather than by the loop, which would keep the error to end the game.
            for (int i = 0; i < 100 && map->loadingTimer->running(); ++i) {
                fw::TimerEvent tick(fw::TimerEvent::TIMER);
                map->loadingTimer->dispatchEvent(tick);
            }
            if (std::string(c.refusal).empty()) EXPECT_TRUE(LoadingFixture::chipIn(map->_maps, "m2", "b.0"));
        } catch (const fw::Error& e) {
            refusal = e.what();
        }
        if (std::string(c.refusal).empty())
            EXPECT_EQ(refusal, "");
        else
            EXPECT_TRUE(refusal.starts_with(c.refusal)) << refusal;
    }
}

// The game's own map over the real content, as the shell builds it while the title shows.
TEST(MapOnTheGame, LoadsInOnePassPerUnitAndMeasuresItsWidthByItsTexts) {
    gametest::GameHarness h;
    auto* m = h.start().get();
    auto& map = *m->_bornEveMap;
    int passes = 0;
    while (map.loadingTimer->running() && passes < 1000) h.driver->frames(1), ++passes;
    // 5 lines of "map.dat"; 4 event files, their 22 events and the end; 5 sections.
    EXPECT_EQ(passes, 5 + 4 + 22 + 1 + 5);

    // Bottom to top: the marker under the maps, the mini map under the bar, the menu on top.
    const std::vector<fw::DisplayObjectPtr> order = {map._back,      map._mapIcon, map._maps,
                                                     map._maps_mini, map._mapSet,  map._setMenuDialog};
    ASSERT_EQ(map._me->numChildren(), int(order.size()));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(map._me->getChildAt(int(i)), order[i]) << i;
    EXPECT_EQ(map._mapSet->getChildAt(0), map._mapBar_Back);
    EXPECT_EQ(map._mapSet->getChildAt(1), map._mapButton);
    EXPECT_EQ(map._mapSet->getChildAt(2), map._mapBar);
    EXPECT_EQ(map._maps->getChildAt(map._maps->numChildren() - 1), map._choiceBox);
    EXPECT_FALSE(map._choiceBox->visible());
    for (const auto& bottom : {map._maps_mini, map._mapSet, map._mapIcon}) EXPECT_EQ(bottom->y(), 1008);

    // The sections stand at 0, 600, 1000, 2200 and 3200; their "back" sprites hold no drawing
    // and chips nothing yet, so the width is the last section's x plus its text fields' boxes,
    // which span the section: the map measures up to the right edge of its last chip.
    auto last = fw::as<fw::Sprite>(map._maps->getChildAt(4));
    EXPECT_EQ(last->x(), 3200);
    auto lastLayer = fw::as<fw::Sprite>(last->getChildByName("map"));
    double chipsEnd = 0;
    for (int i = 0; i < lastLayer->numChildren(); ++i)
        if (!std::dynamic_pointer_cast<fw::TextField>(lastLayer->getChildAt(i)))
            chipsEnd = std::max(chipsEnd, lastLayer->getChildAt(i)->x() + map._map_chip_wp);
    EXPECT_EQ(chipsEnd, 1200);
    const double width = (3200 + chipsEnd) * 0.745871086099596;
    EXPECT_DOUBLE_EQ(map._maps->width(), width);
    EXPECT_DOUBLE_EQ(map._stageScale, width / 1600);
    EXPECT_DOUBLE_EQ(map._stagemini, 1600 * (1600 / width));
    EXPECT_DOUBLE_EQ(map._stagemini_defXp, map._stagemini / 2);
    EXPECT_DOUBLE_EQ(map._mapButton->width(), map._stagemini);
    EXPECT_DOUBLE_EQ(map._BarMax, 1600 - map._stagemini);
    EXPECT_DOUBLE_EQ(map._mapBar->width(), 1600);
    EXPECT_DOUBLE_EQ(map._mapBar->height(), 100);
    EXPECT_DOUBLE_EQ(map._mapButton->height(), 100);
    EXPECT_EQ(map._mapSet->y(), 1008);
}

// The development snapshot: the maps drawn 8000 pixels wide into "test.png" in the working
// directory.
TEST_F(LoadingFixture, TheSnapshotDrawsTheMapsEightThousandPixelsWide) {
    auto map = smallMap();
    runPasses(*map);
    map->init_reset();
    runPasses(*map);
    map->_maps->setVisible(false);
    const fs::path file = fs::current_path() / "test.png";
    auto data = map->getMapsBitmapData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(map->_maps->visible());
    EXPECT_EQ(data->width(), 8000);
    EXPECT_EQ(data->height(), int(8000 / map->_maps->width() * map->_maps->height()));
    EXPECT_EQ(map->_maps_bitmap->bitmapData(), data);
    ASSERT_TRUE(fs::is_regular_file(file));
    auto written = fw::BitmapData::decode(fw::readFile(file.string(), fw::limits::kPictureBytes));
    fs::remove(file);
    EXPECT_EQ(written->width(), 8000);
    EXPECT_EQ(written->height(), data->height());
    // Something of the map was drawn: not every pixel is the transparent fill.
    bool drawn = false;
    for (int x = 0; x < 8000 && !drawn; x += 7)
        for (int y = 0; y < data->height() && !drawn; y += 7) drawn = (data->getPixel32(x, y) >> 24) != 0;
    EXPECT_TRUE(drawn);
}

}  // namespace
