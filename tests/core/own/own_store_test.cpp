/*
 * Tests the store of own systems, which holds each system as a rows file "ESYn.csv" in the folder
 * plus one fixed-size record in an index file. SaveOwnSystem and DeleteOwnSystem work on a list
 * held in memory, rewrite the index, and write or remove the rows file. Each test gets a fresh
 * temporary folder and an empty list_, and checks the list against the index read back from disk
 * with Loaded(). The cases cover naming, time stamps, keeping the bytes of records already read,
 * leaving everything as it was after a failure, and the checks that turn tested rows into a
 * design.
 */
#include "own/own_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/own_index.h"
#include "support/temp_dir.h"

namespace kombora {
namespace {

using testing::TempDir;

class OwnStoreTest : public ::testing::Test {
  protected:
    // The constructor creates only the folder, so a first save finds its folder; the index file
    // does not exist until something writes it, which TooManyRowsAreRefused relies on.
    OwnStoreTest()
        : files_{dir_.path() / "OwnSystems", dir_.path() / "OwnSystems" / "ESySummary.esy"} {
        std::filesystem::create_directories(files_.folder);
    }
    // Three rows of two numbers from a pool of six; a save of it gives a record starting with 2,
    // 6, 0 and a row count of 3.
    OwnSystemDesign Design() const { return {2, 6, 0, {{1, 2}, {3, 4}, {5, 6}}}; }
    // Reads the index from disk, so comparing the result with list_ shows that the file and the
    // list agree.
    std::vector<TEigSysteme> Loaded() const { return LoadOwnSystemIndex(files_.indexFile).systems; }
    // std::filesystem::file_size throws when the file is missing, so a test calls this only after
    // something has written the index.
    std::size_t IndexSize() const { return std::filesystem::file_size(files_.indexFile); }

