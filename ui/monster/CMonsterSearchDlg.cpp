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

#include "ui/common/TextBridge.h"
#include "ui/monster/EnterKey.h"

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

QString ObjectName(std::string_view key) {
    QString name = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    if (name.endsWith(QStringLiteral("_int"))) name.chop(4);
    return name;
}

QString Label(std::string_view cp) {
    QString label = FromCp(cp);
    if (!label.endsWith(QLatin1Char(':'))) label += QLatin1Char(':');
    return label;
}

}  // namespace

CMonsterSearchDlg::CMonsterSearchDlg(std::span<const CMonster> monsters, QWidget* parent)
    : QDialog(parent), m_monsters(monsters) {
    setObjectName(QStringLiteral("CMonsterSearchDlg"));
    setWindowTitle(QString::fromUtf8(kSearchCaption));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("szukanaNazwa"));
    m_name->setMaxLength(static_cast<int>(kMonsterNameField));
    m_name->setPlaceholderText(QString::fromUtf8("część nazwy, np. „zmij”"));
    auto* nameLabel = new QLabel(QStringLiteral("&Nazwa zawiera:"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    connect(m_name, &QLineEdit::textChanged, this, &CMonsterSearchDlg::Search);

    int cell = 0;
    for (const SearchList& s : kSearchLists) {
        const MonsterListInfo& list = kMonsterLists[s.list];
        auto* box = new QComboBox(this);
        box->setObjectName(ObjectName(list.key));
        box->addItem(QString::fromLatin1(kAnyEntry));
        for (std::string_view entry : list.entries) box->addItem(FromCp(entry));
        auto* label = new QLabel(Label(list.label), this);
        label->setBuddy(box);
        const int row = 1 + cell / 2;
        const int column = 2 * (cell % 2);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        m_lists[s.list] = box;
        connect(box, &QComboBox::currentIndexChanged, this, &CMonsterSearchDlg::Search);
        ++cell;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("wyniki"));
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setAllColumnsShowFocus(true);
    QStringList titles{QStringLiteral("Nazwa")};
    for (const SearchList& s : kSearchLists) titles << QString::fromUtf8(s.title);
    m_results->setHeaderLabels(titles);
    m_results->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results->header()->setStretchLastSection(true);
    m_results->setMinimumSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 150,
                              fontMetrics().lineSpacing() * 14);
    layout->addWidget(m_results, 1);
    connect(m_results, &QTreeWidget::itemActivated, this, &CMonsterSearchDlg::ShowSelected);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("liczbaWynikow"));

    m_show = new QPushButton(QString::fromUtf8("&Pokaż"), this);
    m_show->setObjectName(QStringLiteral("pokaz"));
    auto* close = new QPushButton(QStringLiteral("&Zamknij"), this);
    close->setObjectName(QStringLiteral("zamknij"));
    // No default button: Enter presses the focused one, or shows the result chosen in the list.
    m_show->setAutoDefault(false);
    close->setAutoDefault(false);
    connect(m_show, &QPushButton::clicked, this, &CMonsterSearchDlg::ShowSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(m_show);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    Search();
    m_name->setFocus();
}

MonsterQuery CMonsterSearchDlg::Query() const {
    MonsterQuery query;
    query.namePart = ToCp(m_name->text());
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i]->currentIndex() > 0) query.codes[i] = m_lists[i]->currentIndex() - 1;
    return query;
}

void CMonsterSearchDlg::Search() {
    m_results->clear();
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
    m_results->addTopLevelItems(items);
    if (!items.isEmpty()) m_results->setCurrentItem(items.front());
    m_count->setText(QStringLiteral("Znaleziono: %1 z %2").arg(found.size()).arg(m_monsters.size()));
    m_show->setEnabled(!items.isEmpty());
}

void CMonsterSearchDlg::ShowSelected() {
    QTreeWidgetItem* item = m_results->currentItem();
    if (!item) return;
    m_chosen = static_cast<std::size_t>(item->data(0, Qt::UserRole).toULongLong());
    accept();
}

void CMonsterSearchDlg::keyPressEvent(QKeyEvent* event) {
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace tolvek
