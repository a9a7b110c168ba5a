#include "print/CharacterSheetPage.h"

#include <algorithm>
#include <string_view>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPen>
#include <QPagedPaintDevice>
#include <QTextDocument>

#include "character/Origin.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "print/PrintDocument.h"
#include "print/QtText.h"

namespace tolvek {

namespace {

// The look of the sheet: framed boxes with a shaded caption row, labels small,
// the character's values bold.
constexpr const char* kStyle =
    "table.box { border-collapse: collapse; border-color: #000000; }"
    "th { background-color: #e4e4e4; font-size: 7.5pt; font-weight: normal; }"
    "th.section { font-size: 8.5pt; font-weight: bold; text-align: left; }"
    "td.label { font-size: 8pt; }"
    "td.value { font-weight: bold; }"
    "td.number { font-weight: bold; text-align: center; }"
    "td.list { font-weight: bold; }"
    "p.game { font-size: 9pt; text-align: center; }"
    "p.title { font-size: 17pt; font-weight: bold; text-align: center; }";

// The headings of the attribute columns, by Attribute; the columns follow the
// windows' order.
constexpr std::array<const char*, kAttributeCount> kAttributeHeadings = {"ŻYW", "SF", "ZR", "SZ", "INT", "MD",
                                                                         "UM",  "CH", "PR", "WI", "ZW"};

// The number columns of a weapon row, in the order of the weapon window; the
// three effect columns share the heading "Skuteczność".
struct WeaponColumn {
    const char* label;
    int CBron::*field;
    bool effect;
};
constexpr WeaponColumn kWeaponColumns[] = {
    {"BGŁ", &CBron::m_bgl, false},    {"TR", &CBron::m_tr, false},         {"Op", &CBron::m_op, false},
    {"TN", &CBron::m_skut_tn, true},  {"KŁ", &CBron::m_skut_kl, true},     {"OB", &CBron::m_skut_ob, true},
    {"OB+", &CBron::m_obplus, false}, {"AT", &CBron::m_at, false},
};

// Room under the printed box left for ruled note lines: one line every 8 mm.
constexpr qreal kNoteLineSpacingMm = 8.0;
constexpr qreal kMmPerInch = 25.4;

QString Utf(const char* utf8) { return QString::fromUtf8(utf8); }
// A text longer than a box can show is cut, its end marked with an ellipsis:
// the time to lay out one long word grows with the square of its length.
constexpr std::size_t kLongestShownText = 200;
QString Text(std::string_view cp1250) {
    if (cp1250.size() <= kLongestShownText) return FromCp(cp1250).toHtmlEscaped();
    return (FromCp(cp1250.substr(0, kLongestShownText - 1)) + QChar(0x2026)).toHtmlEscaped();
}
QString Number(long long value) { return QString::number(value); }

QString Cell(const QString& cls, const QString& content, int span = 1) {
    QString html = QStringLiteral("<td class=\"%1\"").arg(cls);
    if (span > 1) html += QStringLiteral(" colspan=\"%1\"").arg(span);
    return html + QLatin1Char('>') + content + QStringLiteral("</td>");
}
QString Label(const char* utf8, int span = 1) { return Cell(QStringLiteral("label"), Utf(utf8), span); }
QString Value(const QString& html, int span = 1) { return Cell(QStringLiteral("value"), html, span); }
QString NumberCell(const QString& text) { return Cell(QStringLiteral("number"), text); }
// A heading cell; `width` (per cent of the table, 0: as the text needs) sets its column.
QString Head(const QString& text, int span = 1, int rows = 1, double width = 0) {
    QString html = QStringLiteral("<th");
    if (span > 1) html += QStringLiteral(" colspan=\"%1\"").arg(span);
    if (rows > 1) html += QStringLiteral(" rowspan=\"%1\"").arg(rows);
    if (width > 0) html += QStringLiteral(" width=\"%1%\"").arg(width);
    return html + QLatin1Char('>') + text + QStringLiteral("</th>");
}
QString SectionRow(const char* utf8, int span) {
    return QStringLiteral("<tr><th class=\"section\" colspan=\"%1\">%2</th></tr>").arg(span).arg(Utf(utf8));
}

QString BoxTable(const QString& rows) {
    return QStringLiteral("<table class=\"box\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">") +
           rows + QStringLiteral("</table>");
}

// Space between two boxes.
QString Gap() { return QStringLiteral("<p style=\"font-size: 4pt;\">&nbsp;</p>"); }

// The professions with their levels: one row per profession when the line is
// made of the two names, else the line as it stands with both levels.
QString ProfessionRows(const CPlayer& p) {
    const bool two = p.m_profesja2_int != kNoSecondProfession;
    QString rows;
    if (!two) {
        rows += QStringLiteral("<tr>") + Label("Profesja") + Value(Text(p.m_profesja)) + Label("Poziom") +
                Value(Number(p.m_poziom1)) + QStringLiteral("</tr>");
        return rows;
    }
    const std::string_view first = ProfessionName(p.m_profesja1_int);
    const std::string_view second = ProfessionName(p.m_profesja2_int);
    const std::string joined = std::string(first) + " - " + std::string(second);
    if (!first.empty() && !second.empty() && p.m_profesja == joined) {
        rows += QStringLiteral("<tr>") + Label("Profesja") + Value(Text(first)) + Label("Poziom") +
                Value(Number(p.m_poziom1)) + QStringLiteral("</tr>");
        rows += QStringLiteral("<tr>") + Label("Druga profesja") + Value(Text(second)) + Label("Poziom") +
                Value(Number(p.m_poziom2)) + QStringLiteral("</tr>");
    } else {
        rows += QStringLiteral("<tr>") + Label("Profesje") + Value(Text(p.m_profesja)) + Label("Poziomy") +
                Value(Number(p.m_poziom1) + QStringLiteral(" / ") + Number(p.m_poziom2)) + QStringLiteral("</tr>");
    }
    return rows;
}

// The sex, where the record tells it. The .pkc file keeps no sex (the
// creation's choice is not saved), but the title that the creation put
// before the name is the woman's or the man's in the one social class whose
// titles differ ("Księżna", "Książę"). Elsewhere the box is left blank, to be
// filled in by hand.
QString SexText(const CPlayer& p) {
    const std::string_view man = TitleOf(p.m_ksp_int, kMale);
    const std::string_view woman = TitleOf(p.m_ksp_int, kFemale);
    if (man == woman) return {};
    const auto titled = [&p](std::string_view title) {
        return p.m_imie.size() > title.size() && p.m_imie.compare(0, title.size(), title) == 0 &&
               p.m_imie[title.size()] == ' ';
    };
    if (titled(woman)) return Text(kSexLabels[1]);
    if (titled(man)) return Text(kSexLabels[0]);
    return {};
}

QString IdentityBox(const CPlayer& p) {
    QString rows = SectionRow("Postać", 4);
    rows += QStringLiteral("<tr>") + Label("Imię") + Value(Text(p.m_imie), 3) + QStringLiteral("</tr>");
    rows += QStringLiteral("<tr>") + Label("Rasa") + Value(Text(p.m_rasa)) + Label("Płeć") + Value(SexText(p)) +
            QStringLiteral("</tr>");
    rows += ProfessionRows(p);
    rows += QStringLiteral("<tr>") + Label("Charakter") + Value(Text(p.m_charakter), 3) + QStringLiteral("</tr>");
    rows += QStringLiteral("<tr>") + Label("Klasa społeczna") + Value(Text(p.m_ksp), 3) + QStringLiteral("</tr>");
    rows += QStringLiteral("<tr>") + Label("Miejsce urodzenia") + Value(Text(p.m_miejsce_ur), 3) +
            QStringLiteral("</tr>");
    return BoxTable(rows);
}

QString AuxiliaryBox(const CPlayer& p) {
    struct Entry {
        const char* label;
        QString value;
    };
    const Entry entries[] = {
        {"OB", Number(p.m_ob)},           {"EŻ", Number(p.m_ez)},       {"GN", Number(p.m_gn)},
        {"Dochód", Number(p.m_dochod)},   {"Wzrost", Number(p.m_wzrost)}, {"Waga", Number(p.m_waga)},
        {"Wiek", Number(p.m_wiek)},
    };
    QString rows = SectionRow("Współczynniki pomocnicze", 2);
    for (const Entry& e : entries)
        rows += QStringLiteral("<tr>") + Label(e.label) + NumberCell(e.value) + QStringLiteral("</tr>");
    return BoxTable(rows);
}

QString AttributeBox(const CPlayer& p) {
    const int columns = static_cast<int>(kAttributeDisplayOrder.size());
    QString head, values;
    for (Attribute a : kAttributeDisplayOrder) {
        head += Head(Utf(kAttributeHeadings[a]));
        values += NumberCell(Number(p.Attr(a)));
    }
    return BoxTable(SectionRow("Współczynniki podstawowe", columns) + QStringLiteral("<tr>") + head +
                    QStringLiteral("</tr><tr>") + values + QStringLiteral("</tr>"));
}

QString ResistanceBox(const CPlayer& p) {
    struct Group {
        const char* name;
        std::int32_t base;
        int first;  // index of its first resistance
    };
    const Group groups[] = {{"Psychiczne", p.m_baza_psych, 0}, {"Fizyczne", p.m_baza_fiz, 5}};
    QString rows = SectionRow("Odporności", 7);
    for (const Group& g : groups) {
        rows += QStringLiteral("<tr>") + Head(QString(), 1, 1, 16) + Head(Utf("Bazowa"), 1, 1, 14);
        for (int k = g.first; k < g.first + 5; ++k) rows += Head(QStringLiteral("Odp %1").arg(k + 1), 1, 1, 14);
        rows += QStringLiteral("</tr><tr>") + Label(g.name) + NumberCell(Number(g.base));
        for (int k = g.first; k < g.first + 5; ++k) rows += NumberCell(Number(p.m_odp[static_cast<std::size_t>(k)]));
        rows += QStringLiteral("</tr>");
    }
    return BoxTable(rows);
}

// Names up to the first one that ends the list (as the sheet window's lists show them).
template <std::size_t N>
QString ListCell(const std::array<std::string, N>& names, std::string_view end) {
    QStringList lines;
    for (const std::string& name : names) {
        if (name == end) break;
        lines << Text(name);
    }
    return Cell(QStringLiteral("list"), lines.join(QStringLiteral("<br/>")));
}

QString TraitsBox(const CPlayer& p) {
    const std::string_view none = "[brak]"_cp;
    QString rows = QStringLiteral("<tr>") + Head(Utf("Ułomności")) + Head(Utf("Zdolności")) + Head(Utf("Zawody")) +
                   QStringLiteral("</tr><tr>");
    rows += ListCell(p.m_ulomnosci, none) + ListCell(p.m_zdolnosci, none) + ListCell(p.m_zawody, {});
    rows += QStringLiteral("</tr>");
    return BoxTable(rows);
}

QString WeaponBox(const CPlayer& p) {
    const int columns = 2 + static_cast<int>(std::size(kWeaponColumns));
    QString rows = SectionRow("Broń", columns);
    // Two heading rows: the effect columns under "Skuteczność", the others over both.
    QString effects;
    rows += QStringLiteral("<tr>") + Head(Utf("Nr"), 1, 2, 4) + Head(Utf("Nazwa"), 1, 2, 36);
    for (const WeaponColumn& c : kWeaponColumns) {
        if (!c.effect) {
            rows += Head(Utf(c.label), 1, 2, 7.5);
            continue;
        }
        if (effects.isEmpty()) rows += Head(Utf("Skuteczność"), 3);
        effects += Head(Utf(c.label), 1, 1, 7.5);
    }
    rows += QStringLiteral("</tr><tr>") + effects + QStringLiteral("</tr>");
    for (int r = 0; r < kWeaponRows; ++r) {
        const CBron& b = p.m_bronie[static_cast<std::size_t>(r)];
        const bool used = !b.m_nazwa.empty();  // a row without a name is not in use: left blank
        rows += QStringLiteral("<tr>") + Cell(QStringLiteral("label"), Number(r + 1)) +
                Value(used ? Text(b.m_nazwa) : QStringLiteral("&nbsp;"));
        for (const WeaponColumn& c : kWeaponColumns) rows += NumberCell(used ? Number(b.*c.field) : QString());
        rows += QStringLiteral("</tr>");
    }
    return BoxTable(rows);
}

QString ArmourBox(const CPlayer& p) {
    QString rows = SectionRow("Zbroja i tarcza", 8);
    rows += QStringLiteral("<tr>") + Head(QString(), 1, 1, 8) + Head(Utf("Nazwa"), 1, 1, 32);
    for (const char* label : {"Ogr. SZ", "Ogr. ZR", "OB+", "Wyp. KL", "Wyp. TN", "Wyp. OBUCH"})
        rows += Head(Utf(label), 1, 1, 10);
    rows += QStringLiteral("</tr>");
    const CZbroja& z = p.m_zbroja;
    rows += QStringLiteral("<tr>") + Label("Zbroja") + Value(Text(z.m_nazwa)) + NumberCell(FormatFraction(z.m_ogr_sz)) +
            NumberCell(FormatFraction(z.m_ogr_zr)) + NumberCell(Number(z.m_obplus)) + NumberCell(Number(z.m_wyp_kl)) +
            NumberCell(Number(z.m_wyp_tn)) + NumberCell(Number(z.m_wyp_obuch)) + QStringLiteral("</tr>");
    const CTarcza& t = p.m_tarcza;
    rows += QStringLiteral("<tr>") + Label("Tarcza") + Value(Text(t.m_nazwa)) + NumberCell(FormatFraction(t.m_ogr_sz)) +
            NumberCell(FormatFraction(t.m_ogr_zr)) + NumberCell(Number(t.m_obplus)) + NumberCell(QString()) +
            NumberCell(QString()) + NumberCell(QString()) + QStringLiteral("</tr>");
    return BoxTable(rows);
}

QString NotesHeading() { return BoxTable(SectionRow("Notatki", 1)); }

}  // namespace

QString CharacterSheetHtml(const CPlayer& player, CardSections sections) {
    QString html = QStringLiteral("<html><head><style>") + Utf(kStyle) + QStringLiteral("</style></head><body>");
    html += QStringLiteral("<p class=\"game\">") + Utf("KRYSZTAŁY CZASU") + QStringLiteral("</p>");
    html += QStringLiteral("<p class=\"title\">") + Utf("Karta postaci") + QStringLiteral("</p>");
    // Identity on the left, the auxiliary values on the right.
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"68%\">") +
            IdentityBox(player) + QStringLiteral("</td><td width=\"2%\"></td><td width=\"30%\">") +
            AuxiliaryBox(player) + QStringLiteral("</td></tr></table>");
    html += Gap() + AttributeBox(player);
    html += Gap() + ResistanceBox(player);
    html += Gap() + TraitsBox(player);
    if (sections.weapons) html += Gap() + WeaponBox(player);
    if (sections.equipment) html += Gap() + ArmourBox(player);
    html += Gap() + NotesHeading();
    html += QStringLiteral("</body></html>");
    return html;
}

void PaintCharacterSheet(QPagedPaintDevice& printer, const CPlayer& player, CardSections sections) {
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.logicalDpiY()).size();

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(PrintFont());
    document.setDocumentMargin(0);
    document.setHtml(CharacterSheetHtml(player, sections));
    document.setTextWidth(page.width());