    TempDir dir_;
    OwnStoreFiles files_;
    // Starts empty; the save and delete functions change it in place, and the tests compare it
    // afterwards.
    std::vector<TEigSysteme> list_;
};

TEST_F(OwnStoreTest, FirstSaveWritesTheRowsFileAndAOneRecordIndex) {
    const double savedAt = OwnSystemTimeStamp(2020, 3, 5, 14, 7, 9);
    const OwnStoreResult result = SaveOwnSystem(list_, files_, Design(), savedAt);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.fileName, "ESY1.csv");
    EXPECT_EQ(result.ownIndex, 0);
    // Each row is one line of numbers joined by commas, and every line ends with CR LF, the last
    // one too.
    EXPECT_EQ(dir_.Read("OwnSystems/ESY1.csv"), "1,2\r\n3,4\r\n5,6\r\n");
    // One record is 272 bytes; byte 271, poked in
    // RewritingTheIndexKeepsTheBytesOfTheRecordsAsRead, is its last.
    EXPECT_EQ(IndexSize(), 272u);
    const TEigSysteme expected{2, 6, 0, 3, savedAt, "ESY1.csv"};
    EXPECT_EQ(list_, std::vector<TEigSysteme>{expected});
    EXPECT_EQ(Loaded(), list_);
    // Reads back the rows file named in the record, so the stored rows equal the design's.
    EXPECT_EQ(ReadOwnSystemRowsOf(files_, list_[0]),
              (std::vector<std::vector<int32_t>>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(OwnStoreTest, TimeStampCountsDaysSince30December1899) {
    EXPECT_DOUBLE_EQ(OwnSystemTimeStamp(1899, 12, 30, 0, 0, 0), 0.0);
    // Whole days count up from the zero point, and the time of day is a fraction of a day, so noon
    // adds 0.5.
    EXPECT_DOUBLE_EQ(OwnSystemTimeStamp(2024, 3, 1, 12, 0, 0), 45352.5);
    const OwnSystemTime t = SplitOwnSystemTimeStamp(OwnSystemTimeStamp(2020, 3, 5, 14, 7, 9));
    EXPECT_EQ(t.year, 2020);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.hour, 14);
    EXPECT_EQ(t.minute, 7);
    EXPECT_EQ(t.second, 9);
    // 86399.9 seconds is a tenth of a second short of midnight; splitting rounds to the whole
    // second, which carries over to second 0 of the next day.
    const OwnSystemTime late = SplitOwnSystemTimeStamp(45352.0 + 86399.9 / 86400.0);
    EXPECT_EQ(late.day, 2);  // rounds into the next day
    EXPECT_EQ(late.hour, 0);
}

// Takes the lowest n for which ESYn.csv is neither in the folder nor named by a record. Files 1
// and 3 give 2; adding records 2 and 4 takes 1 to 4, so 5 follows.
TEST_F(OwnStoreTest, NewFileNameTakesTheFirstNumberFreeOfFilesAndRecords) {
    dir_.Write("OwnSystems/ESY1.csv", "x");
    dir_.Write("OwnSystems/ESY3.csv", "x");
    EXPECT_EQ(NewOwnSystemFileName(list_, files_.folder), "ESY2.csv");
    list_.push_back({2, 6, 0, 3, 0.0, "ESY2.csv"});  // a record whose file is gone
    list_.push_back({2, 6, 0, 3, 0.0, "ESY4.csv"});
    EXPECT_EQ(NewOwnSystemFileName(list_, files_.folder), "ESY5.csv");
#ifndef _WIN32
    // A dangling link still takes its number, so a check that follows links would not do here.
    std::filesystem::create_symlink("nowhere", files_.folder / "ESY5.csv");  // a broken link
    EXPECT_EQ(NewOwnSystemFileName(list_, files_.folder), "ESY6.csv");
#endif
}

// The comparison is exact and case-sensitive, and an empty list leaves every name free.
TEST_F(OwnStoreTest, NameFreeComparesExactly) {
    EXPECT_TRUE(OwnSystemNameFree({}, "ESY1.csv"));
    const std::vector<TEigSysteme> list{{2, 6, 0, 3, 0.0, "ESY1.csv"}};
    EXPECT_FALSE(OwnSystemNameFree(list, "ESY1.csv"));
    EXPECT_TRUE(OwnSystemNameFree(list, "esy1.csv"));
}

TEST_F(OwnStoreTest, ARowsFileLeftWithoutRecordIsNeverWrittenOver) {
    // A save killed after its rows file was in place, before the index.
    dir_.Write("OwnSystems/ESY1.csv", "7,8\r\n");
    // The orphaned ESY1.csv still blocks number 1, so the save takes 2 and leaves the old file's
    // content alone.
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 1.0).ok);
    EXPECT_EQ(list_[0].fn, "ESY2.csv");
    EXPECT_EQ(dir_.Read("OwnSystems/ESY1.csv"), "7,8\r\n");
}

// Two saves give ESY1.csv and ESY2.csv; deleting position 0 removes both its record and its rows
// file.
TEST_F(OwnStoreTest, DeleteWritesTheIndexAndRemovesTheRowsFile) {
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 1.0).ok);
    ASSERT_TRUE(
        SaveOwnSystem(list_, files_, {3, 4, 3, {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}}, 2.0)
            .ok);
    const OwnStoreResult result = DeleteOwnSystem(list_, files_, 0);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.fileName, "ESY1.csv");
    EXPECT_FALSE(std::filesystem::exists(files_.folder / "ESY1.csv"));
    ASSERT_EQ(list_.size(), 1u);
    EXPECT_EQ(list_[0].fn, "ESY2.csv");
    EXPECT_EQ(Loaded(), list_);
    // The freed number is used again.
    EXPECT_EQ(NewOwnSystemFileName(list_, files_.folder), "ESY1.csv");
    // Deleting the last record leaves an index file of zero bytes rather than no file. A delete on
    // the empty list then fails, since position 0 no longer exists.
    ASSERT_TRUE(DeleteOwnSystem(list_, files_, 0).ok);
    EXPECT_EQ(IndexSize(), 0u);
    EXPECT_FALSE(DeleteOwnSystem(list_, files_, 0).ok);
}

