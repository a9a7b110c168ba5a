// tolvek-cli sheet: the character sheet on paper, written as a PDF without a display.
#include <memory>
#include <ostream>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include "character/Player.h"
#include "cli/Commands.h"
#include "ui/common/TextBridge.h"
#include "ui/print/CharacterSheetPage.h"
#include "ui/services/PrintService.h"

namespace tolvek::cli {

namespace {

constexpr const char* kSheetUsage = "Użycie: tolvek-cli sheet PLIK.pkc -o PLIK.pdf [--seed S]";

// Fonts and the PDF writer need a GUI application object; this command makes
// one on the offscreen platform, so it runs without a display. (Inside a program
// that has one already, that one is used.)
std::unique_ptr<QGuiApplication> MakeOffscreenApplication() {
    if (QCoreApplication::instance()) return nullptr;
    static int argc = 3;
    static char name[] = "tolvek-cli";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunSheet(const Args& raw, Streams io) {
    const ArgParser args(raw, {"-o", "--seed"}, {});
    if (!args.Ok()) {
        io.err << args.Error() << "\n" << kSheetUsage << "\n";
        return kUsage;
    }
    const auto target = args.Value("-o");
    if (args.Positional().size() != 1 || !target) {
        io.err << kSheetUsage << "\n";
        return kUsage;
    }
    if (!ApplySeed(args, io)) return kUsage;

    // Read as the sheet window opens a file: defence, EŻ, GN and income are
    // worked out afresh (the income is rolled: --seed makes it repeatable).
    CPlayer player;
    std::string error;
    if (LoadPkcFile(args.Positional()[0], player, &error) != PkcLoadResult::Loaded) {
        PrintCp(io.err, error);
        io.err << "\n";
        return kFailure;
    }
    player.UpdateDefence();
    player.UpdateDerived();

    const std::unique_ptr<QGuiApplication> application = MakeOffscreenApplication();
    QString pdfError;
    if (!WritePdf(CharacterSheetJob(player), FromPath(*target), &pdfError)) {
        io.err << pdfError.toStdString() << "\n";
        return kFailure;
    }
    return kOk;
}

}  // namespace tolvek::cli