    // Content taller than the page is drawn smaller, laid out wider by the same
    // factor so that it still spans the page.
    qreal scale = 1.0;
    for (int round = 0; round < 4 && document.size().height() * scale > page.height(); ++round) {
        scale *= page.height() / (document.size().height() * scale);
        document.setTextWidth(page.width() / scale);
    }
    scale = std::min(scale, page.height() / document.size().height());

    painter.save();
    painter.scale(scale, scale);
    document.drawContents(&painter);
    painter.restore();

    // Ruled lines for notes in the room left under the notes heading, framed.
    const qreal top = document.size().height() * scale;
    const qreal spacing = kNoteLineSpacingMm / kMmPerInch * printer.logicalDpiY();
    const int lines = static_cast<int>((page.height() - top) / spacing);
    if (lines < 1) return;
    QPen pen(Qt::black);
    pen.setWidthF(printer.logicalDpiY() / 150.0);
    painter.setPen(pen);
    const qreal bottom = top + lines * spacing;
    const qreal inset = pen.widthF() / 2;  // the frame's line inside the page, as the boxes' are
    painter.drawRect(QRectF(inset, top, page.width() - 2 * inset, bottom - top - inset));
    QPen rule(Qt::black);
    rule.setWidthF(printer.logicalDpiY() / 300.0);
    rule.setStyle(Qt::DotLine);
    painter.setPen(rule);
    for (int i = 1; i < lines; ++i) painter.drawLine(QPointF(0, top + i * spacing), QPointF(page.width(), top + i * spacing));
}

PrintJob CharacterSheetJob(const CPlayer& player, CardSections sections) {
    PrintJob job;
    const QString name = FromCp(player.m_imie).trimmed();
    job.title = name.isEmpty() ? Utf("Karta postaci") : Utf("Karta postaci – ") + name;
    job.orientation = QPageLayout::Portrait;
    job.paint = [player, sections](QPagedPaintDevice& printer) { PaintCharacterSheet(printer, player, sections); };
    return job;
}

}  // namespace tolvek
