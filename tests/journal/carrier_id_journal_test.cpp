// The carrier-ID journal on SQLite and on a PostgreSQL server: one holder per
// carrier ID, the counter's free numbers, and what it refuses to work with.
#include "journal/carrier_id_journal.h"
#include "journal/server_text.h"
#include "support/counter_entry.h"
#include "support/sqlite_shell.h"
#include "support/postgres_database.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace teb {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ThrowsMessage;
using test::counterEntry;
using test::sqliteAnswer;

// Pages 1 and 2 as a cycle writes them; the other 15 pages are not written.
std::string pagesHex(std::string_view page1, std::string_view page2)
{
    return std::string(page1) + "," + std::string(page2) + std::string(15, ',');
}

const std::string kAbcPages = pagesHex("4142430000000000", "0000000000000000");

// The carrier ID "ABC" of an "A" row, or the four bytes 41424300 of an "X"
// row: both put the same bytes into pages 1 and 2.
JournalEntry pagesEntry(std::string carrierId, std::string uid, std::string pages = kAbcPages)
{
    JournalEntry entry = counterEntry(std::move(carrierId), std::move(uid));
    entry.source = std::string(journal_source::kCsvFileComplete);
    entry.pagesHex = std::move(pages);
    return entry;
}

enum class Backend { Sqlite, Postgres };

class JournalTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Postgres) {
            server = std::make_unique<test::PostgresDatabase>();
            TEB_NEED_POSTGRES(*server);
        }
    }
    // SQL run on the journal behind the station's back.
    bool run(const std::string &statements)
    {
        return GetParam() == Backend::Postgres ? server->run(statements)
                                               : sqliteAnswer(journalFilePath(dir.path()), statements).empty();
    }
    std::unique_ptr<CarrierIdJournal> open(const std::string &station = "bench-1")
    {
        const auto clock = [] { return std::string("2026-12-07 10:00:00"); };
        if (GetParam() == Backend::Postgres)
            return CarrierIdJournal::openServer(server->connection(), station, clock);
        return CarrierIdJournal::openFile(journalFilePath(dir.path()), station, clock);
    }

    test::TempDir dir;
    std::unique_ptr<test::PostgresDatabase> server;
};

TEST_P(JournalTest, ACarrierIdHasOneHolderUntilItsCycleFailedAndACutOffCycleIsUncertain)
{
    auto journal = open();
    const JournalEntry first = journal->reserve(counterEntry("0042", "UID00001"));
    EXPECT_THROW(journal->reserve(counterEntry("0042", "UID00002")), CarrierIdTaken);
    ASSERT_TRUE(journal->holderOf("0042"));
    EXPECT_EQ(journal->holderOf("0042")->uid, "UID00001");
    EXPECT_EQ(journal->unfinishedFor("UID00001")->id, first.id);

    journal->finish(first.id, CycleState::Failed);
    EXPECT_FALSE(journal->holderOf("0042"));
    const JournalEntry second = journal->reserve(counterEntry("0042", "UID00002"));
    journal->finish(second.id, CycleState::Programmed);
    EXPECT_EQ(journal->programmedFor("UID00002")->carrierId, "0042");
    EXPECT_FALSE(journal->programmedFor("UID00001"));
    EXPECT_TRUE(journal->unfinished().empty());

    journal->reserve(counterEntry("0007", "UID00007"));

    // What a restart finds: the file holds it all.
    journal.reset();
    journal = open();
    EXPECT_EQ(journal->holderOf("0042")->state, CycleState::Programmed);
    EXPECT_EQ(journal->history("0042").size(), 2u);
    EXPECT_EQ(journal->history("UID00002").size(), 1u);
    const auto interrupted = journal->closeInterruptedCycles();
    ASSERT_EQ(interrupted.size(), 1u);
    EXPECT_EQ(interrupted[0].state, CycleState::Uncertain);
    EXPECT_EQ(journal->holderOf("0007")->state, CycleState::Uncertain);
    EXPECT_TRUE(journal->closeInterruptedCycles().empty());
}

