#pragma once
// CDiceDlg: the dice roller ("Kości"). Rolls series of K100, k10, K12, k20, k5,
// k4 or any typed die, plain or open-ended ("Rzut Premiowany"), piles the results
// up in the results box ("42 | 7 | 93 | ") and reports their average, sum,
// largest and smallest roll. Nothing is kept once the window closes.
//
// A long press (up to the series' bound of kMaxSeriesRolls rolls until "Czyść")
// rolls in steps behind a progress dialog with a cancel button; the rolls made
// before a cancel stay in the series.
//
//   CDiceDlg dlg(parent);
//   dlg.exec();

#include <QDialog>

#include "tools/DiceSeries.h"
#include "ui/common/FormBinder.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace tolvek {

class DiceResultsView;

class CDiceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDiceDlg(QWidget* parent = nullptr);

    const DiceSeries& Series() const { return m_series; }
    const DiceForm& Form() const { return m_form; }
    DiceResultsView* ResultsView() const { return m_resultsView; }

    // The buttons.
    void OnGenerate();
    void OnClear();
    void OnAverage();
    void OnSum();
    void OnLargest();
    void OnSmallest();

private:
    QGridLayout* BuildRollRow();
    QHBoxLayout* BuildStatisticsRow();
    QHBoxLayout* BuildExitRow();
    void BindBoxes();
    void ShowStatistic(const DiceMessage& message);
    void RollPress(const DieSides& die, std::uint64_t count);

    DiceSeries m_series;
    DiceForm m_form;
    FormBinder m_binder{this};
    QComboBox* m_dieCombo = nullptr;
    QLineEdit* m_countBox = nullptr;
    QCheckBox* m_openEndedCheck = nullptr;
    DiceResultsView* m_resultsView = nullptr;
};

}  // namespace tolvek
