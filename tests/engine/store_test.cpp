/*
 * Checks what the store keeps on disk, and what it does when the file is damaged, when a write is
 * refused and when others could read the file. Each test works in a temporary folder of its own,
 * sets values, commits them and opens the folder again to see what lasted. The last test goes one
 * layer down, to the transactions and savepoints on SQLite.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/content.h"
#include "engine/store/sqlite.h"
#include "headless/temp_folder.h"
#include "support/guards.h"

namespace fs = std::filesystem;

TEST(Store, OnlyWhatWasCommittedLasts) {
    const TempFolder folder;
    Store store;
    store.open(folder.path());
    store.set_int("int", 3);
    store.set_float("float", 1);
    store.set_text("text", "42");
    store.commit();
    // Never committed, so opening again must bring the three values back.
    store.delete_all();

    store.open(folder.path());
    EXPECT_EQ(store.get_int("int"), 3);
    EXPECT_EQ(store.get_float("float"), 1);
    EXPECT_EQ(store.get_text("text"), "42");
    // A value of another type counts as missing and gives the default, even though "42" would read
    // as a number.
    EXPECT_EQ(store.get_int("text", -1), -1);
    // The first store still has the folder open at this point; opening it again through that same
    // store, as above, is allowed.
    EXPECT_THROW(Store().open(folder.path()), FolderInUse) << "a second copy is refused";
}

TEST(Store, DamagedFileIsSetAside) {
    const TempFolder folder;
    const std::string junk(2000, 'x');
    // The stream is a temporary, so the file is written and closed before the store opens it. The
    // junk lacks the header by which SQLite knows its files.
    std::ofstream(folder.path() / "store.sqlite") << junk;
    const auto kept = Store().open(folder.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(read_file(*kept), junk);
}

TEST(Store, RefusedWriteIsReportedAndRetried) {
    const TempFolder folder;
    Store store;
    store.open(folder.path());
    store.set_text("bag", std::string(100'000, 'x'));

    try {
        // The limit ends with the try block, so the commit further down runs without it. It must
        // stay well under the 100,000 bytes of the value for the first commit to fail.
        const FileSizeLimit full_disk(20'000);
        store.commit();
        ADD_FAILURE() << "the commit went through";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.fault, StoreFault::NoRoom) << error.what();
    }

    // Nothing is set again here: the failed commit must have kept the value as still to be
    // written.
    store.commit();
    store.open(folder.path());
    EXPECT_EQ(store.get_text("bag").size(), 100'000u);
}

// Whether the store makes its files or finds them made before, they are for their owner alone.
TEST(Store, FilesAreForTheirOwnerAlone) {
    const TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite";
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions(); };
    constexpr fs::perms kOwner = fs::perms::owner_read | fs::perms::owner_write;
    const auto save = [&] {
        Store store;
        store.open(folder.path());
        store.set_text("text", "42");
        store.commit();
        // Checked while the store is open, since SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode(file.string() + suffix), kOwner) << suffix;
    };
    save();

    // Now the file exists already and others may read it, so opening has to narrow its
    // permissions.
    fs::permissions(file, kOwner | fs::perms::group_read | fs::perms::others_read);
    save();

    std::ofstream(file) << std::string(2000, 'x');
    fs::permissions(file, kOwner | fs::perms::group_read | fs::perms::others_read);
    const auto kept = Store().open(folder.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(mode(*kept), kOwner) << "the damaged file that was set aside";
    save();
}

TEST(Sqlite, APartThatCannotBeUndoneTakesTheWholeTransactionWithIt) {
    const TempFolder folder;
    sqlite::Database database(folder.path() / "parts.db");
    database.run("CREATE TABLE rows (value TEXT)");
    {
        sqlite::Transaction transaction(database);
        database.run("INSERT INTO rows VALUES ('before')");
        {
            sqlite::Savepoint part(database);
            database.run("INSERT INTO rows VALUES ('failed')");
            // The savepoint's destructor then finds nothing to roll back to, and the only way left
            // to drop 'failed' is to roll back the whole transaction, 'before' included.
            database.run("RELEASE part");  // so that rolling back to it fails
        }
        EXPECT_FALSE(database.in_transaction());
        EXPECT_THROW(transaction.commit(), sqlite::Error);
    }
    EXPECT_FALSE(database.query("SELECT 1 FROM rows").next());
}
