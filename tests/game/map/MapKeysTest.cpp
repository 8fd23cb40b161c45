// Key levels: the raising rule and the set rule, the first events of a map, the new-game
// reset, and the pieces and points of an event.
#include "map/MapFixture.h"

namespace {

using KeysFixture = maptest::MapFixture;

fw::SpritePtr chip(EveMap& map, const std::string& eventId) { return KeysFixture::chipIn(map._maps, "m1", eventId); }

TEST_F(KeysFixture, RaisingNeverLowersAndRedrawsOnlyOnARise) {
    auto map = smallMap();
    runPasses(*map);
    using Op = void (EveMap::*)(const std::string&, int);
    const struct {
        int before;
        Op op;
        int after;
    } rows[] = {
        {3, &EveMap::keyOpen2, 3}, {0, &EveMap::keyOpen3, 3}, {2, &EveMap::keyClose, 2},
        {2, &EveMap::keyOpen2, 2}, {0, &EveMap::keyOpen, 1},  {1, &EveMap::keyOpen3, 3},
        {-1, &EveMap::keyClose, 0},  // only a damaged save stores a negative level
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.before) + " -> " + std::to_string(r.after));
        map->setPar("a.1" + EveMap::map_key_fx, r.before);
        // A marker child tells whether the chip was drawn again (drawing empties it first).
        auto marker = fw::Sprite::create();
        chip(*map, "a.1")->addChild(marker);
        (map.get()->*r.op)("a", 1);
        EXPECT_EQ(map->getKey("a", 1), r.after);
        EXPECT_EQ(marker->parent() != nullptr, r.before >= r.after);
    }
    // The same rule by event ID.
    map->param_reset();
    map->keyOpen24EID("b.1");
    map->keyOpen1EID("b.1");
    map->keyClose4EID("b.1");
    EXPECT_EQ(map->getKey("b", 1), 2);
    map->keyOpen34EID("b.1");
    EXPECT_EQ(map->getKey("b", 1), 3);
}

TEST_F(KeysFixture, SettingStoresAnyLevelAndAlwaysRedraws) {
    auto map = smallMap();
    runPasses(*map);
    map->keyOpen3("a", 0);
    auto marker = fw::Sprite::create();
    chip(*map, "a.0")->addChild(marker);
    map->clearPar_Key("a", 0, 1);
    EXPECT_EQ(map->getKey("a", 0), 1);
    EXPECT_EQ(marker->parent(), nullptr);
    map->clearPar_Key("a", 0, 7);
    EXPECT_EQ(map->getPar_Key("a.0"), 7);
    // An ID that never had a level, or whose value is not a number, reads 0.
    EXPECT_EQ(map->getPar_Key("zz.9"), 0);
    map->setPar("a.2" + EveMap::map_key_fx, std::string("2"));
    EXPECT_EQ(map->getKey("a", 2), 0);
}

TEST_F(KeysFixture, AMapsFirstEventsOpenWithoutLoweringAny) {
    auto map = mapOver({{"filelist.dat", "a\nb"},
                        {"a.dat", ">c01/-m1\nx:>c02/-m2\ny"},
                        {"b.dat", ">c04/-m2\nv"},
                        {"map.dat", "m1/2/2:One\nm2/2/2:Two"}});
    runPasses(*map);
    map->keyOpen2("b", 0);
    map->NextMapEventOpen("m2");
    EXPECT_EQ(map->getKey("a", 1), 1);
    EXPECT_EQ(map->getKey("b", 0), 2);
    EXPECT_EQ(map->getKey("a", 0), 0);
    // A map no header names opens nothing, and fails nowhere.
    map->NextMapEventOpen("nowhere");
    EXPECT_TRUE(h.traced("no event opens the map nowhere"));
}

TEST_F(KeysFixture, PiecesAndPointsFollowTheEventsMap) {
    auto map = mapOver({{"filelist.dat", "a"},
                        {"a.dat", ">c01/-m1\nx:>c02/-m2\ny:>c03/-m3\nz"},
                        {"map.dat", "m1/6/4:One\nm2/0/4:Zero\nm3/-2/3:Negative"}});
    runPasses(*map);
    const struct {
        int event, pieces, get, buy;
    } rows[] = {{0, 24, 31, 124}, {1, 0, 0, 0}, {2, -6, -7, -31}, {9, 0, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.event);
        EXPECT_EQ(map->getPMax("a", r.event), r.pieces);
        EXPECT_EQ(map->getJPoint("a", r.event), r.get);
        EXPECT_EQ(map->getBuyPoint("a", r.event), r.buy);
    }
    map->_event_fileid = "a";
    map->_event_count = 0;
    EXPECT_EQ(map->getNowEveP4BuyPazzlePoint(), 124);
}

TEST_F(KeysFixture, ANewGameEmptiesTheStore) {
    auto map = smallMap();
    runPasses(*map);
    map->keyOpen3("a", 0);
    map->keyOpen2("b", 1);
    map->setPar("other", 5);
    map->init_reset();
    EXPECT_EQ(levels(*map), std::vector<int>(5, 0));
    EXPECT_TRUE(map->_myPar.empty());
    runPasses(*map);
    EXPECT_EQ(levels(*map), std::vector<int>(5, 0));
}

}  // namespace
