/*
 * Binds the boxes of an armour or a shield to the record's fields by their position in the span.
 * The fixed span extent means a caller must pass exactly kArmourBoxes or kShieldBoxes boxes. It
 * also sizes a name box from the list of armour types.
 */
#include "ui/equipment/EquipmentBoxes.h"

#include <algorithm>

#include <QWidget>

#include "equipment/ArmourTypes.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"

namespace tolvek {

void BindArmourBoxes(FormBinder& binder, std::span<QLineEdit* const, kArmourBoxes> boxes, CZbroja& zbroja) {
    binder.bindText(boxes[0], zbroja.m_nazwa);
    // Only the two limits are decimals; OB+ and the absorptions are bound as whole numbers.
    binder.bindFloat(boxes[1], zbroja.m_ogr_sz);
    binder.bindFloat(boxes[2], zbroja.m_ogr_zr);
    binder.bindInt(boxes[3], zbroja.m_obplus);
    binder.bindInt(boxes[4], zbroja.m_wyp_kl);
    binder.bindInt(boxes[5], zbroja.m_wyp_tn);
    binder.bindInt(boxes[6], zbroja.m_wyp_obuch);
}

void BindShieldBoxes(FormBinder& binder, std::span<QLineEdit* const, kShieldBoxes> boxes, CTarcza& tarcza) {
    binder.bindText(boxes[0], tarcza.m_nazwa);
    binder.bindFloat(boxes[1], tarcza.m_ogr_sz);
    binder.bindFloat(boxes[2], tarcza.m_ogr_zr);
    binder.bindInt(boxes[3], tarcza.m_obplus);
}

int ArmourNameWidth(const QWidget* widget) {
    int widest = 0;
    for (const ArmourType& t : ArmourTypes())
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(FromCp(t.name)));
    // The widest armour type name in widget's font, plus 24; an empty type list gives just 24.
    return widest + 24;  // the box's frame and margins
}

}  // namespace tolvek
