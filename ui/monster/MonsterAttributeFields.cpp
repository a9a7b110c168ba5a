/*
 * Building blocks shared by the monster windows: the OB/GN/EZ table, the object name of each list,
 * the attribute fields without ZW, and the two text areas bound to a monster through a FormBinder.
 */
#include "ui/monster/MonsterAttributeFields.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QString>

#include "tools/Monster.h"
#include "ui/common/FormBinder.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

// The manager lays these boxes out left to right in this order, and each entry binds to its member
// through the pointer.
const std::array<MonsterNumber, 3> kMonsterNumbers = {{
    {"OB", "ob", &CMonster::m_ob},
    {"GN", "gn", &CMonster::m_gn},
    {"EZ", "ez", &CMonster::m_ez},
}};

// Turns a list key into an object name: a key ending in "_int" loses those four characters, so
// "x_int" gives "x"; any other key is kept unchanged.
QString MonsterListName(const MonsterListInfo& list) {
    QString name = QString::fromLatin1(list.key.data(), static_cast<qsizetype>(list.key.size()));
    if (name.endsWith(QStringLiteral("_int"))) name.chop(4);
    return name;
}

AttributeFields MonsterAttributeFields(CMonster& m) {
    AttributeFields f = AttributeFieldsOf(m);
    f.attributes[kZW] = nullptr;  // no monster window shows ZW
    return f;
}

std::array<MonsterTextArea, 2> MakeMonsterTextAreas(QWidget* parent, FormBinder& binder, CMonster& monster,
                                                   const std::array<const char*, 2>& labels) {
    struct TextField {
        const char* name;
        std::string CMonster::*field;
    };
    // Position i here goes with labels[i], so the first label names the appearance text and the
    // second names the notes.
    constexpr TextField kFields[] = {{"wyglad", &CMonster::m_wyglad}, {"uwagi", &CMonster::m_uwagi}};
    std::array<MonsterTextArea, 2> areas{};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        QPlainTextEdit* box = Named(new QPlainTextEdit(parent), kFields[i].name);
        QLabel* label = MakeLabel(parent, labels[i], box);
        // The box is bound to the member of the monster passed in (m_shown in the manager), so
        // binder.show() fills it from that member.
        binder.bindText(box, monster.*(kFields[i].field));
        areas[i] = {label, box};
    }
    return areas;
}

}  // namespace tolvek
