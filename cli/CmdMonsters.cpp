// monsters list|show|add|delete: the monster catalogue from the command line.
//
//   list FILE             the names, one a line, in file order
//   show FILE NR          monster NR (from 1) as JSON, with the manager's five display lines
//   add FILE --json M     appends the monster described by M (as the manager's "Nowy")
//   delete FILE NR        removes monster NR and rewrites the file (as "&Usuń")
//
// In the JSON form the keys are the record's member names without "m_". A key
// missing from the input keeps the value of a new record; unknown keys, wrong
// types, numbers out of range and texts the code page cannot hold are refused
// and nothing is written.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/Json.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "tools/Monster.h"
#include "tools/MonsterDisplay.h"
#include "tools/MonsterFile.h"

namespace tolvek::cli {

namespace {

constexpr std::string_view kUsageText =
    "Użycie: tolvek-cli monsters list PLIK | show PLIK NR | add PLIK --json M.json | delete PLIK NR\n";

// The JSON form of a monster, in one place for both directions. The visitor
// gets each key with the field it stands for.
template <class Bron, class Visitor>
void VisitBronJson(Bron& b, Visitor& v) {
    v.Text("nazwa", b.m_nazwa, kMonsterItemNameField);
    v.Int("bgl", b.m_bgl);
    v.Int("tr", b.m_tr);
    v.Int("op", b.m_op);
    v.Int("skut_kl", b.m_skut_kl);
    v.Int("skut_tn", b.m_skut_tn);
    v.Int("skut_ob", b.m_skut_ob);
    v.Int("obplus", b.m_obplus);
    v.Int("at", b.m_at);
}

template <class Monster, class Visitor>
void VisitMonsterJson(Monster& m, Visitor& v) {
    v.Text("nazwa", m.m_nazwa, kMonsterNameField);
    v.Text("wyglad", m.m_wyglad, kMonsterLookField);
    v.Text("uwagi", m.m_uwagi, kMonsterNotesField);
    v.Rows("bronie", m.m_bronie, [](auto& row, auto& b) { VisitBronJson(b, row); });
    v.Object("tarcza", [&m](auto& o) {
        o.Text("nazwa", m.m_tarcza.m_nazwa, kMonsterItemNameField);
        o.Float("ogr_sz", m.m_tarcza.m_ogr_sz);
        o.Float("ogr_zr", m.m_tarcza.m_ogr_zr);
        o.Int("obplus", m.m_tarcza.m_obplus);
    });
    v.Object("zbroja", [&m](auto& o) {
        o.Text("nazwa", m.m_zbroja.m_nazwa, kMonsterItemNameField);
        o.Float("ogr_sz", m.m_zbroja.m_ogr_sz);
        o.Float("ogr_zr", m.m_zbroja.m_ogr_zr);
        o.Int("obplus", m.m_zbroja.m_obplus);
        o.Int("wyp_kl", m.m_zbroja.m_wyp_kl);
        o.Int("wyp_tn", m.m_zbroja.m_wyp_tn);
        o.Int("wyp_obuch", m.m_zbroja.m_wyp_obuch);
    });
    v.Unsigned("ob", m.m_ob);
    v.Unsigned("gn", m.m_gn);
    v.Unsigned("ez", m.m_ez);
    v.Int("zyw", m.m_zyw);
    v.Int("sf", m.m_sf);
    v.Int("zr", m.m_zr);
    v.Int("sz", m.m_sz);
    v.Int("int", m.m_int);
    v.Int("md", m.m_md);
    v.Int("um", m.m_um);
    v.Int("ch", m.m_ch);
    v.Int("pr", m.m_pr);
    v.Int("wi", m.m_wi);
    v.Int("zw", m.m_zw);
    v.Int("baza_psych", m.m_baza_psych);
    v.Int("baza_fiz", m.m_baza_fiz);
    v.Ints("odp", m.m_odp);
    for (const MonsterListInfo& list : kMonsterLists) v.Code(list.key, m.*list.code, list.entries.size());
    v.Derived("linie");
}

// Builds the JSON object of a record.
struct ToJson {
    JsonValue obj = JsonValue::Object();

