#include "ui/monster/CMonsterSearchDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/common/EnterKey.h"
#include "ui/monster/MonsterAttributeFields.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

inline constexpr const char* kSearchCaption = "Szukaj potworów";
// The first entry of every list: the search does not ask about it.
inline constexpr const char* kAnyEntry = "(wszystkie)";

// The lists as the search shows them: row by row in two columns, and as
// columns of the results after the name.
struct SearchList {
    std::size_t list;   // position in kMonsterLists
    const char* title;  // the results' column title
};
constexpr SearchList kSearchLists[] = {
    {2, "Miejsce"}, {1, "Czas"}, {3, "Poziom trudności"}, {5, "Wielkość"}, {4, "Kategoria"}, {0, "Charakter"},
};

// A list's label, ending in a colon.
QString LabelText(std::string_view cp) {
    QString label = FromCp(cp);
    if (!label.endsWith(QLatin1Char(':'))) label += QLatin1Char(':');
    return label;
}

}  // namespace

CMonsterSearchDlg::CMonsterSearchDlg(std::span<const CMonster> monsters, QWidget* parent)
    : QDialog(parent), m_monsters(monsters) {
    setObjectName(QStringLiteral("CMonsterSearchDlg"));
    setWindowTitle(QString::fromUtf8(kSearchCaption));
    SetHelpSection(this, "szukaj");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildCriteria());
    layout->addWidget(BuildResults(), 1);
    layout->addLayout(BuildButtonRow());

    Search();
    m_nameBox->setFocus();
}

// The name part over the six lists, two to a row; every change searches again.
QGridLayout* CMonsterSearchDlg::BuildCriteria() {
    auto* grid = new QGridLayout;
    m_nameBox = MakeTextBox(this, QStringLiteral("szukanaNazwa"), kMonsterNameField);
    m_nameBox->setPlaceholderText(QString::fromUtf8("część nazwy, np. „zmij”"));
    grid->addWidget(MakeLabel(this, "&Nazwa zawiera:", m_nameBox), 0, 0);
    grid->addWidget(m_nameBox, 0, 1, 1, 3);
    connect(m_nameBox, &QLineEdit::textChanged, this, &CMonsterSearchDlg::Search);

    int cell = 0;
    for (const SearchList& s : kSearchLists) {
        const MonsterListInfo& list = kMonsterLists[s.list];
        QComboBox* box = MakeComboBox(this, MonsterListName(list).toLatin1().constData());
        box->addItem(QString::fromLatin1(kAnyEntry));
        for (std::string_view entry : list.entries) box->addItem(FromCp(entry));
        auto* label = new QLabel(LabelText(list.label), this);
        label->setBuddy(box);
        const int row = 1 + cell / 2;
        const int column = 2 * (cell % 2);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        m_listCombos[s.list] = box;
        connect(box, &QComboBox::currentIndexChanged, this, &CMonsterSearchDlg::Search);
        ++cell;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

// The monsters found: the name, then the six lists' entries.
QTreeWidget* CMonsterSearchDlg::BuildResults() {
    m_resultsTree = Named(new QTreeWidget(this), "wyniki");
    m_resultsTree->setRootIsDecorated(false);
    m_resultsTree->setUniformRowHeights(true);
    m_resultsTree->setAllColumnsShowFocus(true);
    QStringList titles{QStringLiteral("Nazwa")};
    for (const SearchList& s : kSearchLists) titles << QString::fromUtf8(s.title);
    m_resultsTree->setHeaderLabels(titles);
    m_resultsTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_resultsTree->header()->setStretchLastSection(true);
    m_resultsTree->setMinimumSize(WidthOfChars(this, 100), fontMetrics().lineSpacing() * 14);
    connect(m_resultsTree, &QTreeWidget::itemActivated, this, &CMonsterSearchDlg::ShowSelected);
    return m_resultsTree;
}

// The number found, "Pokaż" and "Zamknij". No default button: Enter presses
// the focused one, or shows the result chosen in the list.
QHBoxLayout* CMonsterSearchDlg::BuildButtonRow() {
    m_countLabel = Named(new QLabel(this), "liczbaWynikow");
    m_showButton = MakeButton(this, "&Pokaż", "pokaz", false);
    QPushButton* close = MakeButton(this, "&Zamknij", "zamknij", false);
    connect(m_showButton, &QPushButton::clicked, this, &CMonsterSearchDlg::ShowSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_countLabel, 1);
    row->addWidget(m_showButton);
    row->addWidget(close);
    return row;
}

MonsterQuery CMonsterSearchDlg::Query() const {
    MonsterQuery query;
    query.namePart = ToCp(m_nameBox->text());
    for (std::size_t i = 0; i < m_listCombos.size(); ++i)
        if (m_listCombos[i]->currentIndex() > 0) query.codes[i] = m_listCombos[i]->currentIndex() - 1;
    return query;
}

void CMonsterSearchDlg::Search() {
    m_resultsTree->clear();
    const std::vector<std::size_t> found = SearchMonsters(m_monsters, Query());
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(found.size()));
    for (std::size_t index : found) {
        const CMonster& m = m_monsters[index];
        QStringList columns{FromCp(m.m_nazwa)};
        for (const SearchList& s : kSearchLists)
            columns << FromCp(MonsterListEntry(kMonsterLists[s.list], m.*(kMonsterLists[s.list].code)));
        auto* item = new QTreeWidgetItem(columns);
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(index));
        items << item;
    }
    m_resultsTree->addTopLevelItems(items);
    if (!items.isEmpty()) m_resultsTree->setCurrentItem(items.front());
    m_countLabel->setText(QStringLiteral("Znaleziono: %1 z %2").arg(found.size()).arg(m_monsters.size()));
    m_showButton->setEnabled(!items.isEmpty());
}

void CMonsterSearchDlg::ShowSelected() {
    QTreeWidgetItem* item = m_resultsTree->currentItem();
    if (!item) return;
    m_chosen = static_cast<std::size_t>(item->data(0, Qt::UserRole).toULongLong());
    accept();
}

void CMonsterSearchDlg::keyPressEvent(QKeyEvent* event) {
    // Enter in "Nazwa zawiera" shows the first match; elsewhere it presses a
    // focused button or shows the result chosen in the list (itemActivated).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == m_nameBox) {
        event->accept();
        if (QTreeWidgetItem* first = m_resultsTree->topLevelItem(0)) {
            m_resultsTree->setCurrentItem(first);
            ShowSelected();
        }
        return;
    }
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace tolvek
