// tolvek-cli sheet: the character sheet on paper, written as a PDF without a display.
#include <memory>
#include <ostream>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <QString>

#include "character/Player.h"
#include "cli/CardSections.h"
#include "cli/Commands.h"
#include "print/CharacterSheetPage.h"
#include "print/PrintJob.h"
#include "ui/common/TextBridge.h"

namespace tolvek::cli {

namespace {

constexpr PositionalDecl kArguments[] = {
    {"PLIK.pkc", "plik postaci"},
};

constexpr OptionDecl kOptions[] = {
    {.name = "--output", .alias = "-o", .value = "PLIK.pdf", .help = "plik PDF do zapisania", .required = true},
    {.name = "--seed", .value = "S", .help = "powtarzalne losowanie dochodu"},
    kWeaponsOption,
    kEquipmentOption,
};

// Fonts and the PDF writer need a GUI application object: this command makes
// one on the offscreen platform while it runs, so it needs no display. (Inside
// a program that has one already, that one is used.) Qt's own notes on the
// environment (no runtime folder, no printer system) are not the user's
// business here and stay off standard error meanwhile.
class OffscreenApplication {
public:
    OffscreenApplication() {
        if (QCoreApplication::instance()) return;
        s_previousHandler = qInstallMessageHandler(&DropNotes);
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~OffscreenApplication() {
        if (!m_application) return;
        m_application.reset();
        qInstallMessageHandler(s_previousHandler);
    }
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    static void DropNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) s_previousHandler(type, context, message);
    }

    static inline QtMessageHandler s_previousHandler = nullptr;
    // Qt keeps the arguments and takes the ones it uses out of them.
    char m_name[11] = "tolvek-cli";
    char m_option[10] = "-platform";
    char m_platform[10] = "offscreen";
    int m_argc = 3;
    char* m_argv[4] = {m_name, m_option, m_platform, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

}  // namespace

const CommandDecl kSheetCommand{
    .name = "sheet",
    .summary = "Zapisuje kartę postaci do druku jako PDF (strona A4), bez ekranu.",
    .positionals = kArguments,
    .options = kOptions,
};

int RunSheet(const Args& raw, Streams io) {
    const ArgParser args(raw, kSheetCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    if (args.Positional().size() != 1) return UsageError(args, io, {});
    const auto target = args.Value("-o");
    if (!ApplySeed(args, io)) return kUsage;
    std::string why;
    const std::optional<CardSections> sections = CardSectionsFrom(args, &why);
    if (!sections) return UsageError(args, io, why);
    if (RefuseOutputOverInput(args.Positional()[0], *target, io.err)) return kFailure;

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

    const OffscreenApplication application;
    QString pdfError;
    if (!WritePdf(CharacterSheetJob(player, *sections), *target, &pdfError)) {  // the name byte for byte
        io.err << pdfError.toStdString() << "\n";
        return kFailure;
    }
    return kOk;
}

}  // namespace tolvek::cli