    void Text(std::string_view key, const std::string& text, std::size_t) {
        obj.Set(std::string(key), JsonValue::String(Cp1250ToUtf8(text)));
    }
    void Int(std::string_view key, std::int32_t v) { obj.Set(std::string(key), JsonValue::Int(v)); }
    void Unsigned(std::string_view key, std::uint32_t v) { obj.Set(std::string(key), JsonValue::Int(v)); }
    void Float(std::string_view key, float v) { obj.Set(std::string(key), JsonValue::Float(v)); }
    void Code(std::string_view key, std::int32_t v, std::size_t) { Int(key, v); }
    void Derived(std::string_view) {}
    template <std::size_t N>
    void Ints(std::string_view key, const std::array<std::int32_t, N>& values) {
        JsonValue arr = JsonValue::Array();
        for (std::int32_t v : values) arr.Push(JsonValue::Int(v));
        obj.Set(std::string(key), std::move(arr));
    }
    template <class F>
    void Object(std::string_view key, F fill) {
        ToJson sub;
        fill(sub);
        obj.Set(std::string(key), std::move(sub.obj));
    }
    template <class T, std::size_t N, class F>
    void Rows(std::string_view key, const std::array<T, N>& rows, F fill) {
        JsonValue arr = JsonValue::Array();
        for (const T& row : rows) {
            ToJson sub;
            fill(sub, row);
            arr.Push(std::move(sub.obj));
        }
        obj.Set(std::string(key), std::move(arr));
    }
};

// Reads a JSON object into a record, collecting every fault (UTF-8 messages)
// and notes about what the file will not keep.
struct FromJson {
    const JsonValue& obj;
    std::string path;  // "", "tarcza", "bronie[2]"
    std::vector<std::string>& errors;
    std::vector<std::string>& notes;
    std::vector<std::string_view> known{};

    std::string Name(std::string_view key) const { return path.empty() ? std::string(key) : path + "." + std::string(key); }

    const JsonValue* Get(std::string_view key) {
        known.push_back(key);
        return obj.Find(key);
    }
    void WrongType(std::string_view key, std::string_view wanted) {
        errors.push_back("Zły typ wartości klucza " + Name(key) + ": oczekiwano " + std::string(wanted) + ".");
    }
    void OutOfRange(std::string_view key, const JsonValue& v) {
        errors.push_back("Wartość klucza " + Name(key) + " poza zakresem: " + v.NumberText() + ".");
    }
    // A whole number within [lo, hi], or nothing (the fault recorded).
    std::optional<std::int64_t> Whole(std::string_view key, const JsonValue& v, std::int64_t lo, std::int64_t hi) {
        if (!v.IsNumber()) {
            WrongType(key, "liczby całkowitej");
            return std::nullopt;
        }
        const auto n = v.AsInt();
        if (!n) {
            // Written as a whole number but beyond 64 bits: out of range; with a
            // fraction or an exponent: not a whole number at all.
            if (v.NumberText().find_first_of(".eE") == std::string::npos)
                OutOfRange(key, v);
            else
                WrongType(key, "liczby całkowitej");
            return std::nullopt;
        }
        if (*n < lo || *n > hi) {
            OutOfRange(key, v);
            return std::nullopt;
        }
        return n;
    }

