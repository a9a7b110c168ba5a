// The monster catalogue's reading and writing on every system (the POSIX
// cases, with pipes, permissions, links and forked writers, are in
// monster_file_test.cpp).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/FileIO.h"
#include "support/MonsterSamples.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "tools/MonsterFile.h"

using namespace tolvek;
using tolvek::test::Before;
using tolvek::test::Named;
using tolvek::test::ScopedWriteFault;
using tolvek::test::TempDir;
using tolvek::test::Three;

namespace {

// Encodes w as four bytes, least significant first, so Word(3) gives the bytes 03 00 00 00 and
// Word(0xFFFFFFFF) gives four 0xFF bytes. The tests use it to build or compare the 4-byte record
// count that follows the signature.
std::string Word(std::uint32_t w) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
    return out;
}

// The signature is 10 bytes including its trailing zero byte. The explicit length is needed
// because building it from the C string alone would stop at that zero and give 9 bytes.
std::string Signature() { return std::string("KCMONFILE\0", 10); }

}  // namespace

// Expected layout: the 10 signature bytes, then the count as a little-endian word at offset 10,
// then each record exactly as its own WriteToFile produces it, at 14 + i * kMonsterRecordSize. For
// example, the third of three records starts at 14 + 2 * kMonsterRecordSize.
TEST(MonsterFile, AWholeFileIsSignatureCountAndRecordsInListOrder) {
    const std::vector<CMonster> list = Three();
    const std::string bytes = BuildMonsterFile(list);
    // ASSERT rather than EXPECT, so a wrong size stops the test before the substr calls below.
    // Those calls throw std::out_of_range when an offset lies past the end.
    ASSERT_EQ(bytes.size(), 14 + 3 * kMonsterRecordSize);
    EXPECT_EQ(bytes.substr(0, 10), Signature());
    EXPECT_EQ(bytes.substr(10, 4), Word(3));
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string record;
        list[i].WriteToFile(record);
        EXPECT_EQ(bytes.substr(14 + i * kMonsterRecordSize, kMonsterRecordSize), record) << i;
    }
}

// The first weapon gets a name and eight numbers before saving. After the save and a load into an
// empty list, only the name is expected back. The eight numbers come back as zero because the
// record does not store them.
TEST(MonsterFile, RewriteThenLoadGivesTheListBackWithoutTheWeaponNumbers) {
    TempDir dir;
    const std::string path = dir.File("potwory.dat");
    std::vector<CMonster> list = Three();
    list[0].m_bronie[0] = {"Miecz", 10, 4, 1, 2, 3, 4, 5, 6};
    const MonsterSaveOutcome saved = RewriteMonsterFile(path, list);
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_TRUE(saved.message.empty());
    // The file on disk must equal BuildMonsterFile byte for byte: the rewrite writes that image
    // and adds nothing.
    EXPECT_EQ(TempDir::ReadAll(path), BuildMonsterFile(list));

    std::vector<CMonster> fresh;  // a fresh run: every entry is a new record
    const MonsterLoadOutcome loaded = LoadMonsterFile(path, fresh);
    EXPECT_EQ(loaded.result, MonsterLoadResult::Loaded);
    EXPECT_TRUE(loaded.message.empty());
    // The expected result is the saved list with only the first weapon's numbers cleared. A fresh
    // list has no earlier entry that could supply them.
    std::vector<CMonster> expected = list;
    expected[0].m_bronie[0] = {"Miecz", 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(fresh, expected);
}

// The file's records are matched to list positions. A position the list already has keeps the
// fields the file does not hold (here weapon 3's m_at). Positions past the list's end become new
// records, and positions past the file's count are dropped. Trace: a list of 1 with m_at 3, loaded
// from a 3-record file, grows to 3. Entry 0 keeps m_at 3 and entry 2 has 0. A list of 5 shrinks to
// 3.
TEST(MonsterFile, LoadingResizesTheListAndKeepsWhatTheFileDoesNotHold) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);

    std::vector<CMonster> shorter = {Named("A")};
    shorter[0].m_bronie[2].m_at = 3;
    ASSERT_EQ(LoadMonsterFile(path, shorter).result, MonsterLoadResult::Loaded);
    ASSERT_EQ(shorter.size(), 3u);
    EXPECT_EQ(shorter[0].m_nazwa, "Goblin");
    EXPECT_EQ(shorter[0].m_bronie[2].m_at, 3);  // the entry survived the reload
    EXPECT_EQ(shorter[2].m_nazwa, "Żmij"_cp);
    EXPECT_EQ(shorter[2].m_bronie[2].m_at, 0);  // a new entry

    std::vector<CMonster> longer(5, Named("X"));
    ASSERT_EQ(LoadMonsterFile(path, longer).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(longer.size(), 3u);
}

