// A party folder of 1 000 characters: listing and reading every file, and
// sorting the rows by a text column and by a number column.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "character/PartyRoster.h"
#include "character/Player.h"
#include "core/Vocabulary.h"

namespace {

using namespace tolvek;

constexpr int kCharacters = 1000;

// A folder of characters with varied names and numbers, made once.
class PartyFolder {
public:
    // Writes kCharacters .pkc files into a folder named with the process id.
    PartyFolder() {
        m_path = std::filesystem::temp_directory_path() / ("tolvek-bench-party-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_path);
        for (int i = 0; i < kCharacters; ++i) {
            CPlayer p;
            // 7919 shares no factor with 1000, so the names are the numbers 0 to 999, each used
            // once, but out of file order: i=1 gives 919 and i=2 gives 838. The name sort
            // therefore has work to do.
            p.m_imie = "Postac " + std::to_string((i * 7919) % kCharacters);
            p.m_rasa = std::string(RaceName(i % kRaceCount));
            p.m_rasa_int = static_cast<std::int16_t>(i % kRaceCount);
            p.m_profesja = std::string(ProfessionName(i % kProfessionCount));
            p.m_profesja1_int = static_cast<std::int16_t>(i % kProfessionCount);
            p.m_profesja2_int = kNoSecondProfession;
            // Attribute values are (i*31 + a*17) % 120, so they lie between 0 and 119; for
            // example, i=1, a=0 gives 31.
            for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = (i * 31 + a * 17) % 120;
            SavePkcFile((m_path / ("p" + std::to_string(i) + ".pkc")).string(), p);
        }
    }
    ~PartyFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A function-local static, so the folder is made on the first call, shared by both benchmarks and
// removed at program exit.
const PartyFolder& Folder() {
    static const PartyFolder folder;
    return folder;
}

std::vector<PartyEntry> ReadAll(const std::string& folder) {
    // PartyFiles lists the folder, and each file named is read into one row.
    const std::optional<std::vector<std::string>> files = PartyFiles(folder);
    std::vector<PartyEntry> rows;
    for (const std::string& file : *files) rows.push_back(ReadPartyEntry(folder, file));
    return rows;
}

void BM_ReadParty1000(benchmark::State& state) {
    const std::string folder = Folder().Path();
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(folder));
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_ReadParty1000)->Unit(benchmark::kMillisecond);

void BM_SortParty1000(benchmark::State& state) {
    // Rows are read once, outside the timing. Each pass sorts a fresh copy, so every sort starts
    // from the same order.
    const std::vector<PartyEntry> rows = ReadAll(Folder().Path());
    // range(0) is the column to sort by. It is registered below once for the name column (text)
    // and once for the first attribute column (a number).
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<PartyEntry> sorted = rows;
        SortParty(sorted, column, true);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_SortParty1000)->Arg(kPartyColumnName)->Arg(kPartyColumnFirstAttribute)->Unit(benchmark::kMillisecond);

}  // namespace
