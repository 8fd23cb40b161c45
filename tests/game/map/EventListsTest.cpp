// The event map's lists read from their texts: the file list and the event counts, the text
// of one event, the event headers with their sections, and "map.dat".
#include "map/MapFixture.h"

namespace {

using ListsFixture = maptest::MapFixture;

TEST_F(ListsFixture, FileListIsTrimmedAndEveryFileCounted) {
    auto map = mapOver({{"filelist.dat", "a\r\n b \nc"},
                        {"a.dat", "\n>pa/-m1\nhello\n:\n>pb\nworld\n"},
                        {"b.dat", ""},
                        {"c.dat", "x:"}});
    EXPECT_EQ(map->_fileList, (std::vector<std::string>{"a", "b", "c"}));
    // The number of ":" plus one: an empty file has one empty event, a trailing ":" an empty last one.
    EXPECT_EQ(map->getEventMax("a"), 2);
    EXPECT_EQ(map->getEventMax("b"), 1);
    EXPECT_EQ(map->getEventMax("c"), 2);
    EXPECT_EQ(map->getEventMax("unknown"), 0);
}

TEST_F(ListsFixture, FileListWithATrailingLineBreakReadsAnEmptyId) {
    auto map = mapOver({{"filelist.dat", "a\n"}, {"a.dat", "x"}, {".dat", "y:z"}});
    EXPECT_EQ(map->_fileList, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(map->getEventMax(""), 2);
}

TEST_F(ListsFixture, GetEventGivesTheUntrimmedPartOrNothing) {
    auto map = mapOver({{"filelist.dat", "a"}, {"a.dat", "\n>pa\nhello\n:\n>pb\nworld\n"}});
    EXPECT_EQ(map->getEvent("a", 0), std::optional<std::string>("\n>pa\nhello\n"));
    EXPECT_EQ(map->getEvent("a", 1), std::optional<std::string>("\n>pb\nworld\n"));
    EXPECT_EQ(map->getEvent("a", 2), std::nullopt);
    EXPECT_EQ(map->getEvent("a", -1), std::nullopt);
    // Every request reads the file again.
    fw::writeFileAtomically((folder / "assets/txt/a.dat").string(), "new");
    EXPECT_EQ(map->getEvent("a", 0), std::optional<std::string>("new"));
}

TEST_F(ListsFixture, HeadersGiveChipNamesSectionsAndPositions) {
    auto map = mapOver({{"filelist.dat", "a\nb"},
                        {"a.dat", "\nbefore\n:>pa/-m1\nx:>pb\ny:-m2\nz:plain/-m3\nw:>pe\nv:>pf/- m1 \nu"},
                        {"b.dat", "no header"}});
    struct Row {
        std::string file;
        int index;
        std::string chip, mapId;
        int position;
    };
    const Row rows[] = {
        {"a", 0, "0", "all", 0},  // before any map part: the section "all"
        {"a", 1, "pa", "m1", 0},  {"a", 2, "pb", "m1", 1},
        {"a", 3, "3", "m2", 0},   // a map part alone: the index names the chip
        {"a", 4, "4", "m3", 0},   // ordinary text whose second "/" part begins with "-"
        {"a", 5, "pe", "m3", 1},  {"a", 6, "pf", "m1", 0},  // blanks around the parts are trimmed
        {"b", 0, "0", "all", 1},  // a file without a map part goes on where the last section stopped
    };
    std::string file;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file + "." + std::to_string(r.index));
        if (r.file != file) map->beginEventFile(), file = r.file;
        EXPECT_EQ(map->readEventHeader(r.file, r.index), r.position);
        EXPECT_EQ(map->getDefPara(map->getEventID(r.file, r.index)), std::optional<std::string>(r.chip));
        EXPECT_EQ(map->getMapID(r.file, r.index), std::optional<std::string>(r.mapId));
    }
    EXPECT_EQ(map->getFirstEvent("m1"), (std::optional<std::vector<std::string>>({"a.1", "a.6"})));
    EXPECT_EQ(map->getFirstEvent("m3"), (std::optional<std::vector<std::string>>({"a.4"})));
    EXPECT_EQ(map->getFirstEvent("all"), std::nullopt);
    EXPECT_EQ(map->getDefPara("max_m1"), std::optional<std::string>("1"));
    EXPECT_EQ(map->getDefPara("max_all"), std::optional<std::string>("1"));
    EXPECT_EQ(map->getMapID4eid("a.2"), std::optional<std::string>("m1"));
}

TEST_F(ListsFixture, MapListReadsGridsWithTheIntegerParse) {
    auto map = mapOver({{"filelist.dat", "a"},
                        {"a.dat", "x"},
                        {"map.dat", "\n m1/6/4:始まりの森\r\nm2/0x8/ 6abc:T2\nm3\n  m4/-2/+3:A:B \nm5/x/:T5\n\n"}});
    map->readMapList();
    struct Row {
        std::string id;
        std::vector<int> grid;
        std::optional<std::string> title;
    };
    const Row rows[] = {
        {"m1", {6, 4}, "始まりの森"}, {"m2", {8, 6}, "T2"}, {"m3", {0, 0}, std::nullopt},
        {"m4", {-2, 3}, "A"},        {"m5", {0, 0}, "T5"},
    };
    ASSERT_EQ(map->mapArray.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(map->readMapLine(int(i)), rows[i].title);
        EXPECT_EQ(map->getMapPc(rows[i].id), std::optional<std::vector<int>>(rows[i].grid));
    }
    EXPECT_EQ(map->mapIDArray, (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5"}));
    EXPECT_EQ(map->mapArray[0], "m1/6/4:始まりの森");
    EXPECT_EQ(map->readMapLine(int(std::size(rows))), std::nullopt);
}

TEST_F(ListsFixture, DefinitionsStoreKeepsEachKindUnderItsName) {
    auto map = mapOver({{"filelist.dat", "a"}, {"a.dat", "x"}});
    map->setNow_KeyShow("m1", 3);
    EXPECT_EQ(map->getPrev_KeyShow("m1"), std::optional<int>(3));
    EXPECT_EQ(map->getPrev_KeyShow("m2"), std::nullopt);
    EXPECT_EQ(map->getDefPara("a_max"), std::optional<std::string>("1"));  // a count reads as its decimal text
    EXPECT_EQ(map->getDefPara("nothing"), std::nullopt);
    map->setDefPara("a_max", "text");  // a value of the wrong kind is no count
    EXPECT_EQ(map->getEventMax("a"), 0);
    EXPECT_EQ(map->getMapPc("none"), std::nullopt);
}

}  // namespace