// Only count records are read. The six bytes after them neither fail the load nor add a monster.
TEST(MonsterFile, BytesAfterTheLastRecordAreIgnored) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    TempDir::WriteAll(path, BuildMonsterFile(Three()) + "reszta");
    std::vector<CMonster> list;
    EXPECT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(list, Three());
}

// Three paths that cannot be opened as a catalogue: a missing file, the empty path, and the
// temporary folder itself. Each must give NotOpened with an empty message and leave the list equal
// to Before().
TEST(MonsterFile, AMissingFileIsNotOpenedSilentlyAndTheListIsUntouched) {
    TempDir dir;
    for (const std::string& path : {dir.File("brak.pot"), std::string(), dir.Path().string()}) {
        std::vector<CMonster> list = Before();
        const MonsterLoadOutcome out = LoadMonsterFile(path, list);
        EXPECT_EQ(out.result, MonsterLoadResult::NotOpened) << path;
        EXPECT_TRUE(out.message.empty()) << path;
        EXPECT_EQ(list, Before()) << path;
    }
}

// One row of the table-driven refusal tests. `what` labels the failure output and `bytes` is the
// entire file content written before the call.
struct BadFile {
    const char* what;
    std::string bytes;
};

// `one` is a valid one-record file, so one.substr(14) is its single record. "count larger than the
// records" claims 2 with one record present. The last case gives the second record only 100 bytes.
// Word(0xFFFFFFFF) is -1 as a signed count, and 0x7FFFFFFF must be refused even though the file
// holds no records at all.
TEST(MonsterFile, BadFilesAreRefusedAndLeaveTheListAsItWas) {
    const std::string one = BuildMonsterFile(std::vector<CMonster>{Named("Wilk")});
    const BadFile cases[] = {
        {"empty file", ""},
        {"text file", "To nie jest plik potworow, tylko tekst.\n"},
        {"other byte after KCMONFILE", std::string("KCMONFILEX") + Word(0)},
        {"lower case signature", std::string("kcmonfile\0", 10) + Word(0)},
        {"signature without a count", Signature()},
        {"count cut short", Signature() + std::string("\0\0", 2)},
        {"negative count", Signature() + Word(0xFFFFFFFF)},
        {"count larger than the records", Signature() + Word(2) + one.substr(14)},
        {"huge count, tiny file", Signature() + Word(0x7FFFFFFF)},
        {"ends inside a record", one.substr(0, one.size() - 1)},
        {"ends inside the second record", Signature() + Word(2) + one.substr(14) + one.substr(14, 100)},
    };
    TempDir dir;
    // Every case must be refused with the same WrongKind message and leave the list as it was.
    // This is checked through the file and again straight on the bytes through ParseMonsterFile,
    // so the byte parser alone decides the refusal.
    for (const BadFile& c : cases) {
        const std::string path = dir.File("zly.pot");
        // The same path is reused each iteration and overwritten with the case's bytes.
        TempDir::WriteAll(path, c.bytes);
        std::vector<CMonster> list = Before();
        const MonsterLoadOutcome out = LoadMonsterFile(path, list);
        EXPECT_EQ(out.result, MonsterLoadResult::WrongKind) << c.what;
        EXPECT_EQ(out.message, "Zły typ pliku lub plik uszkodzony"_cp) << c.what;
        EXPECT_EQ(list, Before()) << c.what;

        std::vector<CMonster> parsed = Before();
        EXPECT_EQ(ParseMonsterFile(c.bytes, parsed), MonsterLoadResult::WrongKind) << c.what;
        EXPECT_EQ(parsed, Before()) << c.what;
    }
}

