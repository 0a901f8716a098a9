#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/core/content.h"
#include "headless/temp_folder.h"

TEST(Store, OnlyWhatWasCommittedLasts) {
    const TempFolder folder;
    Store store;
    store.open(folder.path());
    store.set_int("int", 3);
    store.set_float("float", 1);
    store.set_text("text", "42");
    store.commit();
    store.delete_all();

    store.open(folder.path());
    EXPECT_EQ(store.get_int("int"), 3);
    EXPECT_EQ(store.get_float("float"), 1);
    EXPECT_EQ(store.get_text("text"), "42");
    EXPECT_EQ(store.get_int("text", -1), -1);
    EXPECT_THROW(Store().open(folder.path()), std::runtime_error) << "a second copy is refused";
}

TEST(Store, DamagedFileIsSetAside) {
    const TempFolder folder;
    const std::string junk(2000, 'x');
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

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full_disk{20'000, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full_disk);
    EXPECT_ANY_THROW(store.commit());
    setrlimit(RLIMIT_FSIZE, &usual);

    store.commit();
    store.open(folder.path());
    EXPECT_EQ(store.get_text("bag").size(), 100'000u);
}
