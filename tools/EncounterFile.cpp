/*
 * Turns an encounter into the text of its JSON file and reads such text back, refusing anything
 * but the expected shape. Writing runs through EncounterToJson, which builds one object per
 * fighter with FighterToJson. EncounterFileText then adds the recovery key and serializes.
 * SaveEncounterFile checks the target before writing. Reading runs from LoadEncounterFile to
 * ParseEncounter, which walks the tree with one Reader shared with ReadFighter, so the earliest
 * fault is the one reported. Character paths are stored relative to the encounter file's folder
 * when they lie inside it, and are resolved against that folder on reading.
 */
#include "tools/EncounterFile.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "core/FileIO.h"
#include "core/Utf8Path.h"

namespace tolvek {

namespace {

// Strings in memory are CP1250; the JSON holds them as UTF-8.
JsonValue Text(std::string_view cp1250) { return JsonValue::String(Cp1250ToUtf8(cp1250)); }

// The path absolute (from the current folder) and without "." and "..".
std::filesystem::path Absolute(const std::string& utf8) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(PathFromUtf8(utf8), ec);
    // When the absolute path cannot be formed, the path as given is still normalized, so the
    // result may stay relative.
    if (ec) path = PathFromUtf8(utf8);
    return path.lexically_normal();
}

JsonValue FighterToJson(const Fighter& f, const std::string& encounterFile) {
    JsonValue o = JsonValue::Object();
    o.Set("nazwa", Text(f.name));
    o.Set("rodzaj", Text(FighterKindText(f.kind)));
    o.Set("inicjatywa", JsonValue::Int(f.initiative));
    o.Set("modyfikator", JsonValue::Int(f.modifier));
    o.Set("ez", JsonValue::Int(f.ez));
    o.Set("ez_max", JsonValue::Int(f.ezMax));
    o.Set("ob", JsonValue::Int(f.ob));
    JsonValue conditions = JsonValue::Array();
    for (const FighterCondition& c : f.conditions) {
        JsonValue item = JsonValue::Object();
        item.Set("nazwa", Text(c.name));
        // A condition without a round count is written as null, which ReadFighter reads back as no
        // count.
        item.Set("rundy", c.rounds ? JsonValue::Int(*c.rounds) : JsonValue::Null());
        conditions.Push(std::move(item));
    }
    o.Set("stany", std::move(conditions));
    if (!f.file)
        o.Set("plik", JsonValue::Null());
    else
        o.Set("plik", JsonValue::String(encounterFile.empty() ? *f.file : StoredCharacterPath(*f.file, encounterFile)));
    return o;
}

// Reads one value after another; the first fault is kept with the place it was found.
class Reader {
public:
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    void Fail(const std::string& where, std::string_view what) {
        // Only the first fault is kept, as "place: what", for example "uczestnicy[0].ez: liczba
        // spoza zakresu …"; later calls change nothing.
        if (m_error.empty()) m_error = where + ": " + std::string(what);
    }

    const JsonValue* Key(const JsonValue& object, std::string_view key, const std::string& where) {
        const JsonValue* v = object.Find(key);
        // A top-level key has an empty `where`, so the place is the key alone, as "wersja". The
        // null result makes the Int, CpText or Array call that follows return nothing without a
        // second fault.
        if (!v) Fail(where.empty() ? std::string(key) : where + "." + std::string(key), "brak klucza");
        return v;
    }