// Rewriting a full catalogue with an empty list must shrink it to the 14-byte header with count 0.
// Loading that header must then empty a non-empty list, not leave it as it was.
TEST(MonsterFile, AnEmptyCatalogueIs14BytesAndLoadsAsNoMonsters) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    ASSERT_TRUE(RewriteMonsterFile(path, std::vector<CMonster>{}).ok);  // the last monster deleted
    EXPECT_EQ(TempDir::ReadAll(path), Signature() + Word(0));
    std::vector<CMonster> list = Before();
    EXPECT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    EXPECT_TRUE(list.empty());
}

// Appending to a path that does not exist creates the file. The result is byte-identical to a
// freshly built one-monster catalogue.
TEST(MonsterFile, AppendingToAMissingFileCreatesACatalogueOfOne) {
    TempDir dir;
    const std::string path = dir.File("nowy.pot");
    const CMonster wolf = Named("Wilk", 20);
    const MonsterSaveOutcome out = AppendMonster(path, wolf);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(TempDir::ReadAll(path), BuildMonsterFile(std::vector<CMonster>{wolf}));
}

// A zero-byte file and a bare 10-byte signature with no count are both taken by append as an empty
// catalogue. The load test above refuses "signature without a count", so append and load differ on
// that case.
TEST(MonsterFile, AppendingToAnEmptyFileOrABareSignatureStartsTheCatalogue) {
    TempDir dir;
    const CMonster wolf = Named("Wilk", 20);
    for (const std::string& start : {std::string(), Signature()}) {
        const std::string path = dir.File("pusty.pot");
        TempDir::WriteAll(path, start);
        ASSERT_TRUE(AppendMonster(path, wolf).ok) << start.size();
        EXPECT_EQ(TempDir::ReadAll(path), BuildMonsterFile(std::vector<CMonster>{wolf})) << start.size();
    }
}

TEST(MonsterFile, AppendingToThreeGivesFourWithTheNewOneLastAndTheOldBytesKept) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    std::string old = BuildMonsterFile(Three());
    // Offset 14 + 20 is byte 20 of the first record, inside its 30-byte name field.
    old[14 + 20] = '!';  // garbage after the first name's zero: no reader sees it, the append keeps it
    TempDir::WriteAll(path, old);
    const CMonster wolf = Named("Wilk", 20);
    ASSERT_TRUE(AppendMonster(path, wolf).ok);

    const std::string bytes = TempDir::ReadAll(path);
    // The size grows by exactly one record and the count at offset 10 goes from 3 to 4.
    ASSERT_EQ(bytes.size(), 14 + 4 * kMonsterRecordSize);
    EXPECT_EQ(bytes.substr(10, 4), Word(4));
    // The three old records must be unchanged byte for byte, including the planted '!'. The append
    // adds the new record after them and leaves their bytes as they were.
    EXPECT_EQ(bytes.substr(14, 3 * kMonsterRecordSize), old.substr(14));
    std::vector<CMonster> list;
    ASSERT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    std::vector<CMonster> expected = Three();
    expected.push_back(wolf);
    EXPECT_EQ(list, expected);
}