// The index written by an earlier version holds bytes in the unused places of its records; a
// delete and a save rewrite the index, and every record that stays keeps them byte for byte.
TEST_F(OwnStoreTest, RewritingTheIndexKeepsTheBytesOfTheRecordsAsRead) {
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 1.0).ok);
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 2.0).ok);
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 3.0).ok);
    std::string bytes;
    {
        std::ifstream in(files_.indexFile, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Three saves give exactly three records and nothing more in the file.
    ASSERT_EQ(bytes.size(), 3 * kOwnRecordSize);
    for (std::size_t r = 0; r < 3; ++r) {
        // In each record the test marks bytes it treats as unused with values that differ from
        // record to record: offsets 3, 6 and 7, the first byte after the 8 characters of the name
        // at offset 17, and the last byte.
        char* record = bytes.data() + r * kOwnRecordSize;
        record[3] = static_cast<char>(0xA0 + r);
        record[6] = static_cast<char>(0xB0 + r);
        record[7] = static_cast<char>(0xC0 + r);
        record[17 + 8] = 'x';  // after "ESY1.csv"
        record[271] = static_cast<char>(0xD0 + r);
    }
    // Writes the marked bytes back and reloads, so list_ holds the records as read from the
    // altered file.
    std::ofstream(files_.indexFile, std::ios::binary | std::ios::trunc) << bytes;
    list_ = Loaded();

    // Removes the middle record; the save after it appends a record made from nothing read.
    ASSERT_TRUE(DeleteOwnSystem(list_, files_, 1).ok);
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 4.0).ok);
    std::string after;
    {
        std::ifstream in(files_.indexFile, std::ios::binary);
        after.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(after.size(), 3 * kOwnRecordSize);
    EXPECT_EQ(after.substr(0, kOwnRecordSize), bytes.substr(0, kOwnRecordSize));
    // The former third record becomes the second and keeps its marked bytes.
    EXPECT_EQ(after.substr(kOwnRecordSize, kOwnRecordSize),
              bytes.substr(2 * kOwnRecordSize, kOwnRecordSize));
    // The new record has zeros in the unused places.
    const std::string made = after.substr(2 * kOwnRecordSize);
    EXPECT_EQ(made[3], 0);
    EXPECT_EQ(made[6], 0);
    EXPECT_EQ(made[7], 0);
    EXPECT_EQ(made.substr(17 + 8), std::string(kOwnRecordSize - 25, '\0'));
}

// A missing rows file does not make the delete fail; the record goes all the same.
TEST_F(OwnStoreTest, DeletingASystemWhoseRowsFileIsGoneRemovesTheRecord) {
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 1.0).ok);
    std::filesystem::remove(files_.folder / "ESY1.csv");
    ASSERT_TRUE(DeleteOwnSystem(list_, files_, 0).ok);
    EXPECT_TRUE(list_.empty());
}

TEST_F(OwnStoreTest, DeleteNeverRemovesAFileOutsideTheFolder) {
    dir_.Write("victim.csv", "keep");
    // SaveOwnSystemIndex writes the list as it is, so a record can name a path that leaves the
    // folder.
    list_ = {{2, 6, 0, 3, 0.0, "../victim.csv"}};
    ASSERT_TRUE(SaveOwnSystemIndex(files_.indexFile, list_));
    ASSERT_TRUE(DeleteOwnSystem(list_, files_, 0).ok);
    EXPECT_EQ(dir_.Read("victim.csv"), "keep");
}

// Replacing the index file with a folder makes every rewrite of the index fail.
TEST_F(OwnStoreTest, AFailedIndexWriteLeavesListIndexAndFolderAsTheyWere) {
    ASSERT_TRUE(SaveOwnSystem(list_, files_, Design(), 1.0).ok);
    const auto before = list_;
    // The index cannot be replaced: a folder stands in its place.
    std::filesystem::remove(files_.indexFile);
    std::filesystem::create_directory(files_.indexFile);
    const OwnStoreResult result = SaveOwnSystem(list_, files_, Design(), 2.0);
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(result.problem.has_value());
    EXPECT_EQ(result.problem->id, MessageId::OwnSystemsSaveFailed);
    EXPECT_EQ(list_, before);
    // The rows file a save writes before the index does not stay behind when the index cannot be
    // written.
    EXPECT_FALSE(std::filesystem::exists(files_.folder / "ESY2.csv"));
    const OwnStoreResult deleted = DeleteOwnSystem(list_, files_, 0);
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(list_, before);
    EXPECT_TRUE(std::filesystem::exists(files_.folder / "ESY1.csv"));
}