TEST_P(JournalTest, TheCounterSkipsEveryNumberHeldWhateverItsSource)
{
    auto journal = open();
    for (const char *id : {"0005", "0006", "0008"})
        journal->reserve(counterEntry(id, "U"));
    JournalEntry csv = counterEntry("0009", "V");
    csv.source = std::string(journal_source::kCsvFile);
    journal->reserve(csv);
    const JournalEntry failed = journal->reserve(counterEntry("0010", "W"));
    journal->finish(failed.id, CycleState::Failed);
    journal->takeOverProgress({"job", 4, 12, 20, "", ""}, "job.progress");

    journal->reserve(counterEntry("0005", "X"), false); // a second holder of 0005, forced by hand, counts it once
    EXPECT_EQ(journal->firstFreeNumber(1, 4), 1u);
    EXPECT_EQ(journal->firstFreeNumber(5, 4), 7u);
    EXPECT_EQ(journal->firstFreeNumber(8, 4), 10u);
    EXPECT_EQ(journal->firstFreeNumber(12, 4), 21u);
    EXPECT_EQ(journal->firstFreeNumber(5, 5), 5u) << "00005 is another carrier ID than 0005";
    EXPECT_TRUE(journal->wasTakenOver("job.progress"));
}

TEST_P(JournalTest, FixedDataCountsPerJobAndCounterPagesPerStart)
{
    auto journal = open();
    const std::int64_t job = journal->startJob("job");
    for (int i = 0; i < 3; ++i) {
        JournalEntry entry = counterEntry("", "U" + std::to_string(i));
        entry.source = std::string(journal_source::kFixData);
        entry.job = job;
        entry.counterStart = "00000100";
        entry.counterPageValue = "0000010" + std::to_string(i);
        journal->reserve(entry);
    }
    EXPECT_EQ(journal->fixedDataCount("job", job), 3u);
    EXPECT_EQ(journal->currentJob("job"), job);
    EXPECT_EQ(journal->fixedDataCount("job", journal->startJob("job")), 0u);
    EXPECT_EQ(journal->lastCounterPageValue("job", "00000100"), "00000102");
    EXPECT_FALSE(journal->lastCounterPageValue("job", "00000001"));
}

// Two carrier IDs that put the same bytes into pages 1 and 2 would make two
// tags that read alike. Entries that hold nothing hold no pages either.
TEST_P(JournalTest, PagesOneAndTwoHaveOneHolderWhateverCarrierIdTheyCarry)
{
    auto journal = open();
    const JournalEntry ascii = journal->reserve(pagesEntry("ABC", "UID00001"));
    EXPECT_THROW(journal->reserve(pagesEntry(std::string("ABC\0", 4), "UID00002")), PagesTaken);
    EXPECT_EQ(journal->holderOfPages(kAbcPages)->id, ascii.id);
    EXPECT_FALSE(journal->holderOfPages(pagesHex("4142430000000000", "0000000000000001")));
    EXPECT_EQ(journal->holderOf("ABX", kAbcPages)->id, ascii.id); // what a data source asks
    EXPECT_EQ(journal->holderOf("ABC", pagesHex("", ""))->id, ascii.id);
    EXPECT_FALSE(journal->holderOf("ABX", pagesHex("4142580000000000", "0000000000000000")));

    JournalEntry fixed = pagesEntry("", "UID00003");
    fixed.source = std::string(journal_source::kFixData);
    journal->reserve(fixed);
    journal->reserve(fixed);
    journal->reserve(pagesEntry("ABD", "UID00004"), false); // forced as shared: holds nothing
    journal->reserve(pagesEntry("ABD", "UID00005"), false);

    // A cycle writing page 1 alone: the tag keeps its own page 2.
    const std::string page1Only = pagesHex("4142430000000000", "");
    journal->reserve(pagesEntry("ABC\1", "UID00006", page1Only));
    EXPECT_THROW(journal->reserve(pagesEntry("ABC\2", "UID00007", page1Only)), PagesTaken);
    journal->reserve(pagesEntry("0003", "UID00008", pagesHex("", "")));
    journal->reserve(pagesEntry("0004", "UID00009", pagesHex("", "")));

    journal->finish(ascii.id, CycleState::Failed);
    EXPECT_FALSE(journal->holderOfPages(kAbcPages));
    EXPECT_EQ(journal->reserve(pagesEntry(std::string("ABC\0", 4), "UID00002")).uid, "UID00002");
}

