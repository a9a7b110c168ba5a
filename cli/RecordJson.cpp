#include "cli/RecordJson.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "core/Cp1250.h"

namespace tolvek::cli {

namespace {

// What armour and shield have alike: the name, the two limits and OB+.
template <typename V, typename Item>
void VisitProtection(V& o, Item& item) {
    o.Text("nazwa", item.m_nazwa);
    o.Float("ogr_sz", item.m_ogr_sz);
    o.Float("ogr_zr", item.m_ogr_zr);
    o.Int("obplus", item.m_obplus);
}

// The record's fields, once, for both directions.
template <typename P, typename V>
void VisitRecord(P& p, V& v) {
    v.Text("imie", p.m_imie);
    v.Text("rasa", p.m_rasa);
    v.Int("rasa_int", p.m_rasa_int);
    v.Text("charakter", p.m_charakter);
    v.Int("charakter_int", p.m_charakter_int);
    v.Text("ksp", p.m_ksp);
    v.Int("ksp_int", p.m_ksp_int);
    v.Text("miejsce_ur", p.m_miejsce_ur);
    v.Text("profesja", p.m_profesja);
    v.Int("profesja1_int", p.m_profesja1_int);
    v.Int("profesja2_int", p.m_profesja2_int);
    v.Int("poziom1", p.m_poziom1);
    v.Int("poziom2", p.m_poziom2);
    v.Int("zyw", p.m_zyw);
    v.Int("sf", p.m_sf);
    v.Int("zr", p.m_zr);
    v.Int("sz", p.m_sz);
    v.Int("int", p.m_int);
    v.Int("md", p.m_md);
    v.Int("um", p.m_um);
    v.Int("ch", p.m_ch);
    v.Int("pr", p.m_pr);
    v.Int("wi", p.m_wi);
    v.Int("zw", p.m_zw);
    v.Int("baza_psych", p.m_baza_psych);
    v.Int("baza_fiz", p.m_baza_fiz);
    v.Ints("odp", p.m_odp);
    v.Int("wzrost", p.m_wzrost);
    v.Int("waga", p.m_waga);
    v.Int("wiek", p.m_wiek);
    v.Texts("ulomnosci", p.m_ulomnosci);
    v.Texts("zdolnosci", p.m_zdolnosci);
    v.Texts("zawody", p.m_zawody);
    v.Rows("bronie", p.m_bronie, [](auto& o, auto& b) {
        o.Text("nazwa", b.m_nazwa);
        o.Int("bgl", b.m_bgl);
        o.Int("tr", b.m_tr);
        o.Int("op", b.m_op);
        o.Int("skut_kl", b.m_skut_kl);
        o.Int("skut_tn", b.m_skut_tn);
        o.Int("skut_ob", b.m_skut_ob);
        o.Int("obplus", b.m_obplus);
        o.Int("at", b.m_at);
    });
    v.Object("zbroja", p.m_zbroja, [](auto& o, auto& z) {
        VisitProtection(o, z);
        o.Int("wyp_kl", z.m_wyp_kl);
        o.Int("wyp_tn", z.m_wyp_tn);
        o.Int("wyp_obuch", z.m_wyp_obuch);
    });
    v.Object("tarcza", p.m_tarcza, [](auto& o, auto& t) { VisitProtection(o, t); });
}

// ---------------------------------------------------------------- to JSON

struct ToJson {
    JsonValue obj = JsonValue::Object();

    void Text(std::string_view key, const std::string& text) {
        obj.Set(std::string(key), JsonValue::String(Cp1250ToUtf8(text)));
    }
    template <typename T>
    void Int(std::string_view key, T v) {
        obj.Set(std::string(key), JsonValue::Int(static_cast<std::int64_t>(v)));
    }
    void Float(std::string_view key, float v) {
        obj.Set(std::string(key), std::isfinite(v) ? JsonValue::Float(v) : JsonValue::String(FormatFloatShortest(v)));
    }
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
    const JsonValue& obj;
    std::string path;  // "", "zbroja", "bronie[2]"
    std::vector<std::string>& errors;
    std::vector<std::string> known{};

