/*
 * Converts character and monster records to and from JSON through one field list per record.
 * VisitPlayer and VisitMonster name each field once and run either with ToJson, which builds an
 * object, or with FromJson, which reads and checks one. Reading fills a copy and collects every
 * fault in errors and warnings in notes, so a record changes only when the whole input is
 * accepted. Keys that are not known are faults at every nesting level. Non-finite floats travel as
 * strings so that infinities and NaN bits survive a round trip. The derived pochodne and linie
 * objects are written out and accepted back, but ignored.
 */
#include "cli/RecordJson.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "core/Cp1250.h"
#include "tools/MonsterDisplay.h"

namespace tolvek::cli {

namespace {

// Only this exact bit pattern is written as plain "nan"; any other NaN is written with its bits.
constexpr std::uint32_t kQuietNanBits = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());

// ---------------------------------------------------------------- the fields

// Texts without a width may be of any length (the character file keeps its
// texts whole); the monster file keeps each text in a fixed field.
constexpr std::size_t kAnyLength = 0;

// nameWidth is the monster file's fixed field width, or kAnyLength for the character file, which
// keeps names whole.
template <typename V, typename Item>
void VisitWeapon(V& o, Item& b, std::size_t nameWidth) {
    o.Text("nazwa", b.m_nazwa, nameWidth);
    o.Int("bgl", b.m_bgl);
    o.Int("tr", b.m_tr);
    o.Int("op", b.m_op);
    o.Int("skut_kl", b.m_skut_kl);
    o.Int("skut_tn", b.m_skut_tn);
    o.Int("skut_ob", b.m_skut_ob);
    o.Int("obplus", b.m_obplus);
    o.Int("at", b.m_at);
}

// The shield, and what armour has alike: the name, the two limits and OB+.
template <typename V, typename Item>
void VisitProtection(V& o, Item& item, std::size_t nameWidth) {
    o.Text("nazwa", item.m_nazwa, nameWidth);
    o.Float("ogr_sz", item.m_ogr_sz);
    o.Float("ogr_zr", item.m_ogr_zr);
    o.Int("obplus", item.m_obplus);
}

// Armour starts with the shield's fields, so the shared keys are spelled the same, and then adds
// its three wyp_ values.
template <typename V, typename Item>
void VisitArmour(V& o, Item& z, std::size_t nameWidth) {
    VisitProtection(o, z, nameWidth);
    o.Int("wyp_kl", z.m_wyp_kl);
    o.Int("wyp_tn", z.m_wyp_tn);
    o.Int("wyp_obuch", z.m_wyp_obuch);
}

// The attributes and the resistance bases, alike in both records.
template <typename V, typename R>
void VisitAttributes(V& v, R& r) {
    // Attribute keys come from the Attributes() table at the same index as r.Attr(a); for FromJson
    // to store into it, Attr must yield an lvalue on a non-const record.
    for (int a = 0; a < kAttributeCount; ++a) v.Int(Attributes()[static_cast<std::size_t>(a)].key, r.Attr(a));
    v.Int("baza_psych", r.m_baza_psych);
    v.Int("baza_fiz", r.m_baza_fiz);
    v.Ints("odp", r.m_odp);
}

// The template lets one list run on a const CPlayer for writing and on a mutable one for reading;
// pochodne is named only so that reading accepts it.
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
    // Rows always covers the whole fixed-size array, so the JSON must carry exactly that many
    // weapon objects, empty slots included.
    v.Rows("bronie", p.m_bronie, [](auto& o, auto& b) { VisitWeapon(o, b, kAnyLength); });
    v.Object("zbroja", p.m_zbroja, [](auto& o, auto& z) { VisitArmour(o, z, kAnyLength); });
    v.Object("tarcza", p.m_tarcza, [](auto& o, auto& t) { VisitProtection(o, t, kAnyLength); });
    v.Derived("pochodne");
}

// Monster texts carry their field widths, so reading warns about text the file will cut and
// refuses a text holding a zero byte.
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
    // Each list code is reached through a member pointer in kMonsterLists; the list's entry count
    // is used only by FromJson's range warning.
    for (const MonsterListInfo& list : kMonsterLists) v.Code(list.key, m.*list.code, list.entries.size());
    v.Derived("linie");
}

// ---------------------------------------------------------------- to JSON

struct ToJson {
    // Writer side of the visitors: each call adds one key to obj, and widths and list sizes are
    // ignored because writing neither cuts nor checks anything.
    JsonValue obj = JsonValue::Object();