    void Text(std::string_view key, std::string& text, std::size_t width) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->IsString()) return WrongType(key, "tekstu");
        std::size_t bad = 0;
        auto cp = Utf8ToCp1250(v->AsString(), &bad);
        if (!cp) {
            errors.push_back("Tekst klucza " + Name(key) + " zawiera znak spoza strony kodowej 1250 (bajt " +
                             std::to_string(bad) + ").");
            return;
        }
        if (cp->find('\0') != std::string::npos) {
            errors.push_back("Tekst klucza " + Name(key) + " zawiera znak o kodzie 0.");
            return;
        }
        if (cp->size() > width)
            notes.push_back("Uwaga: tekst klucza " + Name(key) + " ma " + std::to_string(cp->size()) +
                            " znaków; plik przechowa tylko pierwsze " + std::to_string(width) + ".");
        text = std::move(*cp);
    }
    void Int(std::string_view key, std::int32_t& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (auto n = Whole(key, *v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
            out = static_cast<std::int32_t>(*n);
    }
    void Unsigned(std::string_view key, std::uint32_t& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (auto n = Whole(key, *v, 0, std::numeric_limits<std::uint32_t>::max())) out = static_cast<std::uint32_t>(*n);
    }
    void Float(std::string_view key, float& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->IsNumber()) return WrongType(key, "liczby");
        if (auto f = v->AsFloat())
            out = *f;
        else
            OutOfRange(key, *v);
    }
    void Code(std::string_view key, std::int32_t& out, std::size_t entries) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (auto n = Whole(key, *v, kNoSelection, static_cast<std::int64_t>(entries) - 1))
            out = static_cast<std::int32_t>(*n);
    }
    // Worked out from the record: accepted (so the output of "show" can be fed back) and ignored.
    void Derived(std::string_view key) { known.push_back(key); }
    template <std::size_t N>
    void Ints(std::string_view key, std::array<std::int32_t, N>& values) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->IsArray() || v->Items().size() != N)
            return WrongType(key, "tablicy " + std::to_string(N) + " liczb całkowitych");
        for (std::size_t i = 0; i < N; ++i) {
            const std::string item = std::string(key) + "[" + std::to_string(i) + "]";
            if (auto n = Whole(item, v->Items()[i], std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()))
                values[i] = static_cast<std::int32_t>(*n);
        }
    }
    template <class F>
    void Object(std::string_view key, F fill) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->IsObject()) return WrongType(key, "obiektu");
        FromJson sub{*v, Name(key), errors, notes};
        fill(sub);
        sub.RefuseUnknownKeys();
    }
    template <class T, std::size_t N, class F>
    void Rows(std::string_view key, std::array<T, N>& rows, F fill) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->IsArray() || v->Items().size() != N)
            return WrongType(key, "tablicy " + std::to_string(N) + " obiektów");
        for (std::size_t i = 0; i < N; ++i) {
            const std::string item = Name(key) + "[" + std::to_string(i) + "]";
            const JsonValue& row = v->Items()[i];
            if (!row.IsObject()) {
                errors.push_back("Zły typ wartości klucza " + item + ": oczekiwano obiektu.");
                continue;
            }
            FromJson sub{row, item, errors, notes};
            fill(sub, rows[i]);
            sub.RefuseUnknownKeys();
        }
    }
    void RefuseUnknownKeys() {
        for (const auto& [key, value] : obj.Members()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) errors.push_back("Nieznany klucz: " + Name(key) + ".");
        }
    }
};

JsonValue MonsterToJson(const CMonster& m) {
    ToJson out;
    VisitMonsterJson(m, out);
    const MonsterLines lines = BuildMonsterLines(m);
    JsonValue linie = JsonValue::Object();
    linie.Set("zbroja", JsonValue::String(Cp1250ToUtf8(lines.zbroja)));
    linie.Set("tarcza", JsonValue::String(Cp1250ToUtf8(lines.tarcza)));
    for (std::size_t i = 0; i < lines.bronie.size(); ++i)
        linie.Set("bron" + std::to_string(i + 1), JsonValue::String(Cp1250ToUtf8(lines.bronie[i])));
    out.obj.Set("linie", std::move(linie));
    return std::move(out.obj);
}

// Loads FILE for a command, printing the reason when it cannot.
bool LoadForCommand(const std::string& path, std::vector<CMonster>& list, Streams io) {
    const MonsterLoadOutcome out = LoadMonsterFile(path, list);
    switch (out.result) {
        case MonsterLoadResult::Loaded:
            return true;
        case MonsterLoadResult::NotOpened:
            PrintCannotOpen(io.err, path, out.reason);
            return false;
        case MonsterLoadResult::WrongKind:
            break;
    }
    PrintCp(io.err, out.message);
    io.err << "\n";
    return false;
}

// NR counted from 1; prints the reason and answers nothing when it names no monster.
std::optional<std::size_t> MonsterIndex(const std::string& text, std::size_t count, Streams io) {
    const auto n = ParseInt(text);
    if (!n) {
        io.err << "Nieprawidłowy numer potwora: " << text << "\n";
        return std::nullopt;
    }
    if (*n < 1 || static_cast<std::uint64_t>(*n) > count) {
        if (count == 0)
            io.err << "Nie ma potwora o numerze " << text << ": plik nie zawiera żadnego potwora.\n";
        else if (count == 1)
            io.err << "Nie ma potwora o numerze " << text << ": plik zawiera tylko potwora nr 1.\n";
        else
            io.err << "Nie ma potwora o numerze " << text << ": plik zawiera potwory o numerach 1–" << count << ".\n";
        return std::nullopt;
    }
    return static_cast<std::size_t>(*n - 1);
}

