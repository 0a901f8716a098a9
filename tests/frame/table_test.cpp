/*
 * Checks how table text is parsed, how cells are read and how absent table files are reported. The
 * first line is a header and is dropped; in each later row the first cell is the key and the rest
 * are values, counted from 0.
 */
#include "frame/model/table.h"

#include <gmock/gmock.h>

#include "engine/core/content.h"
#include "engine/core/enum_names.h"
#include "headless/temp_folder.h"

static_assert(name_of(CSVLIST::Chapter01Spawn) == "Chapter01Spawn");

TEST(Table, LineEndsAndByteOrderMarkMakeNoDifference) {
    // The blank line stays as a row with an empty key, and the space before "a" is kept.
    const Table expected = {{"1", {" a", "b"}}, {"", {}}, {"2", {"", "b"}}};
    for (const char* text : {"h\n1, a,b\n\n2,,b", "h\r\n1, a,b\r\n\r\n2,,b\r\n", "\xEF\xBB\xBFh\r1, a,b\r\r2,,b\r"}) {
        EXPECT_EQ(Scr_CsvReader::Parse(text), expected) << text;
    }
    EXPECT_TRUE(Scr_CsvReader::Parse("header,only\n").empty());
}

TEST(Table, ABadCellSaysWhereItIs) {
    using testing::HasSubstr, testing::ThrowsMessage;
    enum class Col { Price, Rate, Missing };
    const CustomDic row = Scr_CsvReader::Parse("h\nsword,5000000000,0.5").front();
    // 5'000'000'000 fits 64 bits but not 32, so the same cell reads as int64 and throws as int32.
    EXPECT_EQ(row.int64(Col::Price), 5'000'000'000);
    EXPECT_EQ(row.real(Col::Rate), 0.5f);
    EXPECT_THAT([&] { row.int32(Col::Price); }, ThrowsMessage<std::exception>(HasSubstr(R"("sword", column 0)")));
    EXPECT_THAT([&] { row.text(Col::Missing); },
                ThrowsMessage<std::exception>(HasSubstr(R"("sword" has no column 2)")));
}

TEST(Table, MissingTablesAreNamed) {
    const TempFolder folder;
    std::filesystem::copy(content_folder() / "CSV", folder.path());
    EXPECT_THAT(Scr_CsvReader::Missing(folder.path()), testing::IsEmpty());

    std::filesystem::remove(folder.path() / "SoldierInfo.csv");
    // Puts a folder where the file was: its name exists, yet the table must count as missing.
    std::filesystem::create_directory(folder.path() / "DropInfo.csv.d");
    std::filesystem::rename(folder.path() / "DropInfo.csv", folder.path() / "DropInfo.csv.d/DropInfo.csv");
    std::filesystem::rename(folder.path() / "DropInfo.csv.d", folder.path() / "DropInfo.csv");
    EXPECT_THAT(Scr_CsvReader::Missing(folder.path()), testing::ElementsAre("SoldierInfo", "DropInfo"));
}