    void Text(std::string_view key, const std::string& text, std::size_t) {
        obj.Set(std::string(key), JsonValue::String(Cp1250ToUtf8(text)));
    }
    template <typename T>
    void Int(std::string_view key, T v) {
        obj.Set(std::string(key), JsonValue::Int(static_cast<std::int64_t>(v)));
    }
    void Code(std::string_view key, std::int32_t v, std::size_t) { Int(key, v); }
    void Float(std::string_view key, float v) { obj.Set(std::string(key), FloatToJson(v)); }
    void Derived(std::string_view) {}  // the caller adds it
    template <std::size_t N>
    void Ints(std::string_view key, const std::array<std::int32_t, N>& values) {
        JsonValue arr = JsonValue::Array();
        for (std::int32_t v : values) arr.Push(JsonValue::Int(v));
        obj.Set(std::string(key), std::move(arr));
    }
    template <std::size_t N>
    void Texts(std::string_view key, const std::array<std::string, N>& texts) {
        JsonValue arr = JsonValue::Array();
        for (const auto& t : texts) arr.Push(JsonValue::String(Cp1250ToUtf8(t)));
        obj.Set(std::string(key), std::move(arr));
    }
    template <typename T, typename F>
    void Object(std::string_view key, const T& item, F fields) {
        // A nested object, or each row, gets its own ToJson, whose finished obj is moved in under
        // the key.
        ToJson sub;
        fields(sub, item);
        obj.Set(std::string(key), std::move(sub.obj));
    }
    template <typename T, std::size_t N, typename F>
    void Rows(std::string_view key, const std::array<T, N>& rows, F fields) {
        JsonValue arr = JsonValue::Array();
        for (const auto& row : rows) {
            ToJson sub;
            fields(sub, row);
            arr.Push(std::move(sub.obj));
        }
        obj.Set(std::string(key), std::move(arr));
    }
};

// ---------------------------------------------------------------- from JSON

struct FromJson {
    // errors and notes are shared by every nested reader, so one pass collects all faults in the
    // whole document.
    const JsonValue& obj;
    std::string path;  // "", "zbroja", "bronie[2]"
    std::vector<std::string>& errors;
    std::vector<std::string>& notes;
    bool keysRequired;  // else a missing key keeps the field's value
    // Every key asked for is recorded, even a missing or derived one, so that RefuseUnknownKeys
    // can treat all the others as unknown.
    std::vector<std::string_view> known{};

