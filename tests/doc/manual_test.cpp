// The user manual, doc/Tolvek.html: the windows it names are the program's
// windows, its links and pictures lead somewhere, and its tolvek-cli examples run.

#include <cstdlib>
#include <cstring>
#include <utility>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include "doc/ManualWindows.h"
#include "support/TempDir.h"
#include "ui/common/Manual.h"

namespace tolvek::manual {
namespace {

// Both values are string literals that the build must define; without them the file does not
// compile.
const std::string kDocDir = TOLVEK_DOC_DIR;
const QString kCliProgram = QStringLiteral(TOLVEK_CLI_PROGRAM);

// The file is read in binary mode, so its bytes arrive unchanged. If the file is missing the
// stream fails and the result is empty, which each test catches with its ASSERT on html.empty().
std::string ManualText() {
    std::ifstream in(kDocDir + "/Tolvek.html", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of an HTML fragment: tags dropped, entities decoded, blanks trimmed.
QString PlainText(const std::string& html) {
    // Qt's HTML parser turns nested tags and entities into the plain text of a window title, and
    // the result is trimmed in the same way as the captions it is compared with.
    return QTextDocumentFragment::fromHtml(QString::fromStdString(html)).toPlainText().trimmed();
}

// The text of a <pre> block: its lines as they are, the four entities decoded.
std::string PreformattedText(std::string html) {
    // "&amp;" is replaced last. That way "&amp;lt;" becomes the literal "&lt;" and not "<".
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    // Each entity is replaced everywhere before the next one is handled. The search resumes just
    // past the single character that was put in.
    for (const auto& [entity, character] : kEntities)
        for (std::size_t at = html.find(entity); at != std::string::npos; at = html.find(entity, at + 1))
            html.replace(at, std::strlen(entity), character);
    return html;
}

// The inner HTML of every <tag class="cls">…</tag>.
std::vector<std::string> ElementsOfClass(const std::string& html, const std::string& tag, const std::string& cls) {
    // The pattern matches only when class is the first attribute and has exactly this value. The
    // lazy [\s\S]*? ends each match at the first closing tag of the same name.
    const std::regex element("<" + tag + "\\s+class=\"" + cls + "\"\\s*>([\\s\\S]*?)</" + tag + ">");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), element); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The values of every attribute `name` (href, src, id).
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name) {
    // A whitespace character is required before the name, so "id" does not match inside "data-id".
    // Only double-quoted values are matched.
    const std::regex attribute("\\s" + name + "=\"([^\"]*)\"");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The check runs in both directions. Every window caption must appear in a span.okno, and every
// span.okno must be the caption of some window.
TEST(Manual, NamesEveryWindowByItsCaptionAndNoOther) {
    const std::string html = ManualText();
    ASSERT_FALSE(html.empty()) << "doc/Tolvek.html is missing";

    std::set<QString> named;
    for (const std::string& fragment : ElementsOfClass(html, "span", "okno")) named.insert(PlainText(fragment));

    COpcje opcje;
    std::set<QString> captions;
    for (const ManualWindow& window : ManualWindows()) {
        // A default COpcje is enough, because only the window title is read.
        const std::unique_ptr<QWidget> widget = window.make(opcje);
        const QString caption = widget->windowTitle().trimmed();
        captions.insert(caption);
        EXPECT_TRUE(named.count(caption)) << "the manual does not name the window \"" << caption.toStdString() << "\"";
    }
    for (const QString& name : named)
        EXPECT_TRUE(captions.count(name)) << "the manual names a window that does not exist: \"" << name.toStdString()
                                          << "\"";
}

TEST(Manual, EveryLinkAndPictureLeadsSomewhere) {
    const std::string html = ManualText();
    ASSERT_FALSE(html.empty());

    const std::vector<std::string> ids = AttributeValues(html, "id");
    const std::set<std::string> anchors(ids.begin(), ids.end());
    // A duplicated id collapses in the set, so the set comes out smaller than the list.
    EXPECT_EQ(anchors.size(), ids.size()) << "an id is used twice";

    std::vector<std::string> targets = AttributeValues(html, "href");
    const std::vector<std::string> pictures = AttributeValues(html, "src");
    ASSERT_FALSE(pictures.empty());
    targets.insert(targets.end(), pictures.begin(), pictures.end());

    // Targets in the http, https and mailto schemes are skipped. For example, "images/karta.png"
    // must be a non-empty file under the doc folder, and "#bron" must be an id in this page. For
    // "other.html#x" only the file is checked, not its anchor.
    for (const std::string& target : targets) {
        if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0)
            continue;
        const std::size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        if (!file.empty()) {
            const QFileInfo info(QString::fromStdString(kDocDir + "/" + file));
            EXPECT_TRUE(info.isFile() && info.size() > 0) << "missing: " << target;
        }
        if (hash != std::string::npos && file.empty()) {
            EXPECT_TRUE(anchors.count(target.substr(hash + 1))) << "no such anchor: " << target;
        }
    }
}

// The main window, whose section is empty, is skipped. Every other section must be an id in the
// manual and must be what HelpSection reports for a freshly made window.
TEST(Manual, EveryWindowsSectionIsInTheManual) {
    const std::string html = ManualText();
    const std::vector<std::string> ids = AttributeValues(html, "id");
    const std::set<std::string> anchors(ids.begin(), ids.end());
    COpcje opcje;
    for (const ManualWindow& window : ManualWindows()) {
        const std::string section = window.section;
        if (section.empty()) continue;
        EXPECT_TRUE(anchors.count(section)) << "no section \"" << section << "\" for " << window.picture;
        // The window itself opens that section with F1.
        EXPECT_EQ(HelpSection(window.make(opcje).get()).toStdString(), section) << window.picture;
    }
}

// Examples are the lines of each pre.cli block that start with "$ ", with that prompt removed.
TEST(Manual, EveryCommandLineExampleRunsAndSucceeds) {
    const std::string html = ManualText();
    std::vector<std::string> examples;
    for (const std::string& block : ElementsOfClass(html, "pre", "cli")) {
        std::istringstream lines(PreformattedText(block));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("$ ", 0) == 0) examples.push_back(line.substr(2));
    }
    // Requiring at least ten examples stops the test from passing with nothing checked when the
    // block markup changes.
    ASSERT_GE(examples.size(), 10u) << "the manual's command-line examples were not found";

    // The examples run one after another in an empty folder, as a reader would
    // type them, with the built tolvek-cli first on the PATH.
    test::TempDir dir;
    // The built program's folder goes in front of PATH, joined with ':'. Together with /bin/sh,
    // this makes the run Unix-only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QFileInfo(kCliProgram).absolutePath() + QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    // All examples share one folder and run in the manual's order, so a later example can use
    // files that an earlier one made.
    for (const std::string& example : examples) {
        // Every example must call tolvek-cli directly, so that the PATH change reaches the built
        // program.
        EXPECT_EQ(example.rfind("tolvek-cli ", 0), 0u) << example;
        QProcess shell;
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(example)});
        // The wait is 120000 ms, two minutes. ASSERT ends the test when a command hangs.
        ASSERT_TRUE(shell.waitForFinished(120000)) << example;
        EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit) << example;
        // Stderr is printed on failure, which shows why the command failed.
        EXPECT_EQ(shell.exitCode(), 0) << example << "\n" << shell.readAllStandardError().toStdString();
    }
}

}  // namespace
}  // namespace tolvek::manual
