#pragma once
// COpcjePage: one page of the options sheet. A page keeps its own copies of the
// record fields it edits (its members) and exchanges them with its boxes:
//
//   page.CopyFrom(opcje);   // record -> members
//   page.ShowData();        // members -> boxes
//   if (page.TakeData())    // boxes -> members; false (reported, focused) on a bad box
//       page.CopyInto(opcje);   // members -> record
//
// Nothing reaches the record before CopyInto.
//
// A page whose members are plain copies of record fields lists the pairs once
// and runs the list in either direction:
//
//   template <typename Page, typename Record, typename Copy>
//   void COpcje_PpN::Fields(Page& page, Record& o, Copy copy) { copy(page.m_imie, o.m_imie); ... }
//   void COpcje_PpN::CopyFrom(const COpcje& o) { Fields(*this, o, kIntoPage); }
//   void COpcje_PpN::CopyInto(COpcje& o) const { Fields(*this, o, kIntoRecord); }

#include <QString>
#include <QWidget>

#include "ui/common/FormBinder.h"

namespace tolvek {

class COpcje;

// The two directions of a (page member, record field) pair.
inline constexpr auto kIntoPage = [](auto& member, const auto& field) { member = field; };
inline constexpr auto kIntoRecord = [](const auto& member, auto& field) { field = member; };

class COpcjePage : public QWidget {
    Q_OBJECT
public:
    // caption: the page's tab text, exactly as shown (trailing blanks kept).
    COpcjePage(const QString& caption, QWidget* parent);

    const QString& Caption() const { return m_caption; }

    virtual void CopyFrom(const COpcje& opcje) = 0;
    virtual void CopyInto(COpcje& opcje) const = 0;

    virtual void ShowData();
    virtual bool TakeData();

protected:
    FormBinder m_binder;

private:
    QString m_caption;
};

}  // namespace tolvek