// Each case must fail with the wrong-kind message and leave the file byte for byte. The 523 zero
// bytes do not start with the signature. Word(0xFFFFFFFE) is -2 as a signed count. "ends inside a
// record" keeps the header and only 1000 bytes of the record. "KCMON" is shorter than the
// signature.
TEST(MonsterFile, AppendingToAFileThatIsNotAMonsterFileIsRefusedAndTheFileKept) {
    TempDir dir;
    const std::string one = BuildMonsterFile(std::vector<CMonster>{Named("Wilk")});
    const BadFile cases[] = {
        {"text file", "Lista zakupów: chleb, ser, wino.\n"},
        {"character file", std::string(523, '\0')},
        {"negative count", Signature() + Word(0xFFFFFFFE)},
        {"count larger than the records", Signature() + Word(3) + one.substr(14)},
        {"ends inside a record", one.substr(0, 14 + 1000)},
        {"short", "KCMON"},
    };
    for (const BadFile& c : cases) {
        const std::string path = dir.File("inny.txt");
        TempDir::WriteAll(path, c.bytes);
        const MonsterSaveOutcome out = AppendMonster(path, Named("Nowy"));
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_EQ(out.message, "Zły typ pliku lub plik uszkodzony"_cp) << c.what;
        EXPECT_EQ(TempDir::ReadAll(path), c.bytes) << c.what;
    }
}

// The parent folder does not exist, so append and rewrite both fail with the same message. The
// message is the prefix, the path as given, and the system's reason in parentheses. Neither call
// may create the missing folder.
TEST(MonsterFile, AFailedWriteIsReportedWithThePathAndLeavesNoFile) {
    TempDir dir;
    const std::string path = (dir.Path() / "brak-folderu" / "m.pot").string();
    const MonsterSaveOutcome appended = AppendMonster(path, Named("Wilk"));
    const std::string expected = std::string("Nie można zapisać pliku potworów: "_cp) + path + " (" +
                                 std::string("nie ma takiego pliku lub folderu"_cp) + ")";
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.message, expected);
    const MonsterSaveOutcome rewritten = RewriteMonsterFile(path, Three());
    EXPECT_FALSE(rewritten.ok);
    EXPECT_EQ(rewritten.message, expected);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "brak-folderu"));
}

// A path that names a folder is refused by both writers. The folder and the file inside it must
// survive unchanged.
TEST(MonsterFile, WritingOverAFolderFailsAndKeepsTheFolder) {
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "katalog";
    std::filesystem::create_directory(folder);
    TempDir::WriteAll((folder / "a.txt").string(), "x");
    EXPECT_FALSE(AppendMonster(folder.string(), Named("Wilk")).ok);
    EXPECT_FALSE(RewriteMonsterFile(folder.string(), Three()).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(TempDir::ReadAll((folder / "a.txt").string()), "x");
}

// An empty path gets its own message instead of a system error. The rewrite is only checked to
// fail.
TEST(MonsterFile, AnEmptyPathStoresNothingAndSaysSo) {
    const MonsterSaveOutcome appended = AppendMonster("", Named("Wilk"));
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.message, "Nie podano nazwy pliku z potworami."_cp);
    EXPECT_FALSE(RewriteMonsterFile("", Three()).ok);
}

// The missing folder's name is three Cyrillic letters. The expected message shows each as a single
// '?', while the rest of the path appears as given.
TEST(MonsterFile, APathOutsideTheCodePageAppearsInTheMessageAsQuestionMarks) {
    TempDir dir;
    const std::string path = dir.File("нет/m.pot");
    const MonsterSaveOutcome out = RewriteMonsterFile(path, Three());
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, std::string("Nie można zapisać pliku potworów: "_cp) + dir.File(std::string(3, '?') + "/m.pot") +
                               " (" + std::string("nie ma takiego pliku lub folderu"_cp) + ")");
}

// The result must equal a clean four-record build. The new record therefore goes at 14 + 3 *
// kMonsterRecordSize, over the stray bytes, and the file ends right after it, so the tail "ogon"
// is gone.
TEST(MonsterFile, AppendingPutsTheNewRecordRightAfterTheCountedOnes) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    TempDir::WriteAll(path, BuildMonsterFile(Three()) + "ogon");  // stray bytes no reader reads
    ASSERT_TRUE(AppendMonster(path, Named("Wilk")).ok);
    std::vector<CMonster> expected = Three();
    expected.push_back(Named("Wilk"));
    EXPECT_EQ(TempDir::ReadAll(path), BuildMonsterFile(expected));
}