// A journal of the first version, in which the fault had already put the same
// pages onto two transponders, opens: the oldest keeps the pages.
TEST_P(JournalTest, AnOldJournalGetsThePagesKeyEvenWithDuplicates)
{
    auto journal = open();
    ASSERT_TRUE(run("DROP INDEX one_transponder_per_pages"));
    const JournalEntry failed = journal->reserve(pagesEntry("ABC", "UID00000"));
    journal->finish(failed.id, CycleState::Failed);
    const JournalEntry oldest = journal->reserve(pagesEntry("ABC", "UID00001"));
    journal->finish(oldest.id, CycleState::Programmed);
    journal->reserve(pagesEntry(std::string("ABC\0", 4), "UID00002"));
    journal->reserve(pagesEntry("XYZ", "UID00003", pagesHex("58595A0000000000", "0000000000000000")));
    journal.reset();
    ASSERT_TRUE(run("ALTER TABLE cycles DROP COLUMN pages_key; DROP INDEX cycles_unrecorded;"
                    " ALTER TABLE cycles DROP COLUMN recorded; UPDATE journal_schema SET version = 1"));

    journal = open();
    EXPECT_EQ(journal->holderOfPages(kAbcPages)->uid, "UID00001");
    EXPECT_EQ(journal->holderOfPages(pagesHex("58595A0000000000", "0000000000000000"))->uid, "UID00003");
    EXPECT_EQ(journal->holderOf(std::string("ABC\0", 4))->uid, "UID00002"); // its own carrier ID stays held
    EXPECT_THROW(journal->reserve(pagesEntry("ABC ", "UID00004")), PagesTaken);
    EXPECT_TRUE(journal->unrecorded().empty()) << "what was programmed before the flag counts as recorded";
    journal.reset();
    ASSERT_TRUE(run("UPDATE journal_schema SET version = 2"));
    EXPECT_NO_THROW(open()) << "the version says what the journal holds";
}

TEST_P(JournalTest, ANewerSchemaIsRefused)
{
    open()->reserve(counterEntry("0001", "U"));
    // A newer station has written its version.
    ASSERT_TRUE(run("UPDATE journal_schema SET version = 99"));
    EXPECT_THAT([&] { open(); }, ThrowsMessage<JournalError>(HasSubstr("schema version 99 is newer")));
}

// Two stations at the same working path on one journal: each takes over
// its own files. A mark of an earlier version (the path alone) counts for both.
TEST_P(JournalTest, EachStationTakesOverItsOwnFilesOnce)
{
    auto first = open("bench-1");
    auto second = open("bench-2");
    first->takeOverProgress({"job", 4, 12, 20, "", ""}, "/line/job.progress");
    EXPECT_TRUE(first->wasTakenOver("/line/job.progress"));
    EXPECT_FALSE(second->wasTakenOver("/line/job.progress"));
    JournalEntry pending = counterEntry("A1", "");
    pending.source = std::string(journal_source::kCsvFile);
    second->takeOverProgress({"job", 4, 30, 31, "", ""}, "/line/job.progress");
    second->takeOverEntry(pending, "/line/TagEncoderBench.pending");
    EXPECT_TRUE(second->wasTakenOver("/line/job.progress"));
    EXPECT_FALSE(first->wasTakenOver("/line/TagEncoderBench.pending"));
    EXPECT_EQ(first->firstFreeNumber(30, 4), 32u);

    ASSERT_TRUE(run("INSERT INTO taken_over (file, taken_at) VALUES ('/line/old.progress', '2024-01-01')"));
    EXPECT_TRUE(first->wasTakenOver("/line/old.progress"));
    EXPECT_TRUE(second->wasTakenOver("/line/old.progress"));
}