    std::string Name(std::string_view key) const {
        // Builds dotted names for messages, so key "tr" under path "bronie[2]" is named
        // "bronie[2].tr".
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    // The value of a key; a missing one is a fault when keys are required.
    const JsonValue* Get(std::string_view key) {
        known.push_back(key);
        const JsonValue* v = obj.Find(key);
        if (!v && keysRequired) errors.push_back("Brak klucza: " + Name(key) + ".");
        return v;
    }
    void WrongType(const std::string& name, std::string_view wanted) {
        errors.push_back("Zły typ wartości klucza " + name + ": oczekiwano " + std::string(wanted) + ".");
    }
    void OutOfRange(const std::string& name, const JsonValue& v) {
        errors.push_back("Wartość klucza " + name + " poza zakresem: " + v.NumberText() + ".");
    }

    // A whole number within [lo, hi], or nothing (the fault recorded).
    std::optional<std::int64_t> Whole(const std::string& name, const JsonValue& v, std::int64_t lo, std::uint64_t hi) {
        if (!v.IsNumber()) {
            WrongType(name, "liczby całkowitej");
            return std::nullopt;
        }
        // AsInt gives nothing both for numbers too big for 64 bits and for non-whole ones. The
        // text decides which: "1e3" counts as not whole even though its value is.
        const auto n = v.AsInt();
        if (!n) {
            // Whole but beyond 64 bits: out of range; with a fraction or an exponent: not whole.
            if (v.NumberText().find_first_of(".eE") == std::string::npos)
                OutOfRange(name, v);
            else
                WrongType(name, "liczby całkowitej");
            return std::nullopt;
        }
        if (*n < lo || (*n > 0 && static_cast<std::uint64_t>(*n) > hi)) {
            errors.push_back("Wartość klucza " + name + " poza zakresem: " + v.NumberText() + " (dozwolone " +
                             std::to_string(lo) + ".." + std::to_string(hi) + ").");
            return std::nullopt;
        }
        return n;
    }
    template <typename T>
    void WholeInto(const std::string& name, const JsonValue& v, T& out) {
        // The range is that of the field's own type, so the cast that follows never changes the
        // value.
        if (auto n = Whole(name, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
            out = static_cast<T>(*n);
    }

    void CpText(const std::string& name, const JsonValue& v, std::string& out, std::size_t width) {
        if (!v.IsString()) return WrongType(name, "tekstu");
        std::size_t bad = 0;
        auto cp = Utf8ToCp1250(v.AsString(), &bad);
        if (!cp) {
            errors.push_back("Tekst klucza " + name + " zawiera znak spoza strony kodowej 1250 (bajt " +
                             std::to_string(bad) + ").");
            return;
        }
        if (width != kAnyLength) {
            // Only fixed-width fields are checked for a zero byte and for length. An over-long
            // text is still taken whole here, with a note that the file keeps only its first width
            // characters.
            if (cp->find('\0') != std::string::npos) {
                errors.push_back("Tekst klucza " + name + " zawiera znak o kodzie 0.");
                return;
            }
            if (cp->size() > width)
                notes.push_back("Uwaga: tekst klucza " + name + " ma " + std::to_string(cp->size()) +
                                " znaków; plik przechowa tylko pierwsze " + std::to_string(width) + ".");
        }
        out = std::move(*cp);
    }

    void Text(std::string_view key, std::string& out, std::size_t width) {
        if (const JsonValue* v = Get(key)) CpText(Name(key), *v, out, width);
    }
    template <typename T>
    void Int(std::string_view key, T& out) {
        if (const JsonValue* v = Get(key)) WholeInto(Name(key), *v, out);
    }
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
        // A code outside kNoSelection..entries-1 is still stored, with only a note, so the value
        // reads back exactly as written.
        if (code < kNoSelection || code >= static_cast<std::int64_t>(entries))
            notes.push_back("Uwaga: kod klucza " + Name(key) + " (" + std::to_string(code) + ") jest spoza listy (" +
                            std::to_string(kNoSelection) + ".." + std::to_string(entries - 1) +
                            "); okno potworów pokaże tę listę pustą.");
        out = code;
    }
    void Float(std::string_view key, float& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        // A number that FloatFromJson rejects is out of float range; any other value gets a
        // message listing the accepted string spellings.
        if (auto f = FloatFromJson(*v))
            out = *f;
        else if (v->IsNumber())
            OutOfRange(Name(key), *v);
        else
            WrongType(Name(key), "liczby albo \"nan\", \"inf\", \"-inf\"");
    }
    // Worked out from the record: accepted (so what "show" prints can be fed back) and ignored.
    void Derived(std::string_view key) { known.push_back(key); }

    // A wrong length is reported as a wrong type; for N = 3, the array [1,2] gets the message
    // asking for an array of 3 items.
    const JsonValue* Array(std::string_view key, std::size_t n, std::string_view what) {
        const JsonValue* v = Get(key);
        if (!v) return nullptr;
        if (!v->IsArray() || v->Items().size() != n) {
            WrongType(Name(key), "tablicy " + std::to_string(n) + " " + std::string(what));
            return nullptr;
        }
        return v;
    }
    static std::string Item(const std::string& name, std::size_t i) { return name + "[" + std::to_string(i) + "]"; }

    template <std::size_t N>
    void Ints(std::string_view key, std::array<std::int32_t, N>& values) {
        if (const JsonValue* v = Array(key, N, "liczb całkowitych"))
            for (std::size_t i = 0; i < N; ++i) WholeInto(Item(Name(key), i), v->Items()[i], values[i]);
    }
    template <std::size_t N>
    void Texts(std::string_view key, std::array<std::string, N>& texts) {
        if (const JsonValue* v = Array(key, N, "tekstów"))
            for (std::size_t i = 0; i < N; ++i) CpText(Item(Name(key), i), v->Items()[i], texts[i], kAnyLength);
    }
    template <typename T, typename F>
    void Object(std::string_view key, T& item, F fields) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->IsObject()) return WrongType(Name(key), "obiektu");
        Nested(*v, Name(key), item, fields);
    }
    template <typename T, std::size_t N, typename F>
    void Rows(std::string_view key, std::array<T, N>& rows, F fields) {
        const JsonValue* v = Array(key, N, "obiektów");
        if (!v) return;
        for (std::size_t i = 0; i < N; ++i) {
            const JsonValue& row = v->Items()[i];
            // A row that is not an object is reported and skipped, so the rows after it are still
            // checked.
            if (!row.IsObject()) {
                WrongType(Item(Name(key), i), "obiektu");
                continue;
            }
            Nested(row, Item(Name(key), i), rows[i], fields);
        }
    }
    template <typename T, typename F>
    void Nested(const JsonValue& v, std::string name, T& item, F fields) {
        // The nested reader shares errors, notes and the keysRequired mode but starts an empty
        // known list, so unknown keys are judged per object.
        FromJson sub{v, std::move(name), errors, notes, keysRequired};
        fields(sub, item);
        sub.RefuseUnknownKeys();
    }
    void RefuseUnknownKeys() {
        for (const auto& [key, value] : obj.Members()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) errors.push_back("Nieznany klucz: " + Name(key) + ".");
        }
    }
};

