// The end of the sheet command. The drawing needs Qt, which tolvek-cli does
// not load: unless the program has the drawing linked in (the helper program,
// the tests), the checked command goes on in the sheet helper program, with
// the same arguments, standard streams and current folder, and tolvek-cli
// waits for it. The helper lies beside tolvek-cli in the build folder (and on
// Windows), and in the installation's program folder (libexec/tolvek) once
// installed. A helper is run only when nobody but the user or root can have
// put it there (platform::TrustProgram), when it is not tolvek-cli itself, and
// when it answers as the helper of this very version; and the command
// succeeds only when the helper wrote the PDF.
#include <chrono>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/Output.h"
#include "cli/SheetPdf.h"
#include "core/FileIO.h"
#include "core/Utf8Path.h"
#include "core/platform/Platform.h"
#include "core/platform/Process.h"

namespace tolvek::cli {

namespace {

// The helper's answer to the question is one short line, at once.
constexpr std::size_t kLongestAnswer = 256;
constexpr std::chrono::seconds kAnswerLimit{10};

// Set by the program that has the drawing linked in: the sheet helper
// (SheetMain.cpp) and the tests of the command.
SheetDrawing& InstalledDrawing() {
    static SheetDrawing drawing = nullptr;
    return drawing;
}

// The places of the helper, relative to tolvek-cli's own folder.
std::vector<std::string> SheetProgramCandidates(const std::string& own) {
    if (own.empty()) return {};
    const std::string folder = platform::FolderOf(own);
    const std::string name = platform::ProgramFileName(kSheetProgramName);
    const auto normal = [](const std::string& path) { return Utf8FromPath(PathFromUtf8(path).lexically_normal()); };
    return {normal(folder + "/" + name), normal(folder + "/" TOLVEK_SHEET_PROGRAM_FOLDER "/" + name)};
}

void SayNotRun(std::ostream& err, const std::string& program) {
    err << "Nie uruchomiono programu rysującego kartę postaci " << program << ": ";
}

// The helper at `candidate`, ready to be run (its real path), or nothing: a
// candidate that is not there is passed over in silence, one that is there
// but is refused is named on `err` with the reason.
std::optional<std::string> AcceptedProgram(const std::string& candidate, const std::string& own, std::ostream& err) {
    const platform::ProgramCheck check = platform::TrustProgram(candidate);
    switch (check.trust) {
        case platform::ProgramTrust::Trusted:
            break;
        case platform::ProgramTrust::Missing:
            return std::nullopt;
        case platform::ProgramTrust::OwnedByOther:
            SayNotRun(err, candidate);
            err << check.culprit << " należy do innego użytkownika.\n";
            return std::nullopt;
        case platform::ProgramTrust::OpenToOthers:
            SayNotRun(err, candidate);
            err << check.culprit << " mogą zmieniać inni użytkownicy.\n";
            return std::nullopt;
        case platform::ProgramTrust::NotBesideProgram:
            SayNotRun(err, candidate);
            err << "nie leży w folderze programu tolvek-cli.\n";
            return std::nullopt;
        case platform::ProgramTrust::Failed:
            SayNotRun(err, candidate);
            err << "nie można go sprawdzić (";
            PrintCp(err, SystemReason(check.error));
            err << ").\n";
            return std::nullopt;
    }
    // Never this program itself (a copy of tolvek-cli under the helper's name
    // would start itself again and again).
    platform::Info mine, theirs;
    if (platform::Look(own, mine) == 0 && platform::Look(check.path, theirs) == 0 && mine.id == theirs.id) {
        SayNotRun(err, candidate);
        err << "to ten sam program co tolvek-cli.\n";
        return std::nullopt;
    }
    // Asked first (harmless arguments, no file of the user's): only this
    // version's helper answers so.
    std::string answer;
    const platform::ProgramRun asked =
        platform::RunAndRead(check.path, {kSheetProgramQuery}, answer, kLongestAnswer, kAnswerLimit);
    if (asked.error != 0) {
        SayNotRun(err, candidate);
        err << "nie można go uruchomić (";
        PrintCp(err, SystemReason(asked.error));
        err << ").\n";
        return std::nullopt;
    }
    if (asked.timedOut || asked.signal != 0 || asked.status != kOk || answer != kSheetProgramAnswer) {
        SayNotRun(err, candidate);
        err << "nie odpowiada jako " << kSheetProgramAnswerText << " (to inna wersja albo inny program).\n";
        return std::nullopt;
    }
    return check.path;
}

// Runs the accepted helper with the command and waits for it: its own
// success with the PDF written gives 0, its own refusals (1, 2, with their
// messages) come as they are; anything else is a failure said here.
int RunSheetProgram(const std::string& program, const Args& command, const std::string& target, std::ostream& err) {
    platform::Info before;
    const bool existed = platform::Look(target, before) == 0;
    const platform::ProgramRun run = platform::RunAndWait(program, command);
    if (run.error != 0) {
        err << "Nie można uruchomić programu rysującego kartę postaci " << program << " (";
        PrintCp(err, SystemReason(run.error));
        err << ").\n";
        return kFailure;
    }
    if (run.signal != 0) {
        err << "Program rysujący kartę postaci " << program << " został przerwany (sygnał " << run.signal
            << "): karty nie zapisano.\n";
        return kFailure;
    }
    if (run.status == kFailure || run.status == kUsage) return run.status;
    if (run.status != kOk) {
        err << "Program rysujący kartę postaci " << program << " zakończył się błędem (kod " << run.status
            << "): karty nie zapisano.\n";
        return kFailure;
    }
    // A PDF is a new file in the target's place (a device is written in place).
    platform::Info after;
    const bool written = platform::Look(target, after) == 0 &&
                         !(existed && before.kind == platform::Kind::Regular && after.id == before.id);
    if (!written) {
        err << "Program rysujący kartę postaci " << program << " nie zapisał pliku " << target
            << ": karty nie zapisano.\n";
        return kFailure;
    }
    return kOk;
}

}  // namespace

void InstallSheetDrawing(SheetDrawing drawing) { InstalledDrawing() = drawing; }

int WriteSheetPdf(const Args& arguments, const CPlayer& player, CardSections sections, const std::string& target,
                  Streams io) {
    if (const SheetDrawing draw = InstalledDrawing()) return draw(player, sections, target, io);
    Args command{"sheet"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    io.out.flush();
    io.err.flush();
    const std::string own = platform::OwnExecutable();
    const std::vector<std::string> candidates = SheetProgramCandidates(own);
    for (const std::string& candidate : candidates) {
        if (const std::optional<std::string> program = AcceptedProgram(candidate, own, io.err))
            return RunSheetProgram(*program, command, target, io.err);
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