    // A null `v` means the missing key was already reported. The bounds are inclusive, and since
    // they are ints the cast below cannot overflow.
    std::optional<int> Int(const JsonValue* v, const std::string& where, int low, int high) {
        if (!v) return std::nullopt;
        const std::optional<std::int64_t> n = v->AsInt();
        if (!n) {
            Fail(where, "oczekiwano liczby całkowitej"_cp);
            return std::nullopt;
        }
        if (*n < low || *n > high) {
            Fail(where, "liczba spoza zakresu " + std::to_string(low) + ".." + std::to_string(high));
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }

    int Number(const JsonValue& object, std::string_view key, const std::string& where) {
        // On any fault this gives 0; the recorded fault makes the fighter be dropped anyway.
        return Int(Key(object, key, where), where + "." + std::string(key), -kMaxEncounterNumber, kMaxEncounterNumber)
            .value_or(0);
    }

    // The limit counts CP1250 bytes after conversion, one per character: "Ogłuszony" is 9 here
    // though 10 in UTF-8.
    std::optional<std::string> CpText(const JsonValue* v, const std::string& where, std::size_t limit) {
        if (!v) return std::nullopt;
        if (!v->IsString()) {
            Fail(where, "oczekiwano tekstu");
            return std::nullopt;
        }
        std::optional<std::string> text = Utf8ToCp1250(v->AsString());
        if (!text) {
            Fail(where, "znak spoza polskiej strony kodowej");
            return std::nullopt;
        }
        if (text->size() > limit) {
            Fail(where, "tekst za długi"_cp);
            return std::nullopt;
        }
        return text;
    }

    const JsonValue* Array(const JsonValue* v, const std::string& where, std::size_t limit) {
        if (!v) return nullptr;
        if (!v->IsArray()) {
            Fail(where, "oczekiwano listy");
            return nullptr;
        }
        // The size is checked before any item is read, so an oversized list costs no per-item
        // work.
        if (v->Items().size() > limit) {
            Fail(where, "za dużo pozycji"_cp);
            return nullptr;
        }
        return v;
    }

    const JsonValue* Object(const JsonValue& v, const std::string& where) {
        if (!v.IsObject()) {
            Fail(where, "oczekiwano obiektu");
            return nullptr;
        }
        return &v;
    }

private:
    std::string m_error;
};

std::optional<Fighter> ReadFighter(Reader& r, const JsonValue& value, const std::string& where,
                                   const std::string& encounterFile) {
    // A fault is recorded for a non-object, and reading stops before any field is looked up.
    const JsonValue* o = r.Object(value, where);
    if (!o) return std::nullopt;
    Fighter f;
    f.name = r.CpText(r.Key(*o, "nazwa", where), where + ".nazwa", kMaxFighterName).value_or("");
    // The kind text is capped at 20 bytes. A missing key leaves the default kind, but the fault
    // recorded by Key still refuses the file.
    if (const std::optional<std::string> kind = r.CpText(r.Key(*o, "rodzaj", where), where + ".rodzaj", 20)) {
        if (const auto k = FighterKindFromText(*kind))
            f.kind = *k;
        else
            r.Fail(where + ".rodzaj", "oczekiwano „postać”, „potwór” albo „inny”"_cp);
    }
    // Every field is read even after a fault; this is cheap, and only the first fault is reported.
    f.initiative = r.Number(*o, "inicjatywa", where);
    f.modifier = r.Number(*o, "modyfikator", where);
    f.ez = r.Number(*o, "ez", where);
    f.ezMax = r.Number(*o, "ez_max", where);
    f.ob = r.Number(*o, "ob", where);
    if (const JsonValue* list = r.Array(r.Key(*o, "stany", where), where + ".stany", kMaxConditions)) {
        // Stops at the first fault; a non-object entry also ends the loop after recording its
        // fault.
        for (std::size_t i = 0; i < list->Items().size() && r.Ok(); ++i) {
            const std::string at = where + ".stany[" + std::to_string(i) + "]";
            const JsonValue* c = r.Object(list->Items()[i], at);
            if (!c) break;
            FighterCondition condition;
            condition.name = r.CpText(r.Key(*c, "nazwa", at), at + ".nazwa", kMaxFighterName).value_or("");
            // "rundy" must be present; null means no count. A value out of 0..kMaxEncounterNumber
            // leaves no count but records a fault.
            if (const JsonValue* rounds = r.Key(*c, "rundy", at); rounds && !rounds->IsNull())
                condition.rounds = r.Int(rounds, at + ".rundy", 0, kMaxEncounterNumber);
            f.conditions.push_back(std::move(condition));
        }
    }
    if (const JsonValue* file = r.Key(*o, "plik", where); file && !file->IsNull()) {
        // A non-string or an empty string is refused, so null is the only way to say no file.
        if (!file->IsString() || file->AsString().empty())
            r.Fail(where + ".plik", "oczekiwano ścieżki albo null"_cp);
        else if (file->AsString().find('\0') != std::string::npos)
            r.Fail(where + ".plik", "ścieżka ze znakiem NUL"_cp);
        else if (encounterFile.empty())
            f.file = file->AsString();
        else
            f.file = ResolvedCharacterPath(file->AsString(), encounterFile);
    }
    // Any fault, including one in this fighter's conditions, drops the whole fighter.
    if (!r.Ok()) return std::nullopt;
    return f;
}

// Paths in messages are converted lossily, so building a message never fails on a character
// outside the code page.
std::string FileName(std::string_view path) { return Utf8ToCp1250Lossy(path); }

}  // namespace

std::string StoredCharacterPath(const std::string& character, const std::string& encounterFile) {
    const std::filesystem::path file = Absolute(character);
    const std::filesystem::path relative = file.lexically_relative(Absolute(encounterFile).parent_path());
    // Example: for /gry/walka.kcw, /gry/druzyna/bor.pkc gives "druzyna/bor.pkc", while
    // /inne/bor.pkc gives "../inne/bor.pkc", which starts with "..", so the absolute path is
    // stored. An empty result, as across roots, or "." also falls back to the absolute path.
    const bool inside = !relative.empty() && relative != "." && *relative.begin() != "..";
    return inside ? Utf8GenericFromPath(relative) : Utf8FromPath(file);
}

std::string ResolvedCharacterPath(const std::string& stored, const std::string& encounterFile) {
    const std::filesystem::path path = PathFromUtf8(stored);
    // An absolute stored path is returned unnormalized. A relative one is joined to the folder:
    // "druzyna/../bor.pkc" beside /gry/walka.kcw gives /gry/bor.pkc.
    if (path.is_absolute()) return stored;
    return Utf8FromPath((Absolute(encounterFile).parent_path() / path).lexically_normal());
}

JsonValue EncounterToJson(const Encounter& encounter, const std::string& encounterFile) {
    JsonValue o = JsonValue::Object();
    o.Set("wersja", JsonValue::Int(kEncounterVersion));
    o.Set("runda", JsonValue::Int(encounter.Round()));
    // A negative turn means no row has the turn; ParseEncounter reads null back as -1.
    o.Set("tura", encounter.Turn() >= 0 ? JsonValue::Int(encounter.Turn()) : JsonValue::Null());
    JsonValue fighters = JsonValue::Array();
    for (const Fighter& f : encounter.Fighters()) fighters.Push(FighterToJson(f, encounterFile));
    o.Set("uczestnicy", std::move(fighters));
    JsonValue log = JsonValue::Array();
    for (const std::string& line : encounter.Log()) log.Push(Text(line));
    o.Set("dziennik", std::move(log));
    return o;
}

std::string EncounterFileText(const Encounter& encounter, const std::optional<std::string>& recoveryOf,
                              const std::string& encounterFile) {
    JsonValue o = EncounterToJson(encounter, encounterFile);
    // Only recovery copies carry this key.
    if (recoveryOf) o.Set("plik_walki", JsonValue::String(*recoveryOf));
    return WriteJson(o);
}

EncounterRead ParseEncounter(std::string_view text, std::string_view name, const std::string& encounterFile) {
    EncounterRead result;
    const std::string refusal =
        std::string("Plik „"_cp) + std::string(name) + std::string("” nie jest plikiem walki albo jest uszkodzony"_cp);
    const JsonParseResult parsed = ParseJson(text);
    if (!parsed.value) {
        std::string why = Utf8ToCp1250Lossy(parsed.error);
        // The trailing period is dropped so it is not doubled by the ")." added below.
        if (!why.empty() && why.back() == '.') why.pop_back();
        result.message = refusal + " (" + why + ").";
        return result;
    }
    Reader r;
    const JsonValue& root = *parsed.value;
    std::vector<Fighter> fighters;
    std::vector<std::string> log;
    int round = 1;
    int turn = -1;
    // A non-object root records a fault at "plik", and every key read is skipped.
    if (r.Object(root, "plik")) {
        // Only the fault matters here: any version other than kEncounterVersion is refused.
        r.Int(r.Key(root, "wersja", {}), "wersja", kEncounterVersion, kEncounterVersion);
        round = r.Int(r.Key(root, "runda", {}), "runda", 1, kMaxEncounterNumber).value_or(1);
        if (const JsonValue* list = r.Array(r.Key(root, "uczestnicy", {}), "uczestnicy", kMaxFighters)) {
            for (std::size_t i = 0; i < list->Items().size() && r.Ok(); ++i)
                if (auto f = ReadFighter(r, list->Items()[i], "uczestnicy[" + std::to_string(i) + "]", encounterFile))
                    fighters.push_back(std::move(*f));
        }
        // "tura" is read after the fighters because its upper bound is their count less one: with
        // 3 fighters 0..2. With none the range is 0..-1, so only null passes.
        if (const JsonValue* t = r.Key(root, "tura", {}); t && !t->IsNull())
            turn = r.Int(t, "tura", 0, static_cast<int>(fighters.size()) - 1).value_or(-1);
        if (const JsonValue* list = r.Array(r.Key(root, "dziennik", {}), "dziennik", kMaxLogLines)) {
            log.reserve(list->Items().size());
            for (std::size_t i = 0; i < list->Items().size() && r.Ok(); ++i)
                if (auto line = r.CpText(&list->Items()[i], "dziennik[" + std::to_string(i) + "]", kMaxLogLine))
                    log.push_back(std::move(*line));
        }
        // Read with Find, not Key, so a missing key is no fault; it is looked at only while
        // nothing has failed.
        if (const JsonValue* of = root.Find("plik_walki"); of && r.Ok()) {
            if (of->IsString())
                result.recoveryOf = of->AsString();
            else if (!of->IsNull())
                r.Fail("plik_walki", "oczekiwano ścieżki albo null"_cp);
        }
    }
    if (!r.Ok()) {
        result.message = refusal + " (" + r.Error() + ").";
        // A refused file reports no encounter file it belongs to.
        result.recoveryOf.reset();
        return result;
    }
    result.encounter = Encounter::FromParts(std::move(fighters), round, turn, std::move(log));
    return result;
}

EncounterRead LoadEncounterFile(const std::string& path) {
    std::string reason;
    // Reading is capped at kLargestEncounterFile bytes.
    const std::optional<std::string> bytes = ReadWholeFile(path, kLargestEncounterFile, &reason);
    if (!bytes) {
        EncounterRead result;
        result.message = WithReason(std::string("Nie można otworzyć pliku walki: "_cp) + FileName(path), reason);
        return result;
    }
    // The file's own path resolves "plik" against its folder.
    return ParseEncounter(*bytes, FileName(path), path);
}

bool SaveEncounterFile(const std::string& path, const Encounter& encounter, std::string* message,
                       const std::optional<std::string>& recoveryOf) {
    // The set checks each character file once, however many fighters share it.
    std::set<std::string> characters;
    for (const Fighter& f : encounter.Fighters())
        if (f.file) characters.insert(*f.file);
    for (const std::string& character : characters) {
        // Writing here would overwrite the character file a fighter was read from, so the save is
        // refused.
        if (!IsSameFile(path, character)) continue;
        if (message)
            *message = WithReason(std::string("Nie można zapisać pliku walki: "_cp) + FileName(path),
                                  std::string("to plik postaci "_cp) + FileName(character) +
                                      std::string(", z którego walka czyta uczestnika"_cp));
        return false;
    }
    WriteError error;
    // The target path is the base for stored character paths, so saving into another folder
    // rewrites the relative paths for that folder.
    if (WriteWholeFile(path, EncounterFileText(encounter, recoveryOf, path), &error)) return true;
    if (message)
        *message = WithReason(std::string("Nie można zapisać pliku walki: "_cp) + FileName(path), error.reason);
    return false;
}

}  // namespace tolvek