INSTANTIATE_TEST_SUITE_P(Backends, JournalTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto &info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

TEST(JournalFile, AJournalThatCannotBeUsedIsRefusedWithItsFileAndReason)
{
    test::TempDir dir;
    const auto file = journalFilePath(dir.path());
    const auto open = [&] { return CarrierIdJournal::openFile(file, "bench-1"); };
    test::writeFileBytes(file, std::string(4096, 'x'));
    EXPECT_THAT(open, ThrowsMessage<JournalError>(HasSubstr(file.string())));
    std::filesystem::remove(file);

    // Emptied, or a database that holds no journal: damaged, never started over.
    test::writeFileBytes(file, "");
    EXPECT_THAT(open, ThrowsMessage<JournalError>(AllOf(HasSubstr(file.string()), HasSubstr("holds no journal"))));
    EXPECT_EQ(test::readFileBytes(file), "") << "a refused file is not written to";
    std::filesystem::remove(file);
    sqliteAnswer(file, "CREATE TABLE notes (text TEXT)");
    EXPECT_THAT(open, ThrowsMessage<JournalError>(HasSubstr("holds no journal")));
    std::filesystem::remove(file);

    // Only a missing file starts a new one, made beside it and renamed into
    // place: nothing else stays behind.
    open()->reserve(counterEntry("0001", "U"));
    EXPECT_THAT(test::fileNamesIn(dir.path()), ::testing::Contains(std::string(kJournalFileName)));
    EXPECT_EQ(open()->holderOf("0001")->uid, "U");
    for (const std::string &name : test::fileNamesIn(dir.path()))
        EXPECT_THAT(name, Not(HasSubstr(".new-")));

    if (::geteuid() != 0) { // root writes into read-only folders
        ::chmod(dir.path().c_str(), 0555);
        EXPECT_THROW(open(), JournalError);
        ::chmod(dir.path().c_str(), 0755);
    }
}

// A lazy commit that fails leaves the next commits synced.
TEST(JournalFile, AFailedCsvMarkLeavesCommitsDurable)
{
    test::TempDir dir;
    const auto file = journalFilePath(dir.path());
    auto journal = CarrierIdJournal::openFile(file, "bench-1");
    const JournalEntry entry = journal->reserve(counterEntry("0001", "U"));
    sqliteAnswer(file, "CREATE TRIGGER refuse BEFORE UPDATE OF csv_marked ON cycles BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(journal->markCsvRow(entry.id), JournalError);
    EXPECT_TRUE(journal->durableCommits());
    sqliteAnswer(file, "DROP TRIGGER refuse");
    journal->markCsvRow(entry.id);
    EXPECT_TRUE(journal->durableCommits());
}

// A run of `count` programmed counter IDs (eight digits) of the set "job",
// from `first` on, written behind the station's back.
void fillCounterRun(const std::filesystem::path &file, int first, int count)
{
    sqliteAnswer(file, "INSERT INTO cycles (carrier_key, carrier_hex, carrier_id, numeric_id, id_length, set_name,"
                       " source, position, csv_file, csv_row_hex, csv_delimiter, csv_marked, counter_page_value,"
                       " counter_start, job, pages_hex, pages_locked, uid, state, reserved_at, finished_at, station)"
                       " WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) +
                       " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(first + count - 1) +
                       ") SELECT hex(printf('%08d', i)), hex(printf('%08d', i)), printf('%08d', i), i, 8, 'job',"
                       " 'Decimal counter', i, '', '', '', 0, '', '', 0, '', '', printf('U%08d', i), 'programmed',"
                       " '', '', 'bench-1' FROM n");
}

// A start-up reads the local journal's sums, not the run of IDs the counter
// issued; every change of an entry keeps them true, and a journal written
// before they existed gets them summed once.
TEST(JournalFile, TheFreeNumberAndTheSetsCountHoldOverLongRunsChangesAndAnUpgrade)
{
    test::TempDir dir;
    const auto file = journalFilePath(dir.path());
    CarrierIdJournal::openFile(file, "bench-1");
    fillCounterRun(file, 1, 5000);
    auto journal = CarrierIdJournal::openFile(file, "bench-1");
    EXPECT_EQ(journal->firstFreeNumber(1, 8), 5001u);
    EXPECT_EQ(journal->firstFreeNumber(3000, 8), 5001u);
    EXPECT_EQ(journal->firstFreeNumber(1, 7), 1u);
    EXPECT_EQ(journal->programmedCountOfSet("job"), 5000u);

    sqliteAnswer(file, "UPDATE cycles SET state = 'failed' WHERE numeric_id IN (2500, 4096)");
    EXPECT_EQ(journal->firstFreeNumber(1, 8), 2500u);
    EXPECT_EQ(journal->firstFreeNumber(2501, 8), 4096u);
    EXPECT_EQ(journal->programmedCountOfSet("job"), 4998u);
    const JournalEntry again = journal->reserve(counterEntry("00002500", "V"));
    journal->finish(again.id, CycleState::Programmed);
    journal->reserve(counterEntry("00003000", "W"), false); // a second holder, forced by hand
    sqliteAnswer(file, "UPDATE cycles SET state = 'failed' WHERE numeric_id = 3000 AND uid <> 'W'");
    EXPECT_EQ(journal->firstFreeNumber(1, 8), 4096u) << "3000 is still held by its second holder";
    EXPECT_EQ(journal->programmedCountOfSet("job"), 4998u);

    // A journal of the version before the sums, with entries they never saw.
    journal.reset();
    sqliteAnswer(file, "DROP TRIGGER sums_of_a_new_entry; DROP TRIGGER sums_of_a_changed_entry;"
                       " DROP TRIGGER sums_of_a_removed_entry; DROP TABLE held_blocks; DROP TABLE programmed_by_set;"
                       " UPDATE journal_schema SET version = 3");
    fillCounterRun(file, 5001, 2000);
    journal = CarrierIdJournal::openFile(file, "bench-1");
    EXPECT_EQ(journal->firstFreeNumber(4097, 8), 7001u);
    EXPECT_EQ(journal->programmedCountOfSet("job"), 6998u);
    EXPECT_EQ(sqliteAnswer(file, "SELECT version FROM journal_schema"), "4\n");
}

// What a start-up and a CSV cycle ask goes through an index: the work does
// not grow with the journal.
TEST(JournalFile, CycleAndStartUpStatementsDoNotScanTheCycles)
{
    test::TempDir dir;
    const auto file = journalFilePath(dir.path());
    auto journal = CarrierIdJournal::openFile(file, "bench-1");
    std::ostringstream statements;
    journal->logStatements(&statements);
    // A start-up: the cut-off cycles, the current set's progress.
    journal->closeInterruptedCycles();
    journal->programmedCountOfSet("job");
    journal->wasTakenOver("job.progress");
    journal->lastCounterPageValue("job", "00000001");
    journal->fixedDataCount("job", journal->currentJob("job"));
    journal->firstFreeNumber(1, 4);
    // A CSV cycle.
    journal->unmarkedCsvRows();
    journal->holderOf("A1");
    journal->historyOf("E0040150");
    JournalEntry row = counterEntry("A1", "E0040150");
    row.source = std::string(journal_source::kCsvFile);
    row.csvFile = "ids.csv";
    const JournalEntry reserved = journal->reserve(row);
    journal->finish(reserved.id, CycleState::Programmed);
    journal->markCsvRow(reserved.id);
    journal->logStatements(nullptr);

    std::set<std::string> seen;
    std::istringstream lines(statements.str());
    for (std::string statement; std::getline(lines, statement);) {
        if (statement.empty() || statement.find("cycles") == std::string::npos || !seen.insert(statement).second)
            continue;
        std::string plan = sqliteAnswer(file, "EXPLAIN QUERY PLAN " + statement);
        // An index that holds only the rows asked for may be read whole.
        for (const std::string partial : {"SCAN cycles USING INDEX cycles_unmarked_csv_rows"})
            if (const auto at = plan.find(partial); at != std::string::npos)
                plan.erase(at, partial.size());
        EXPECT_THAT(plan, AllOf(Not(HasSubstr("SCAN cycles")), Not(HasSubstr("rror")))) << statement;
    }
    EXPECT_GE(seen.size(), 10u);
}

TEST(ServerText, EveryFormLibpqReadsIsNamedByHostAndDatabaseWithoutItsPassword)
{
    for (const std::string connection :
         {"host=db.fab.example dbname=teb user=bench password = s3cret", "host=db.fab.example password= s3cret dbname=teb",
          "dbname=teb password =s3cret host=db.fab.example", "host=db.fab.example dbname = 'teb' password='s3cret'",
          "application_name='O\\'Brien' host=db.fab.example password=s3cret dbname=teb sslpassword=s3cret",
          "postgresql://bench:s3cret@db.fab.example/teb", "postgresql://db.fab.example/teb?user=bench&pass%77ord=s3cret",
          "postgres://bench@db.fab.example/teb?password=s3cret&sslmode=require"}) {
        SCOPED_TRACE(connection);
        EXPECT_EQ(serverName(connection), "db.fab.example, database teb");
        const std::string message = withoutPassword("could not connect with \"" + connection + "\": s3cret refused", connection);
        EXPECT_THAT(message, AllOf(Not(HasSubstr("s3cret")), HasSubstr("db.fab.example, database teb")));
        ASSERT_TRUE(libpqConnectionString(connection));
        EXPECT_THAT(*libpqConnectionString(connection), HasSubstr("password='s3cret'"));
    }
    EXPECT_EQ(serverName("host=db port=5433"), "db:5433");
    EXPECT_EQ(serverPlace("postgresql://bench:s3cret@db.fab.example:5433/teb"), "db.fab.example:5433/teb");
    EXPECT_FALSE(libpqConnectionString("host=db password"));
    EXPECT_THAT(serverName("host=db password"), Not(HasSubstr("password")));
}

TEST(JournalServer, PostgresTwoStationsNeverHoldOneCarrierId)
{
    test::PostgresDatabase server;
    TEB_NEED_POSTGRES(server);
    auto first = CarrierIdJournal::openServer(server.connection(), "bench-1");
    auto second = CarrierIdJournal::openServer(server.connection(), "bench-2");
    first->reserve(counterEntry("0042", "UID00001"));
    EXPECT_THROW(second->reserve(counterEntry("0042", "UID00002")), CarrierIdTaken);
    EXPECT_EQ(second->holderOf("0042")->station, "bench-1");
    EXPECT_EQ(second->firstFreeNumber(42, 4), 43u);
    // A station restarting closes only its own cut-off cycles.
    EXPECT_TRUE(second->closeInterruptedCycles().empty());
    EXPECT_EQ(first->closeInterruptedCycles().size(), 1u);
}

// The server drops the station's connection while a cycle ends: the end is
// kept, the ID stays held, and the end is written at the next contact.
TEST(JournalServer, PostgresAnEndTheServerDidNotTakeIsWrittenAtTheNextContact)
{
    test::PostgresDatabase server;
    TEB_NEED_POSTGRES(server);
    auto journal = CarrierIdJournal::openServer(server.connection(), "bench-1");
    const JournalEntry entry = journal->reserve(counterEntry("0042", "UID00001"));
    ASSERT_TRUE(server.run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database()"
                           " AND pid <> pg_backend_pid()"));
    EXPECT_THROW(journal->finish(entry.id, CycleState::Programmed), JournalError);
    EXPECT_TRUE(journal->hasUnwrittenEnds());
    EXPECT_EQ(journal->holderOf("0042")->state, CycleState::Programmed);
    EXPECT_FALSE(journal->hasUnwrittenEnds());
}

TEST(JournalServer, PostgresUnreachableServerIsNamedWithoutItsPassword)
{
    const std::string connection = "host=127.0.0.1 port=1 dbname=teb user=bench password='s3cr et' connect_timeout=2";
    EXPECT_THAT([&] { CarrierIdJournal::openServer(connection, "bench-1"); },
                ThrowsMessage<JournalError>(AllOf(Not(HasSubstr("s3cr")),
                                                  HasSubstr("on the server 127.0.0.1:1, database teb cannot be opened"))));
}

// Blanks around "=" and quotes in other values, as psql takes them.
TEST(JournalServer, PostgresAConnectionStringThatLibpqReadsOpensTheJournal)
{
    test::PostgresDatabase server;
    TEB_NEED_POSTGRES(server);
    const char *password = std::getenv("PGPASSWORD");
    const std::string connection = "dbname = " + server.name() + " application_name = 'O\\'Brien'" +
                                   (password != nullptr ? std::string(" password = ") + password : std::string());
    auto journal = CarrierIdJournal::openServer(connection, "bench-1");
    journal->reserve(counterEntry("0042", "UID00001"));
    EXPECT_EQ(journal->serverName(), serverPlace(connection));
    EXPECT_THAT(journal->location(), HasSubstr("database " + server.name()));
}

// The decimal counter's reservation in one piece of work: the first value
// offered that no entry, no pages and no taken-over range holds; nothing
// when the transponder has an entry that decides its cycle.
TEST_P(JournalTest, TheCounterReservesTheFirstFreeValueOfferedWithTheTransponderHistory)
{
    auto journal = open();
    const auto pagesOf = [](const std::string &id) { return pagesHex("3030303" + id.substr(3) + "00000000", std::string(16, '0')); };
    journal->reserve(counterEntry("0001", "ELSEWHERE1"));
    journal->reserve(pagesEntry("X002", "ELSEWHERE2", pagesOf("0002")));
    journal->takeOverProgress({"job", 4, 3, 3, "", ""}, "old.progress");
    std::vector<JournalEntry> offered;
    for (const std::string id : {"0001", "0002", "0003", "0004", "0005"})
        offered.push_back(pagesEntry(id, "UID00001", pagesOf(id)));

    const FirstFreeReservation first = journal->reserveFirstFree("UID00001", offered);
    ASSERT_TRUE(first.reserved);
    EXPECT_EQ(first.reserved->carrierId, "0004"); // past the ID, the pages and the taken-over number
    EXPECT_EQ(journal->holderOf("0004")->id, first.reserved->id);
    EXPECT_FALSE(first.history.holdsAnything());

    const FirstFreeReservation again = journal->reserveFirstFree("UID00001", offered);
    EXPECT_FALSE(again.reserved) << "a transponder with an unfinished entry gets no second";
    ASSERT_TRUE(again.history.unfinished);
    EXPECT_EQ(again.history.unfinished->carrierId, "0004");

    journal->finish(first.reserved->id, CycleState::Programmed);
    journal->noteRecordedLater(first.reserved->id);
    EXPECT_TRUE(journal->reserveFirstFree("UID00001", offered).history.programmed);
    EXPECT_TRUE(journal->unrecorded().empty()) << "the note rode with the reservation";
    EXPECT_FALSE(journal->reserveFirstFree("UID00002", {offered[0], offered[1]}).reserved) << "every one held";
}

// Two stations on one server journal and one CSV file: each makes only its
// own rows' marks; the local journal is one station's, every row its own.
TEST_P(JournalTest, AStationMarksOnlyItsOwnCsvRows)
{
    auto one = open("bench-1");
    auto two = open("bench-2");
    for (auto *station : {one.get(), two.get()}) {
        JournalEntry row = counterEntry(station == one.get() ? "A1" : "A2", station->station());
        row.source = std::string(journal_source::kCsvFile);
        row.csvFile = "ids.csv";
        station->finish(station->reserve(row).id, CycleState::Programmed);
    }
    const auto unmarked = two->unmarkedCsvRows();
    if (GetParam() == Backend::Postgres) {
        ASSERT_EQ(unmarked.size(), 1u);
        EXPECT_EQ(unmarked[0].carrierId, "A2");
    } else {
        EXPECT_EQ(unmarked.size(), 2u);
    }
}

} // namespace
} // namespace teb
