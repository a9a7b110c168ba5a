// The end of the sheet command. The drawing needs Qt, which tolvek-cli does
// not load: unless the program has the drawing linked in (the helper program,
// the tests), the checked command goes on in the sheet helper program, with
// the same arguments, standard streams and current folder. The
// helper lies beside tolvek-cli in the build folder (and on Windows), and in
// the installation's program folder (libexec/tolvek) once installed.
#include <ostream>
#include <vector>

#include "cli/SheetPdf.h"
#include "core/FileIO.h"
#include "core/Utf8Path.h"
#include "core/platform/Platform.h"
#include "core/platform/Process.h"

namespace tolvek::cli {

namespace {

#ifdef _WIN32
constexpr const char* kProgramSuffix = ".exe";
#else
constexpr const char* kProgramSuffix = "";
#endif

// Set before main() runs, by the drawing when it is linked in.
SheetDrawing& InstalledDrawing() {
    static SheetDrawing drawing = nullptr;
    return drawing;
}

// The places of the helper, relative to tolvek-cli's own folder.
std::vector<std::string> SheetProgramCandidates() {
    const std::string own = platform::OwnExecutable();
    if (own.empty()) return {};
    const std::string folder = platform::FolderOf(own);
    const std::string name = std::string(kSheetProgramName) + kProgramSuffix;
    const auto normal = [](const std::string& path) { return Utf8FromPath(PathFromUtf8(path).lexically_normal()); };
    return {normal(folder + "/" + name), normal(folder + "/" TOLVEK_SHEET_PROGRAM_FOLDER "/" + name)};
}

}  // namespace

bool InstallSheetDrawing(SheetDrawing drawing) {
    InstalledDrawing() = drawing;
    return true;
}

int WriteSheetPdf(const Args& arguments, const CPlayer& player, CardSections sections, const std::string& target,
                  Streams io) {
    if (const SheetDrawing draw = InstalledDrawing()) return draw(player, sections, target, io);
    Args command{"sheet"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    io.out.flush();
    io.err.flush();
    const std::vector<std::string> candidates = SheetProgramCandidates();
    for (const std::string& program : candidates) {
        platform::Info info;
        if (platform::Look(program, info) != 0 || info.kind != platform::Kind::Regular) continue;
        const platform::ProgramRun run = platform::RunInstead(program, command);
        if (run.error == 0) return run.status;
        io.err << "Nie można uruchomić programu rysującego kartę postaci " << program << " (";
        PrintCp(io.err, SystemReason(run.error));
        io.err << ").\n";
        return kFailure;
    }
    io.err << "Brak programu rysującego kartę postaci (" << kSheetProgramName
           << "): karty nie zapisano. Zainstaluj program ponownie.";
    if (!candidates.empty()) {
        io.err << " Szukano:";
        for (const std::string& program : candidates) io.err << " " << program;
    }
    io.err << "\n";
    return kFailure;
}

}  // namespace tolvek::cli
