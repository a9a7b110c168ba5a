#pragma once
// AttributePanel: the eleven attribute boxes, the two resistance bases and the
// ten resistances of a being, with their labels, bound to a record in one call.
//
//   AttributePanel::Options options;
//   options.arrangement = AttributePanel::Arrangement::OneRow;   // or TwoRows, Column
//   options.withZw = false;                                      // monsters have no ZW
//   auto* panel = new AttributePanel(options, this);
//   panel->bind(m_binder, AttributeFieldsOf(m_player));          // or fill AttributeFields by hand
//   fields.attributes[kSF] = &value;                             // by Attribute
//
// Box objectNames: "zyw", "sf", "zr", "sz", "int", "md", "um", "pr", "ch", "wi",
// "zw", "psychicBase", "physicalBase", "odp1" … "odp10"; each label is the box's name
// followed by "Label" ("zywLabel", "bazaPsychLabel", "odp1Label").
// Number boxes are centred. bind() binds in the display order: the attributes
// (Żyw, SF, ZR, SZ, INT, MD, UM, PR, CH, WI, ZW), then the psychic and the
// physical base, then Odp 1 … Odp 10; a null field pointer leaves its box unbound.

#include <array>
#include <cstdint>

#include <QWidget>

#include "core/Vocabulary.h"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace tolvek {

class FormBinder;

struct AttributeFields {
    std::array<std::int32_t*, kAttributeCount> attributes{};  // by Attribute (kZYW … kZW)
    std::int32_t* psychicBase = nullptr;
    std::int32_t* physicalBase = nullptr;
    std::array<std::int32_t*, kResistanceCount> odp{};  // odp[0] is Odp 1
};

// The fields of a record with attributes and resistances, a character or a monster:
// Attr(), m_baza_psych, m_baza_fiz and m_odp.
template <class Record>
AttributeFields AttributeFieldsOf(Record& record) {
    AttributeFields f;
    for (int a = 0; a < kAttributeCount; ++a) f.attributes[static_cast<std::size_t>(a)] = &record.Attr(a);
    f.psychicBase = &record.m_baza_psych;
    f.physicalBase = &record.m_baza_fiz;
    for (std::size_t k = 0; k < f.odp.size(); ++k) f.odp[k] = &record.m_odp[k];
    return f;
}

class AttributePanel : public QWidget {
    Q_OBJECT
public:
    enum class Arrangement {
        TwoRows,  // "Żyw" … "MD" over "UM" … "ZW", labels above the boxes; each
                  // resistance base beside its five resistances
        OneRow,   // all eleven in one row, labels above the boxes; the two bases
                  // in one band over all ten resistances in one row
        Column,   // one column, labels left of the boxes
    };
    struct Options {
        Arrangement arrangement = Arrangement::TwoRows;
        bool withZw = true;           // false: no ZW box at all
        bool withAttributes = true;   // false: only the resistance part
        bool withResistances = true;  // false: only the attribute part
        bool readOnly = false;
    };

    explicit AttributePanel(QWidget* parent = nullptr);
    explicit AttributePanel(const Options& options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }

    // The box (and label) of an attribute (kZYW … kZW), nullptr when the panel has none.
    QLineEdit* attributeBox(Attribute attribute) const;
    QLabel* attributeLabel(Attribute attribute) const;
    QLineEdit* psychicBaseBox() const { return m_psychicBaseBox; }
    QLineEdit* physicalBaseBox() const { return m_physicalBaseBox; }
    // Resistance k = 1 … 10, nullptr when the panel has none.
    QLineEdit* resistanceBox(int k) const;

    void setReadOnly(bool readOnly);

    void bind(FormBinder& binder, const AttributeFields& fields) const;

private:
    QLineEdit* MakeBox(const QString& name);
    QLabel* MakeLabelFor(const QString& text, const QString& boxName);
    QWidget* BuildAttributes();
    QWidget* BuildResistances();
    void AddResistanceBase(QGridLayout* grid, int group);
    void AddResistance(QGridLayout* grid, int k);

    Options m_options;
    std::array<QLineEdit*, kAttributeCount> m_attributes{};
    std::array<QLabel*, kAttributeCount> m_attributeLabels{};
    QLineEdit* m_psychicBaseBox = nullptr;
    QLineEdit* m_physicalBaseBox = nullptr;
    std::array<QLineEdit*, 10> m_odp{};
};

}  // namespace tolvek
