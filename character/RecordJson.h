#pragma once
// The records' fields as JSON, the part the character's (character/PlayerJson.h)
// and the monster's (tools/MonsterJson.h) share: one binding of each record's
// fields serves both directions (a Visit function calls Text, Int, Float, ...
// of a ToJson or a FromJson for every field), and the weapon, armour and
// shield fields and the attributes are bound once for both records.
//
// Every stored field appears under its member name without "m_" ("imie",
// "rasa_int", "odp", "bronie", ...); texts are UTF-8. The 32-bit floating
// point limits are written as the shortest decimal that reads back to the
// same value; the non-finite ones (which JSON numbers cannot hold) as texts:
// "inf", "-inf", "nan" for the usual quiet NaN and "nan(0x7fc00001)" (the
// value's bits) for any other NaN, so that a record written and read back is
// the same to the bit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Cp1250.h"
#include "core/Json.h"
#include "core/Vocabulary.h"

namespace tolvek {

// A 32-bit limit as JSON, and back; nothing when the value is neither a number
// within the float range nor one of the texts above.
JsonValue FloatToJson(float value);
std::optional<float> FloatFromJson(const JsonValue& value);

namespace record_json {

// Texts without a width may be of any length (the character file keeps its
// texts whole); the monster file keeps each text in a fixed field.
constexpr std::size_t kAnyLength = 0;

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
    for (int a = 0; a < kAttributeCount; ++a) v.Int(Attributes()[static_cast<std::size_t>(a)].key, r.Attr(a));
    v.Int("baza_psych", r.m_baza_psych);
    v.Int("baza_fiz", r.m_baza_fiz);
    v.Ints("odp", r.m_odp);
}

// A record to JSON: each field under its key.
struct ToJson {
    JsonValue obj = JsonValue::Object();

    void Text(std::string_view key, const std::string& text, std::size_t) {
        obj.Set(std::string(key), JsonValue::String(Cp1250ToUtf8(text)));
    }
    template <typename T>
    void Int(std::string_view key, T v) {
        obj.Set(std::string(key), JsonValue::Int(static_cast<std::int64_t>(v)));
    }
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

// JSON to a record: each field read from its key, every fault found listed
// in `errors` (Polish, UTF-8, naming the key), warnings in `notes`.
struct FromJson {
    const JsonValue& obj;
    std::string path;  // "", "zbroja", "bronie[2]"
    std::vector<std::string>& errors;
    std::vector<std::string>& notes;
    bool keysRequired;  // else a missing key keeps the field's value
    std::vector<std::string_view> known{};

    std::string Name(std::string_view key) const {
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
    void Float(std::string_view key, float& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (auto f = FloatFromJson(*v))
            out = *f;
        else if (v->IsNumber())
            OutOfRange(Name(key), *v);
        else
            WrongType(Name(key), "liczby albo \"nan\", \"inf\", \"-inf\"");
    }
    // Worked out from the record: accepted (so what "show" prints can be fed back) and ignored.
    void Derived(std::string_view key) { known.push_back(key); }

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
            if (!row.IsObject()) {
                WrongType(Item(Name(key), i), "obiektu");
                continue;
            }
            Nested(row, Item(Name(key), i), rows[i], fields);
        }
    }
    template <typename T, typename F>
    void Nested(const JsonValue& v, std::string name, T& item, F fields) {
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

// Reads into a copy of `record` through `in` (a FromJson on the record's
// object) and keeps it only when nothing was wrong.
template <typename R, typename In, typename Visit>
bool ReadRecord(R& record, In& in, Visit visit) {
    const std::size_t before = in.errors.size();
    R read = record;
    visit(read, in);
    in.RefuseUnknownKeys();
    if (in.errors.size() != before) return false;
    record = std::move(read);
    return true;
}

}  // namespace record_json

}  // namespace tolvek