// Reads `json` into a copy of `record` and keeps it only when nothing was wrong.
template <typename R, typename Visit>
bool ReadRecord(const JsonValue& json, R& record, bool keysRequired, std::vector<std::string>& errors,
                std::vector<std::string>& notes, Visit visit) {
    const std::size_t before = errors.size();
    // The visit writes into a copy, and only errors added after before count. A partly faulty JSON
    // never leaves a mixed record, and faults already in the vector do not fail this read.
    R read = record;
    FromJson in{json, "", errors, notes, keysRequired};
    visit(read, in);
    // Top-level unknown keys are checked only after the visit, because only then does known hold
    // every field.
    in.RefuseUnknownKeys();
    if (errors.size() != before) return false;
    record = std::move(read);
    return true;
}

}  // namespace

// Finite values become JSON numbers and infinities become "inf" or "-inf". The quiet NaN becomes
// "nan", and any other NaN keeps its bits as eight lowercase hex digits: bits 7FC00001 give
// "nan(0x7fc00001)".
JsonValue FloatToJson(float value) {
    if (std::isfinite(value)) return JsonValue::Float(value);
    if (std::isinf(value)) return JsonValue::String(value < 0 ? "-inf" : "inf");
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == kQuietNanBits) return JsonValue::String("nan");
    char text[24];
    std::snprintf(text, sizeof text, "nan(0x%08x)", static_cast<unsigned>(bits));
    return JsonValue::String(text);
}

// Reverses FloatToJson and accepts only lowercase hex. A pattern that is not a NaN, such as
// 3f800000, is refused, so no finite value can arrive through this spelling.
std::optional<float> FloatFromJson(const JsonValue& value) {
    if (value.IsNumber()) return value.AsFloat();
    if (!value.IsString()) return std::nullopt;
    const std::string& s = value.AsString();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    if (s == "nan") return std::bit_cast<float>(kQuietNanBits);
    // "nan(0x" eight hex digits ")": a NaN given by its bits.
    constexpr std::string_view kOpen = "nan(0x";
    // The spelling is six opening characters, eight digits and the closing parenthesis; the loop
    // below stops before the parenthesis.
    if (s.size() != kOpen.size() + 9 || s.compare(0, kOpen.size(), kOpen) != 0 || s.back() != ')')
        return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t i = kOpen.size(); i + 1 < s.size(); ++i) {
        const char c = s[i];
        const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        bits = bits << 4 | static_cast<std::uint32_t>(d);
    }
    const float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

// pochodne is added after the visit. Reading ignores it, so editing these values in the JSON has
// no effect on the record.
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
    return ReadRecord(json, player, true, errors, notes, [](CPlayer& p, FromJson& in) { VisitPlayer(p, in); });
}

// linie holds the display lines built by BuildMonsterLines, with weapon keys numbered from one:
// bron1, bron2, and so on.
JsonValue MonsterToJson(const CMonster& monster) {
    ToJson out;
    VisitMonster(monster, out);
    const MonsterLines lines = BuildMonsterLines(monster);
    JsonValue linie = JsonValue::Object();
    linie.Set("zbroja", JsonValue::String(Cp1250ToUtf8(lines.armour)));
    linie.Set("tarcza", JsonValue::String(Cp1250ToUtf8(lines.shield)));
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
    // With keysRequired false, a missing key keeps the monster's current value, so a partial JSON
    // changes only the fields it names.
    return ReadRecord(json, monster, false, errors, notes, [](CMonster& m, FromJson& in) { VisitMonster(m, in); });
}

}  // namespace tolvek::cli