TEST_F(OwnStoreTest, TooManyRowsAreRefused) {
    OwnSystemDesign design = Design();
    // 65536 rows are refused before any file is written, so the index never appears.
    design.rows.resize(65536, NumberSet{1, 2});
    const OwnStoreResult result = SaveOwnSystem(list_, files_, design, 1.0);
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(result.problem.has_value());
    EXPECT_EQ(result.problem->id, MessageId::OwnSystemsTooManyRows);
    EXPECT_FALSE(std::filesystem::exists(files_.indexFile));
}

TEST_F(OwnStoreTest, DesignOfTestedRowsWithBankNumbers) {
    RowStore rows;
    rows.OwnRowCount = 3;
    rows.OwnPoolSize = 7;
    rows.OwnBankCount = 1;
    rows.OwnRowSets = {{1, 2}, {3, 4}, {5, 6}};
    // Here a pool of 7 with one bank gives a design with a pool of 6 and the row size passed in,
    // 2.
    const OwnRowsDesign d = DesignOfTestedOwnRows(rows, 2, 0);
    EXPECT_FALSE(d.problem.has_value());
    EXPECT_EQ(d.design.rowSize, 2);
    EXPECT_EQ(d.design.poolSize, 6);
    EXPECT_EQ(OwnSystemRowsFileText(d.design.rows), "1,2\r\n3,4\r\n5,6\r\n");
}

// Each call is set up so that only one more check passes than in the call before, which shows the
// order in which CheckOwnRowsSave tries them.
TEST(OwnRowsSaveCheck, TheStepsOfSaveAsSystemInOrder) {
    RowStore rows;
    OwnTestState test;
    EXPECT_EQ(CheckOwnRowsSave(true, false, rows, test), OwnSaveCheck::NoRows);
    EXPECT_EQ(CheckOwnRowsSave(false, true, rows, test), OwnSaveCheck::TestRunning);
    EXPECT_EQ(CheckOwnRowsSave(false, false, rows, test), OwnSaveCheck::NotParsed);
    rows.OwnRowsReady = true;
    EXPECT_EQ(CheckOwnRowsSave(false, false, rows, test), OwnSaveCheck::NotTested);
    // The save ran the test itself and the user stopped it: it goes on.
    EXPECT_EQ(CheckOwnRowsSave(false, false, rows, test, true), OwnSaveCheck::Ready);
    test.OwnRowsUnfit = true;
    EXPECT_EQ(CheckOwnRowsSave(false, false, rows, test, true), OwnSaveCheck::Unfit);
    test.OwnRowsUnfit = false;
    test.OwnRowsTested = true;
    EXPECT_EQ(CheckOwnRowsSave(false, false, rows, test), OwnSaveCheck::Ready);
}

TEST_F(OwnStoreTest, TestedOwnRowsWithABankNumberAreSavedAsTheirDesign) {
    RowStore rows;
    // Every row carries 7, the last number of the pool; the saved design drops it, which leaves
    // rows of two numbers from a pool of six.
    rows.OwnRows = {{1, 2, 7}, {3, 4, 7}, {5, 6, 7}};
    rows.OwnRowCount = 3;
    rows.OwnRowSize = 3;
    rows.OwnPool = {1, 2, 3, 4, 5, 6, 7};
    rows.OwnPoolSize = 7;
    rows.OwnRowsReady = true;
    OwnTestState test;
    // PrepareOwnRowsTest fills test; SaveTestedOwnRows reads the state it leaves.
    const OwnRowsTestPlan plan = PrepareOwnRowsTest(rows, 49, test);
    ASSERT_FALSE(plan.problem.has_value());
    const OwnStoreResult saved = SaveTestedOwnRows(list_, files_, rows, test, 3.0);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(list_[0], (TEigSysteme{2, 6, 0, 3, 3.0, "ESY1.csv"}));
    EXPECT_EQ(dir_.Read("OwnSystems/ESY1.csv"), "1,2\r\n3,4\r\n5,6\r\n");
}

}  // namespace
}  // namespace kombora
