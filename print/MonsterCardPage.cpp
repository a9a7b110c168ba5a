/*
 * Renders one monster as an HTML card and wraps it in a print job. MonsterCardHtml writes the
 * name, the six list entries, the combat numbers and the armour, shield and three weapon lines
 * from BuildMonsterLines. Then come the attribute row, the resistance row and the two long texts.
 * The record's strings are CP1250 and go through Escaped, which converts them and escapes them for
 * HTML. MonsterCardJob builds the HTML once when the job is made.
 */
#include "print/MonsterCardPage.h"

#include <cstdint>
#include <string>
#include <utility>

#include <QStringList>

#include "print/PrintDocument.h"
#include "print/QtText.h"
#include "tools/Monster.h"
#include "tools/MonsterDisplay.h"

namespace tolvek {

namespace {

// Converting before escaping means a '<' or '&' in a name shows as text instead of breaking the
// markup.
QString Escaped(std::string_view cp1250) { return FromCp(cp1250).toHtmlEscaped(); }

// A long text with its line breaks kept.
QString Paragraph(std::string_view cp1250) {
    QString text = Escaped(cp1250);
    // "\r\n" is replaced before the lone '\n'; in the other order each break would leave a stray
    // '\r' in front of its "<br>".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}

// The six lists in the editor's reading order, with the card's labels.
struct CardList {
    const char* label;
    // A pointer to the CMonster field that holds this list's code.
    std::int32_t CMonster::*code;
};
// The order of this array is the order of the rows on the card.
constexpr CardList kCardLists[] = {
    {"Charakter", &CMonster::m_charakter_int}, {"Miejsce", &CMonster::m_miejsce_int},
    {"Czas", &CMonster::m_czas_int},           {"Poziom trudności", &CMonster::m_trudnosc_int},
    {"Wielkość", &CMonster::m_wielkosc_int},   {"Kategoria", &CMonster::m_kategoria_int},
};

// Finds the kMonsterLists entry with the same member pointer and returns the text for this
// monster's code. If no list matches, the result is an empty view and the row shows its label with
// nothing after it.
std::string_view ListEntry(std::int32_t CMonster::*code, const CMonster& monster) {
    for (const MonsterListInfo& list : kMonsterLists)
        if (list.code == code) return MonsterListEntry(list, monster.*code);
    return {};
}

// A table of labels over their values, as wide as the page or narrower.
QString NumberRow(const QStringList& labels, const QStringList& values, int widthPercent = 100) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"%1%\"><tr>")
                       .arg(widthPercent);
    for (const QString& l : labels) html += QStringLiteral("<th>%1</th>").arg(l);
    html += QStringLiteral("</tr><tr>");
    for (const QString& v : values) html += QStringLiteral("<td align=\"center\">%1</td>").arg(v);
    return html + QStringLiteral("</tr></table>");
}

}  // namespace

QString MonsterCardHtml(const CMonster& m) {
    const MonsterLines lines = BuildMonsterLines(m);
    QString html = QStringLiteral("<h1>%1</h1>").arg(Escaped(m.m_nazwa));

    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const CardList& l : kCardLists)
        html += QStringLiteral("<tr><td><b>%1:</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(l.label), Escaped(ListEntry(l.code, m)));
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>Walka</h3>");
    html += NumberRow({QStringLiteral("OB"), QStringLiteral("GN"), QStringLiteral("EZ")},
                      {QString::number(m.m_ob), QString::number(m.m_gn), QString::number(m.m_ez)}, 40);
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    // Pointers into `lines`, which lives until the function returns.
    const std::pair<const char*, const std::string*> kLines[] = {
        {"Zbroja", &lines.armour}, {"Tarcza", &lines.shield}, {"Broń 1", &lines.weapons[0]},
        {"Broń 2", &lines.weapons[1]}, {"Broń 3", &lines.weapons[2]},
    };
    for (const auto& [label, text] : kLines)
        html += QStringLiteral("<tr><td><b>%1:</b></td><td>%2</td></tr>").arg(QString::fromUtf8(label), Escaped(*text));
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>Współczynniki</h3>");
    QStringList labels, values;
    for (Attribute a : kAttributeDisplayOrder) {
        if (a == kZW) continue;  // no monster window shows it
        labels << FromCp(Attributes()[a].label);
        values << QString::number(m.Attr(a));
    }
    html += NumberRow(labels, values);

    html += QStringLiteral("<h3>Odporności</h3>");
    labels = {QStringLiteral("Baza psych."), QStringLiteral("Baza fiz.")};
    values = {QString::number(m.m_baza_psych), QString::number(m.m_baza_fiz)};
    // One column per entry of m_odp, numbered from 1, after the two bases.
    for (std::size_t k = 0; k < m.m_odp.size(); ++k) {
        labels << QStringLiteral("Odp %1").arg(k + 1);
        values << QString::number(m.m_odp[k]);
    }
    html += NumberRow(labels, values);

    html += QStringLiteral("<h3>Wygląd</h3><p>%1</p>").arg(Paragraph(m.m_wyglad));
    html += QStringLiteral("<h3>Uwagi i zdolności</h3><p>%1</p>").arg(Paragraph(m.m_uwagi));
    return html;
}

PrintJob MonsterCardJob(const CMonster& monster) {
    PrintJob job;
    job.title = QStringLiteral("Karta potwora – %1").arg(FromCp(monster.m_nazwa));
    // The init capture builds the HTML once, when the job is made, and not on every redraw.
    job.paint = [html = MonsterCardHtml(monster)](QPagedPaintDevice& printer) { PrintHtml(printer, html, PageFooter::Numbers); };
    return job;
}

}  // namespace tolvek
