/*
 * Binds each stored CPlayer field to its JSON key once, in VisitPlayer, and runs that one binding
 * with either a ToJson visitor to write or a FromJson visitor to read, so both directions use the
 * same keys and types. PlayerToJson adds the derived values under "pochodne" after the visitor has
 * run. PlayerFromJson reads into a copy through ReadRecord and keeps the copy only when no fault
 * was listed.
 */
#include "character/PlayerJson.h"

#include <utility>

#include "character/RecordJson.h"

namespace tolvek {

namespace {

using record_json::FromJson;
using record_json::ReadRecord;
using record_json::kAnyLength;
using record_json::ToJson;
using record_json::VisitArmour;
using record_json::VisitAttributes;
using record_json::VisitProtection;
using record_json::VisitWeapon;

template <typename P, typename V>
void VisitPlayer(P& p, V& v) {
    v.Text("imie", p.m_imie, kAnyLength);
    v.Text("rasa", p.m_rasa, kAnyLength);
    v.Int("rasa_int", p.m_rasa_int);
    v.Text("charakter", p.m_charakter, kAnyLength);
    v.Int("charakter_int", p.m_charakter_int);
    v.Text("ksp", p.m_ksp, kAnyLength);
    v.Int("ksp_int", p.m_ksp_int);
    v.Text("miejsce_ur", p.m_miejsce_ur, kAnyLength);
    v.Text("profesja", p.m_profesja, kAnyLength);
    v.Int("profesja1_int", p.m_profesja1_int);
    v.Int("profesja2_int", p.m_profesja2_int);
    v.Int("poziom1", p.m_poziom1);
    v.Int("poziom2", p.m_poziom2);
    VisitAttributes(v, p);
    v.Int("wzrost", p.m_wzrost);
    v.Int("waga", p.m_waga);
    v.Int("wiek", p.m_wiek);
    v.Texts("ulomnosci", p.m_ulomnosci);
    v.Texts("zdolnosci", p.m_zdolnosci);
    v.Texts("zawody", p.m_zawody);
    v.Rows("bronie", p.m_bronie, [](auto& o, auto& b) { VisitWeapon(o, b, kAnyLength); });
    v.Object("zbroja", p.m_zbroja, [](auto& o, auto& z) { VisitArmour(o, z, kAnyLength); });
    v.Object("tarcza", p.m_tarcza, [](auto& o, auto& t) { VisitProtection(o, t, kAnyLength); });
    // ToJson writes nothing here, because PlayerToJson sets "pochodne" itself. FromJson only marks
    // the key as known, so RefuseUnknownKeys lets the output of "show" be imported back.
    v.Derived("pochodne");
}

}  // namespace

JsonValue PlayerToJson(const CPlayer& player) {
    ToJson out;
    VisitPlayer(player, out);
    JsonValue derived = JsonValue::Object();
    derived.Set("ob", JsonValue::Int(player.m_ob));
    derived.Set("ez", JsonValue::Int(player.m_ez));
    derived.Set("gn", JsonValue::Int(player.m_gn));
    derived.Set("dochod", JsonValue::Int(player.m_dochod));
    out.obj.Set("pochodne", std::move(derived));
    return std::move(out.obj);
}

bool PlayerFromJson(const JsonValue& json, CPlayer& player, std::vector<std::string>& errors) {
    if (!json.IsObject()) {
        errors.push_back("Zły typ wartości: oczekiwano obiektu z polami postaci.");
        return false;
    }
    std::vector<std::string> notes;  // the character file keeps texts whole: never any
    // The empty path makes fault messages name bare keys. With keysRequired true, each missing key
    // is a fault instead of leaving the field's old value.
    FromJson in{json, "", errors, notes, true};
    return ReadRecord(player, in, [](CPlayer& p, FromJson& i) { VisitPlayer(p, i); });
}

}  // namespace tolvek