// MonsterWriteRefusal reports ahead of a save whether the path would be refused. It returns
// nullopt for an existing catalogue, an empty file, or a new file in an existing folder. Otherwise
// it returns the message a save would give. It must not alter the existing files (checked by
// content) or create the new one (the final exists check).
TEST(MonsterWriteRefusal, SaysWhyAPathCannotTakeAMonsterAndChangesNothing) {
    TempDir dir;
    const std::string catalogue = dir.File("potwory.kcm");
    TempDir::WriteAll(catalogue, BuildMonsterFile(Three()));
    const std::string empty = dir.File("pusty.kcm");
    TempDir::WriteAll(empty, "");
    const std::string pkc = dir.File("bohater.pkc");
    TempDir::WriteAll(pkc, std::string(300, '\x07'));
    const std::string ini = dir.File("tolvek.ini");
    TempDir::WriteAll(ini, "[defaults]\r\nrasa=2\r\n");
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);

    const std::string wrongKind(kMonsterWrongKindMessage);
    // Builds the expected system-error text the same way the save messages above are shaped: the
    // prefix and path, then the reason for the given errno.
    const auto cannot = [](const std::string& p, int error) {
        return WithReason(std::string(kMonsterCannotWritePrefix) + p, SystemReason(error));
    };
    struct Case {
        std::string path;
        std::optional<std::string> refusal;
    };
    const Case kCases[] = {
        {catalogue, std::nullopt},
        {empty, std::nullopt},
        {dir.File("nowy.kcm"), std::nullopt},
        {"", std::string(kMonsterNoPathMessage)},
        {pkc, wrongKind},
        {ini, wrongKind},
        {folder, cannot(folder, EISDIR)},
        {dir.File("brak/nowy.kcm"), cannot(dir.File("brak/nowy.kcm"), ENOENT)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        // Only regular files are snapshotted. The folder and the missing paths have no content to
        // compare.
        const std::string before = std::filesystem::is_regular_file(c.path) ? TempDir::ReadAll(c.path) : "";
        EXPECT_EQ(MonsterWriteRefusal(c.path), c.refusal);
        if (std::filesystem::is_regular_file(c.path)) {
            EXPECT_EQ(TempDir::ReadAll(c.path), before);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowy.kcm")));
}

// Rewriting checks what it would overwrite. A file that is not a catalogue is refused and kept,
// whether the new list holds three monsters or none.
TEST(MonsterFile, RewritingRefusesAFileThatIsNotACatalogueAsAppendingDoes) {
    TempDir dir;
    const std::string one = BuildMonsterFile(std::vector<CMonster>{Named("Wilk")});
    const BadFile cases[] = {
        {"character file", std::string(523, '\0')},
        {"options file", "[defaults]\r\nimie=Bor\r\n\r\n"},
        {"exported text", "Imie: Bor\nRasa: Krasnolud\n"},
        {"count larger than the records", Signature() + Word(3) + one.substr(14)},
    };
    for (const BadFile& c : cases) {
        const std::string path = dir.File("inny.pkc");
        TempDir::WriteAll(path, c.bytes);
        for (const auto& list : {Three(), std::vector<CMonster>{}}) {  // an edit, or deleting the last one
            const MonsterSaveOutcome out = RewriteMonsterFile(path, list);
            EXPECT_FALSE(out.ok) << c.what;
            EXPECT_EQ(out.message, "Zły typ pliku lub plik uszkodzony"_cp) << c.what;
            EXPECT_EQ(TempDir::ReadAll(path), c.bytes) << c.what;
        }
    }
    // A catalogue, an empty file and a bare signature are rewritten.
    for (const std::string& bytes : {one, std::string(), Signature()}) {
        // The accepted starting points are a one-record catalogue, an empty file and a bare
        // signature. Each is replaced with the exact three-monster image.
        const std::string path = dir.File("katalog.pot");
        TempDir::WriteAll(path, bytes);
        ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
        EXPECT_EQ(TempDir::ReadAll(path), BuildMonsterFile(Three()));
    }
}

TEST(MonsterFile, AWriteFailingAtAnyStageKeepsTheCatalogueAndSaysWhy) {
    // ScopedWriteFault makes the write fail at the chosen stage with ENOSPC while it is in scope.
    // Each of the four stages is tried in a fresh folder.
    const WriteStage stages[] = {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename};
    for (const WriteStage stage : stages) {
        TempDir dir;
        const std::string path = dir.File("m.pot");
        const std::string bytes = BuildMonsterFile(Three());
        TempDir::WriteAll(path, bytes);
        // Declared outside the block so the results outlive the fault and are checked after it is
        // lifted.
        MonsterSaveOutcome appended, rewritten;
        {
            ScopedWriteFault fault(stage, ENOSPC);
            appended = AppendMonster(path, Named("Wilk"));
            rewritten = RewriteMonsterFile(path, std::vector<CMonster>{});
        }
        const std::string expected = std::string("Nie można zapisać pliku potworów: "_cp) + path + " (" +
                                     std::string("brak miejsca na dysku"_cp) + ")";
        EXPECT_EQ(appended.message, expected);
        EXPECT_EQ(rewritten.message, expected);
        // Whatever stage failed, the catalogue keeps its bytes. The directory count of 1 shows
        // that no other file is left beside it.
        EXPECT_EQ(TempDir::ReadAll(path), bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

namespace {

// A catalogue whose header claims `count` records, its size exactly what they
// need, its records never written (a sparse file: nothing is on the disk).
std::string SparseCatalogue(const TempDir& dir, std::int32_t count) {
    const std::string path = dir.File("rzadki.pot");
    std::string header(kMonsterFileSignature);
    // Same little-endian encoding as Word. The count is cast to unsigned before shifting so the
    // shifts work on an unsigned value.
    for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF));
    TempDir::WriteAll(path, header);
    // The header size plus count records, computed in 64 bits: INT32_MAX times the record size
    // would overflow 32 bits. The file is grown to that size without writing the records.
    std::filesystem::resize_file(path, kMonsterFileHeaderSize + static_cast<std::uint64_t>(count) * kMonsterRecordSize);
    return path;
}

}  // namespace

// Both counts are refused even though the file's size matches the count exactly. The list of 2
// keeps its size, append gives the same wrong-kind message, and no other file appears. Together
// with the 25000-record test below, this puts the accepted limit between 25000 and 400000.
TEST(MonsterFile, AHeaderClaimingMoreThanAnyCatalogueHoldsIsADamagedFileReadCheaply) {
    TOLVEK_POSIX_ONLY("a sparse file of terabytes");
    for (const std::int32_t count : {std::numeric_limits<std::int32_t>::max(), 400000}) {
        TempDir dir;
        const std::string path = SparseCatalogue(dir, count);
        std::vector<CMonster> list(2);
        const MonsterLoadOutcome loaded = LoadMonsterFile(path, list);
        EXPECT_EQ(loaded.result, MonsterLoadResult::WrongKind) << count;
        EXPECT_EQ(loaded.message, kMonsterWrongKindMessage);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(AppendMonster(path, Named("Wilk")).message, kMonsterWrongKindMessage);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << count;
    }
}

// 25000 zero-filled records lie within the limit. Loading gives 25000 entries, and after the
// append the reload finds the new record last, at index 25000.
TEST(MonsterFile, ACatalogueOfTwentyFiveThousandMonstersIsRead) {
    TempDir dir;
    const std::string path = SparseCatalogue(dir, 25000);
    std::vector<CMonster> list;
    ASSERT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(list.size(), 25000u);
    ASSERT_TRUE(AppendMonster(path, Named("Ostatni")).ok);
    ASSERT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(list.back().m_nazwa, "Ostatni");
}
