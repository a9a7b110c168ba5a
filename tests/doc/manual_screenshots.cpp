// Takes the manual's pictures from the real windows:
//
//   manual_screenshots OUTDIR SAMPLEDIR
//
// SAMPLEDIR holds tolvek.ini and bor.pkc (scripts/manual-screenshots.sh makes
// them with tolvek-cli in ~/Kampania); this program adds a small monster file
// there. Every window of the manual's table is opened with sample data and
// grabbed into OUTDIR/<picture>.png; the options sheet gives one picture per
// page. A window that shows a temporary or build folder is not shot: the run
// names it and fails, so that no picture of the manual shows such a path.

#include <cstdio>
#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>

#include "character/NpcBatch.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "doc/ManualWindows.h"
#include "print/EncounterSheetPage.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "tools/Encounter.h"
#include "tools/MonsterFile.h"
#include "tools/Treasure.h"
#include "ui/sheet/CSheetDlg.h"

namespace tolvek::manual {
namespace {

constexpr std::string_view kMonsterName = "Troll jaskiniowy"_cp;
constexpr std::string_view kMonsterLook = "Szarozielony olbrzym o długich ramionach"_cp;
constexpr std::string_view kMonsterNotes = "Regeneruje rany; boi się ognia"_cp;
constexpr std::string_view kMonsterWeapon = "Pazury"_cp;

std::string MakeMonsterFile(const std::string& dir) {
    const std::string path = dir + "/bestiariusz.kcm";
    std::filesystem::remove(path);
    CMonster troll;
    troll.m_nazwa = std::string(kMonsterName);
    troll.m_wyglad = std::string(kMonsterLook);
    troll.m_uwagi = std::string(kMonsterNotes);
    troll.m_zyw = 60, troll.m_sf = 75, troll.m_zr = 35, troll.m_sz = 40, troll.m_int = 8;
    troll.m_ob = 40, troll.m_gn = 12, troll.m_ez = 90;
    troll.m_bronie[0].m_nazwa = std::string(kMonsterWeapon);
    troll.m_bronie[0].m_tr = 20;
    troll.m_bronie[0].m_at = 2;
    AppendMonster(path, troll);
    return path;
}

void Settle(QWidget* widget) {
    widget->show();
    widget->adjustSize();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Folders that no picture may show: the temporary folder and the folders of
// the build and of the sources.
QStringList FoldersNotToShow() {
    QStringList folders{QDir::tempPath(), QStringLiteral("/tmp/"),
                        QDir(QCoreApplication::applicationDirPath()).absolutePath()};
#ifdef TOLVEK_SOURCE_DIR
    folders << QStringLiteral(TOLVEK_SOURCE_DIR);
#endif
    return folders;
}

bool Save(QWidget* widget, const QString& outDir, const QString& picture) {
    Settle(widget);
    if (const QStringList shown = TextsNaming(widget, FoldersNotToShow()); !shown.isEmpty()) {
        std::printf("BŁĄD %s pokazuje folder tymczasowy: %s\n", picture.toLocal8Bit().constData(),
                    shown.join(QStringLiteral(" | ")).toLocal8Bit().constData());
        return false;
    }
    const QString path = outDir + QLatin1Char('/') + picture + QStringLiteral(".png");
    const bool ok = test::SaveScreenshot(widget, path);
    std::printf("%s %s\n", ok ? "zapisano" : "BŁĄD", path.toLocal8Bit().constData());
    return ok;
}

// The sheet with "Plik" and its recently opened characters unfolded, taken
// from the screen (a menu is a window of its own).
bool SaveRecentMenu(CSheetDlg* sheet, const QString& outDir) {
    QMenu* plik = sheet->MenuBar()->actions().at(0)->menu();
    auto* recent = sheet->findChild<QMenu*>(QStringLiteral("ostatnie"));
    if (!plik || !recent) return false;
    plik->popup(sheet->MenuBar()->mapToGlobal(sheet->MenuBar()->actionGeometry(plik->menuAction()).bottomLeft()));
    Settle(plik);
    emit recent->aboutToShow();
    recent->popup(plik->mapToGlobal(plik->actionGeometry(recent->menuAction()).topRight()));
    Settle(recent);
    const QRect area = sheet->frameGeometry().united(recent->geometry());
    const QPixmap shot = sheet->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    recent->hide();
    plik->hide();
    const QString path = outDir + QStringLiteral("/karta-ostatnie.png");
    const bool ok = shot.save(path);
    std::printf("%s %s\n", ok ? "zapisano" : "BŁĄD", path.toLocal8Bit().constData());
    return ok;
}

// A fight in its second round: a party of four (Bor and three characters
// made as "Generuj NPC…" makes them) against two trolls, initiative rolled,
// a troll wounded and a character stunned. The players' view and the printed
// sheet (a PDF, drawn by the script) are taken from it as well.
void PrepareEncounter(CEncounterDlg* dlg, COpcje& opcje, test::FakeServices& fakes, const std::string& sampleDir,
                      const std::string& monsterFile, const QString& outDir) {
    const std::string party = sampleDir + "/walka-druzyna";
    std::filesystem::remove_all(party);
    std::filesystem::create_directories(party);
    std::filesystem::copy_file(sampleDir + "/bor.pkc", party + "/bor.pkc");
    NpcBatchRequest request;
    request.count = 3;
    request.levels1 = 2;
    GenerateNpcBatch(request, opcje, party, [](int, int) { return true; });
    fakes.files.queuePath(party);
    test::ClickButton(dlg, QStringLiteral("dodajDruzyne"));
    std::vector<CMonster> catalogue;
    LoadMonsterFile(monsterFile, catalogue);
    if (!catalogue.empty()) dlg->AddMonsters(catalogue[0], 2);
    dlg->Do([](Encounter& e) {
        std::vector<std::size_t> all(e.Fighters().size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        return e.RollInitiative(all, 10, "k10");
    });
    for (int i = 0; i < 3; ++i) test::ClickButton(dlg, QStringLiteral("nastepny"));
    dlg->Do([](Encounter& e) {
        std::vector<std::size_t> trolls = e.MonsterRows();
        if (!trolls.empty()) trolls.resize(1);
        return e.Damage(trolls, 35);
    });
    dlg->Do([](Encounter& e) {
        const std::size_t first[] = {0};
        return e.AddCondition(first, "Ogłuszony"_cp, 2);
    });
    for (int i = 0; i < 4; ++i) test::ClickButton(dlg, QStringLiteral("nastepny"));
    test::ClickButton(dlg, QStringLiteral("widokDlaGraczy"));
    if (QWidget* view = dlg->PlayersView()) {
        view->resize(800, 520);
        Save(view, outDir, QStringLiteral("walka-gracze"));
        view->hide();
    }
    QString error;
    const QString pdf = QString::fromStdString(sampleDir + "/walka.pdf");
    if (!WritePdf(EncounterSheetJob(QStringLiteral("Walka"), dlg->CurrentEncounter()), pdf, &error))
        std::printf("BŁĄD %s\n", error.toLocal8Bit().constData());
    dlg->resize(1000, 720);
}

// Puts sample data into a window before its picture is taken.
void Prepare(const std::string& picture, QWidget* widget, COpcje& opcje, test::FakeServices& fakes,
             const std::string& sampleDir, const std::string& monsterFile, const QString& outDir) {
    if (picture == "postac") {
        test::ClickButton(widget, QStringLiteral("Generuj"));
    } else if (picture == "karta") {
        fakes.files.queuePath(sampleDir + "/bor.pkc");
        if (QAction* open = test::FindAction(widget, QString::fromUtf8("&Otwórz"))) open->trigger();
    } else if (picture == "skarby") {
        auto* dlg = static_cast<CTreasureDlg*>(widget);
        dlg->SetStartingNumbers(TreasureSettingsFrom(opcje));
        test::ClickButton(widget, QStringLiteral("Losuj"));
    } else if (picture == "kosci") {
        test::TypeInto(widget, QStringLiteral("iloscRzutow"), QStringLiteral("8"));
        test::ClickButton(widget, QStringLiteral("generuj"));
    } else if (picture == "potwory") {
        test::TypeInto(widget, QStringLiteral("sciezka"), QString::fromStdString(monsterFile));
    } else if (picture == "walka") {
        PrepareEncounter(static_cast<CEncounterDlg*>(widget), opcje, fakes, sampleDir, monsterFile, outDir);
    } else if (picture == "druzyna") {
        auto* dlg = static_cast<CPartyDlg*>(widget);
        dlg->SetFolder(QString::fromStdString(sampleDir));
        for (int i = 0; i < 200 && dlg->IsLoading(); ++i) QApplication::processEvents();
    }
}

int Run(const QString& outDir, const std::string& sampleDir) {
    std::filesystem::current_path(sampleDir);
    const std::string monsterFile = MakeMonsterFile(sampleDir);
    test::FakeServices fakes;  // messages are recorded, not shown; file dialogs answer from the queue
    COpcje opcje;
    opcje.Initialise("");
    SeedReproducibly(7);
    std::vector<CMonster> catalogue;
    LoadMonsterFile(monsterFile, catalogue);

    int failures = 0;
    for (const ManualWindow& window : ManualWindows()) {
        std::unique_ptr<QWidget> widget = std::string(window.picture) == "szukaj"
                                              ? std::unique_ptr<QWidget>(std::make_unique<CMonsterSearchDlg>(catalogue))
                                              : window.make(opcje);
        Settle(widget.get());
        if (auto* sheet = qobject_cast<COpcje_PropSheet*>(widget.get())) {
            sheet->CopyFrom(opcje);
            auto* tabs = widget->findChild<QTabWidget*>(QStringLiteral("tabs"));
            for (int page = 0; tabs && page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                failures += !Save(widget.get(), outDir, QStringLiteral("opcje-%1").arg(page + 1));
            }
            continue;
        }
        Prepare(window.picture, widget.get(), opcje, fakes, sampleDir, monsterFile, outDir);
        failures += !Save(widget.get(), outDir, QString::fromLatin1(window.picture));
        if (auto* sheet = qobject_cast<CSheetDlg*>(widget.get())) failures += !SaveRecentMenu(sheet, outDir);
        widget->hide();
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tolvek::manual

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QApplication::setApplicationName(QStringLiteral("Tolvek"));
    if (argc != 3) {
        std::fprintf(stderr, "Użycie: manual_screenshots FOLDER_OBRAZKÓW FOLDER_PRZYKŁADÓW\n");
        return 2;
    }
    const QString outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const std::string sampleDir = std::filesystem::absolute(argv[2]).string();
    return tolvek::manual::Run(outDir, sampleDir);
}
