/*
 * Describes a monster once, in VisitMonster, and runs that one description through a writer
 * (MonsterToJsonFields, built on ToJson) and a reader (MonsterFromJsonFields, built on FromJson),
 * so both use the same keys in the same order. MonsterToJson visits the record and then adds
 * "linie", the display lines from BuildMonsterLines, converted from CP1250 to UTF-8.
 * MonsterFromJson first requires a JSON object, then passes the record, the reader and the visitor
 * to ReadRecord, whose result it returns.
 */
#include "tools/MonsterJson.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "character/RecordJson.h"
#include "core/Cp1250.h"
#include "tools/MonsterDisplay.h"

namespace tolvek {

namespace {

using record_json::FromJson;
using record_json::ReadRecord;
using record_json::ToJson;
using record_json::VisitArmour;
using record_json::VisitAttributes;
using record_json::VisitProtection;
using record_json::VisitWeapon;

template <typename M, typename V>
void VisitMonster(M& m, V& v) {
    v.Text("nazwa", m.m_nazwa, kMonsterNameField);
    v.Text("wyglad", m.m_wyglad, kMonsterLookField);
    v.Text("uwagi", m.m_uwagi, kMonsterNotesField);
    v.Rows("bronie", m.m_bronie, [](auto& o, auto& b) { VisitWeapon(o, b, kMonsterItemNameField); });
    v.Object("tarcza", m.m_tarcza, [](auto& o, auto& t) { VisitProtection(o, t, kMonsterItemNameField); });
    v.Object("zbroja", m.m_zbroja, [](auto& o, auto& z) { VisitArmour(o, z, kMonsterItemNameField); });
    v.Int("ob", m.m_ob);
    v.Int("gn", m.m_gn);
    v.Int("ez", m.m_ez);
    VisitAttributes(v, m);
    // Each list's pointer-to-member picks the monster's code field. The list size is passed so the
    // reader can check the code's range; the writer ignores it.
    for (const MonsterListInfo& list : kMonsterLists) v.Code(list.key, m.*list.code, list.entries.size());
    // "linie" has no member behind it; MonsterToJson sets that key itself after the visit.
    v.Derived("linie");
}

// The monster's own kind of field, a code of one of its lists (kMonsterLists).
struct MonsterToJsonFields : ToJson {
    void Code(std::string_view key, std::int32_t v, std::size_t) { Int(key, v); }
};

struct MonsterFromJsonFields : FromJson {
    // A list code: any 32-bit number, as the file holds it; one outside the
    // list is kept with a warning (the manager then shows that list empty).
    void Code(std::string_view key, std::int32_t& out, std::size_t entries) {
        const JsonValue* v = Get(key);
        if (!v) return;
        std::int32_t code = 0;
        if (auto n = Whole(Name(key), *v, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()))
            code = static_cast<std::int32_t>(*n);
        else
            return;
        // The comparison is done in 64 bits so a negative code is not turned into a huge unsigned
        // number. With 5 entries, code 4 passes silently, while 5 gets the note and is still
        // stored.
        if (code < kNoSelection || code >= static_cast<std::int64_t>(entries))
            notes.push_back("Uwaga: kod klucza " + Name(key) + " (" + std::to_string(code) + ") jest spoza listy (" +
                            std::to_string(kNoSelection) + ".." + std::to_string(entries - 1) +
                            "); okno potworów pokaże tę listę pustą.");
        out = code;
    }
};

}  // namespace

JsonValue MonsterToJson(const CMonster& monster) {
    MonsterToJsonFields out;
    VisitMonster(monster, out);
    const MonsterLines lines = BuildMonsterLines(monster);
    JsonValue linie = JsonValue::Object();
    linie.Set("zbroja", JsonValue::String(Cp1250ToUtf8(lines.armour)));
    linie.Set("tarcza", JsonValue::String(Cp1250ToUtf8(lines.shield)));
    // Weapon lines are keyed from 1: the first weapon gives "bron1", the second "bron2".
    for (std::size_t i = 0; i < lines.weapons.size(); ++i)
        linie.Set("bron" + std::to_string(i + 1), JsonValue::String(Cp1250ToUtf8(lines.weapons[i])));
    out.obj.Set("linie", std::move(linie));
    return std::move(out.obj);
}

bool MonsterFromJson(const JsonValue& json, CMonster& monster, std::vector<std::string>& errors,
                     std::vector<std::string>& notes) {
    if (!json.IsObject()) {
        errors.push_back("Zły typ wartości: oczekiwano obiektu JSON z opisem potwora.");
        return false;
    }
    // The FromJson base is filled in directly with the document, the two message lists and its
    // remaining settings.
    MonsterFromJsonFields in{{json, "", errors, notes, false}};
    return ReadRecord(monster, in, [](CMonster& m, MonsterFromJsonFields& i) { VisitMonster(m, i); });
}

}  // namespace tolvek
