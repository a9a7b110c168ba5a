#pragma once
// CNpcBatchDlg: "Generuj NPC", the choices of a batch of non-player
// characters: how many, race, sex, professions and alignment (each a choice or
// "losowo"), the starting levels and whether abilities and handicaps are rolled.
//
//   CNpcBatchDlg dlg(this);
//   if (dlg.exec() == QDialog::Accepted) GenerateNpcBatch(dlg.Request(), opcje, folder, ...);
//
// objectNames: "ile", "rasa", "plec", "profesja1", "profesja2", "charakter",
// "poziom1", "poziom2", "losuj"; buttons "ok", "anuluj".

#include <cstdint>

#include <QDialog>

#include "character/NpcBatch.h"
#include "ui/common/FormBinder.h"

class QFormLayout;
class QHBoxLayout;

namespace tolvek {

class CNpcBatchDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNpcBatchDlg(QWidget* parent = nullptr);

    // The choices as the boxes held them at OK.
    NpcBatchRequest Request() const;

public slots:
    // Takes the boxes; refuses a count outside 1..1000 or too many levels.
    void accept() override;

private:
    QFormLayout* BuildForm();
    QHBoxLayout* BuildLevels();

    std::int32_t m_count = 10;
    int m_race = 0;  // list positions: 0 is "losowo"
    int m_sex = 0;
    int m_profession1 = 0;
    int m_profession2 = 0;
    int m_alignment = 0;
    std::uint32_t m_levels1 = 0;
    std::uint32_t m_levels2 = 0;
    bool m_drawTraits = false;
    FormBinder m_binder{this};
};

}  // namespace tolvek