    std::string Name(std::string_view key) const {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    // The value of a key that must be there.
    const JsonValue* Get(std::string_view key) {
        known.emplace_back(key);
        const JsonValue* v = obj.Find(key);
        if (!v) errors.push_back("Brak klucza: " + Name(key) + ".");
        return v;
    }
    void WrongType(const std::string& name, std::string_view wanted) {
        errors.push_back("Zły typ wartości klucza " + name + ": oczekiwano " + std::string(wanted) + ".");
    }
    void OutOfRange(const std::string& name, const JsonValue& v) {
        errors.push_back("Wartość klucza " + name + " poza zakresem: " + v.NumberText() + ".");
    }

    template <typename T>
    bool Whole(const std::string& name, const JsonValue& v, T& out) {
        if (!v.IsNumber()) {
            WrongType(name, "liczby całkowitej");
            return false;
        }
        const auto n = v.AsInt();
        if (!n) {
            // Whole but beyond 64 bits: out of range; with a fraction or an exponent: not whole.
            if (v.NumberText().find_first_of(".eE") == std::string::npos)
                OutOfRange(name, v);
            else
                WrongType(name, "liczby całkowitej");
            return false;
        }
        if (*n < std::int64_t{std::numeric_limits<T>::min()} ||
            (*n > 0 && static_cast<std::uint64_t>(*n) > std::uint64_t{std::numeric_limits<T>::max()})) {
            errors.push_back("Wartość klucza " + name + " poza zakresem: " + v.NumberText() + " (dozwolone " +
                             std::to_string(std::int64_t{std::numeric_limits<T>::min()}) + ".." +
                             std::to_string(std::uint64_t{std::numeric_limits<T>::max()}) + ").");
            return false;
        }
        out = static_cast<T>(*n);
        return true;
    }

    bool CpText(const std::string& name, const JsonValue& v, std::string& out) {
        if (!v.IsString()) {
            WrongType(name, "tekstu");
            return false;
        }
        std::size_t bad = 0;
        auto cp = Utf8ToCp1250(v.AsString(), &bad);
        if (!cp) {
            errors.push_back("Tekst klucza " + name + " zawiera znak spoza strony kodowej 1250 (bajt " +
                             std::to_string(bad) + ").");
            return false;
        }
        out = std::move(*cp);
        return true;
    }

    void Text(std::string_view key, std::string& out) {
        if (const JsonValue* v = Get(key)) CpText(Name(key), *v, out);
    }
    template <typename T>
    void Int(std::string_view key, T& out) {
        if (const JsonValue* v = Get(key)) Whole(Name(key), *v, out);
    }
    void Float(std::string_view key, float& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (v->IsString()) {
            const std::string& s = v->AsString();
            if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
            else if (s == "inf") out = std::numeric_limits<float>::infinity();
            else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
            else WrongType(Name(key), "liczby albo \"nan\", \"inf\", \"-inf\"");
            return;
        }
        if (!v->IsNumber()) return WrongType(Name(key), "liczby");
        if (auto f = v->AsFloat())
            out = *f;
        else
            OutOfRange(Name(key), *v);
    }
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
            for (std::size_t i = 0; i < N; ++i) Whole(Item(Name(key), i), v->Items()[i], values[i]);
    }
    template <std::size_t N>
    void Texts(std::string_view key, std::array<std::string, N>& texts) {
        if (const JsonValue* v = Array(key, N, "tekstów"))
            for (std::size_t i = 0; i < N; ++i) CpText(Item(Name(key), i), v->Items()[i], texts[i]);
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
            if (!row.IsObject()) {
                WrongType(Item(Name(key), i), "obiektu");
                continue;
            }
            Nested(row, Item(Name(key), i), rows[i], fields);
        }
    }
    template <typename T, typename F>
    void Nested(const JsonValue& v, std::string name, T& item, F fields) {
        FromJson sub{v, std::move(name), errors};
        fields(sub, item);
        sub.RefuseUnknownKeys();
    }
    void RefuseUnknownKeys() {
        for (const auto& [key, value] : obj.Members()) {
            bool found = false;
            for (const auto& k : known) found = found || k == key;
            if (!found) errors.push_back("Nieznany klucz: " + Name(key) + ".");
        }
    }
};

}  // namespace

JsonValue PlayerToJson(const CPlayer& player) {
    ToJson out;
    VisitRecord(player, out);
    JsonValue derived = JsonValue::Object();
    derived.Set("ob", JsonValue::Int(player.m_ob));
    derived.Set("ez", JsonValue::Int(player.m_ez));
    derived.Set("gn", JsonValue::Int(player.m_gn));
    derived.Set("dochod", JsonValue::Int(player.m_dochod));
    out.obj.Set("pochodne", std::move(derived));
    return std::move(out.obj);
}

bool PlayerFromJson(const JsonValue& json, CPlayer& player, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    if (!json.IsObject()) {
        errors.push_back("Zły typ wartości: oczekiwano obiektu z polami postaci.");
        return false;
    }
    CPlayer read = player;
    FromJson in{json, "", errors};
    VisitRecord(read, in);
    in.known.emplace_back("pochodne");  // worked out from the record: accepted and ignored
    in.RefuseUnknownKeys();
    if (errors.size() != before) return false;
    player = std::move(read);
    return true;
}

}  // namespace tolvek::cli