bool SaveFailed(const MonsterSaveOutcome& out, Streams io) {
    if (out.ok) return false;
    PrintCp(io.err, out.message);
    io.err << "\n";
    return true;
}

int List(const Args& args, Streams io) {
    if (args.size() != 1) {
        io.err << kUsageText;
        return kUsage;
    }
    std::vector<CMonster> list;
    if (!LoadForCommand(args[0], list, io)) return kFailure;
    for (const CMonster& m : list) {
        PrintCp(io.out, m.m_nazwa);
        io.out << "\n";
    }
    return kOk;
}

int Show(const Args& args, Streams io) {
    if (args.size() != 2) {
        io.err << kUsageText;
        return kUsage;
    }
    std::vector<CMonster> list;
    if (!LoadForCommand(args[0], list, io)) return kFailure;
    const auto index = MonsterIndex(args[1], list.size(), io);
    if (!index) return kFailure;
    io.out << WriteJson(MonsterToJson(list[*index]));
    return kOk;
}

int Add(const Args& args, Streams io) {
    ArgParser parser(args, {"--json"}, {});
    if (!parser.Ok() || parser.Positional().size() != 1 || !parser.Value("--json")) {
        if (!parser.Ok()) io.err << parser.Error() << "\n";
        io.err << kUsageText;
        return kUsage;
    }
    const std::string& path = parser.Positional()[0];
    const std::string jsonPath = *parser.Value("--json");
    std::string reason;
    const auto text = ReadWholeFile(jsonPath, kLargestTextFile, &reason);
    if (!text) {
        PrintCannotOpen(io.err, jsonPath, reason);
        return kFailure;
    }
    const JsonParseResult parsed = ParseJson(*text);
    if (!parsed.value) {
        io.err << jsonPath << ": " << parsed.error << "\n";
        return kFailure;
    }
    if (!parsed.value->IsObject()) {
        io.err << jsonPath << ": oczekiwano obiektu JSON z opisem potwora.\n";
        return kFailure;
    }

    CMonster monster;  // what the input leaves out keeps the value of a new record
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    FromJson reader{*parsed.value, "", errors, notes};
    VisitMonsterJson(monster, reader);
    reader.RefuseUnknownKeys();
    if (!errors.empty()) {
        for (const std::string& e : errors) io.err << jsonPath << ": " << e << "\n";
        io.err << "Nic nie zapisano.\n";
        return kFailure;
    }
    for (const CBron& b : monster.m_bronie) {
        if (b != CBron{b.m_nazwa}) {
            notes.push_back("Uwaga: plik potworów przechowuje tylko nazwy broni, bez ich liczb.");
            break;
        }
    }
    if (SaveFailed(AppendMonster(path, monster), io)) return kFailure;
    for (const std::string& n : notes) io.err << n << "\n";
    return kOk;
}

int Delete(const Args& args, Streams io) {
    if (args.size() != 2) {
        io.err << kUsageText;
        return kUsage;
    }
    const std::string& path = args[0];
    // Held from the reading to the rewriting, so that a monster another
    // program adds meanwhile is not lost.
    std::string reason;
    const auto lock = FileLock::Acquire(path, &reason);
    if (!lock) {
        PrintCp(io.err, WithReason(std::string(kMonsterCannotWritePrefix) + Utf8ToCp1250Lossy(path), reason));
        io.err << "\n";
        return kFailure;
    }
    std::vector<CMonster> list;
    if (!LoadForCommand(path, list, io)) return kFailure;
    const auto index = MonsterIndex(args[1], list.size(), io);
    if (!index) return kFailure;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    if (SaveFailed(RewriteMonsterFile(path, list), io)) return kFailure;
    return kOk;
}

struct Subcommand {
    std::string_view name;
    CommandFn run;
};

constexpr Subcommand kSubcommands[] = {
    {"list", List},
    {"show", Show},
    {"add", Add},
    {"delete", Delete},
};

}  // namespace

int RunMonsters(const Args& args, Streams io) {
    if (!args.empty()) {
        for (const Subcommand& s : kSubcommands)
            if (s.name == args.front()) return s.run(Args(args.begin() + 1, args.end()), io);
        io.err << "Nieznane polecenie: monsters " << args.front() << "\n";
    }
    io.err << kUsageText;
    return kUsage;
}

}  // namespace tolvek::cli
