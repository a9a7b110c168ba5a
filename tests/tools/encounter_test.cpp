/*
 * Tests the encounter tracker and its saved file. Make and Party build the fighters, and the
 * encounter keeps them ordered by initiative as they join. The tests drive changes through
 * Encounter's methods, such as initiative rolls fed by ScriptedDice, Next and Previous, damage,
 * healing, conditions and removal. They then check the order, the round and turn counters, and the
 * log lines, which are stored in CP1250 and compared after Cp1250ToUtf8. They also check that each
 * returned EncounterChange undoes and redoes exactly. The file tests cover how character paths are
 * stored relative to the .kcw folder, that a save followed by an open gives back identical text,
 * and that malformed input is refused with the file and field named.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "character/Player.h"
#include "core/Json.h"
#include "core/Utf8Path.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"

using namespace tolvek;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;

namespace {

// Every fighter built here has OB 10. Initiative defaults to 0, so fighters made without it sort
// after those with positive initiative.
Fighter Make(std::string name, FighterKind kind, int ez, int initiative = 0) {
    Fighter f;
    f.name = std::move(name);
    f.kind = kind;
    f.ez = f.ezMax = ez;
    f.ob = 10;
    f.initiative = initiative;
    return f;
}

std::vector<std::string> Names(const Encounter& e) {
    std::vector<std::string> names;
    for (const Fighter& f : e.Fighters()) names.push_back(f.name);
    return names;
}

// Bor and Ala (characters) and three orcs, in that order of joining.
Encounter Party() {
    // After joining, the order is by initiative: Ala (12), Bor (8), then the three orcs at 0. The
    // orcs take their names from CopyNames, which gives Ork (1) to Ork (3).
    Encounter e;
    e.Add({Make("Bor", FighterKind::Character, 39, 8), Make("Ala", FighterKind::Character, 20, 12)});
    std::vector<Fighter> orcs;
    for (const std::string& name : e.CopyNames("Ork", 3)) orcs.push_back(Make(name, FighterKind::Monster, 12));
    e.Add(std::move(orcs));
    return e;
}

// Returns the newest log line as UTF-8, or an empty string when the log is empty.
std::string Last(const Encounter& e) { return e.Log().empty() ? std::string() : Cp1250ToUtf8(e.Log().back()); }

TEST(Encounter, KeepsDescendingInitiativeWithTiesInTheOrderOfJoining) {
    Encounter e = Party();
    EXPECT_EQ(Names(e), (std::vector<std::string>{"Ala", "Bor", "Ork (1)", "Ork (2)", "Ork (3)"}));
    // Wilk's initiative of 8 ties with Bor's, and joining order breaks the tie, so Wilk lands at
    // index 2.
    e.Add({Make("Wilk", FighterKind::Other, 5, 8)});
    EXPECT_EQ(Names(e)[2], "Wilk");  // after Bor, who has the same initiative and came first
    // More copies go on with the numbers already taken.
    EXPECT_EQ(e.CopyNames("Ork", 2), (std::vector<std::string>{"Ork (4)", "Ork (5)"}));
    EXPECT_EQ(e.CopyNames("Goblin", 1), (std::vector<std::string>{"Goblin (1)"}));
}

TEST(Encounter, RollsTheMonstersInitiativeWithTheirModifiers) {
    Encounter e = Party();
    e.SetModifier(3, 2);  // Ork (2)
    // The three scripted results, 9, 7 and 1, go to the monster rows in their current order, as
    // the log lines below show.
    ScriptedDice dice{{10, 9}, {10, 7}, {10, 1}};
    e.RollInitiative(e.MonsterRows(), 10, "k10");
    // Ork (1) 9, Ork (2) 7 + 2 = 9 (a tie: Ork (1) joined first), Ork (3) 1.
    EXPECT_EQ(Names(e), (std::vector<std::string>{"Ala", "Ork (1)", "Ork (2)", "Bor", "Ork (3)"}));
    // Ork (2) rolled 7 and has modifier 2, so its initiative is 9. It sits at index 2, behind Ork
    // (1), which has the same 9 but joined first.
    EXPECT_EQ(e.Fighters()[2].initiative, 9);
    EXPECT_EQ(Cp1250ToUtf8(e.Log()[e.Log().size() - 2]), "Runda 1 — Ork (2): inicjatywa 9 (k10: 7 + 2)");
    EXPECT_EQ(Last(e), "Runda 1 — Ork (3): inicjatywa 1 (k10: 1)");
}

TEST(Encounter, NextGoesDownTheOrderSkipsTheUnconsciousAndStartsTheNextRound) {
    Encounter e = Party();
    const std::size_t bor[] = {1};
    // Bor's 39 EŻ minus 39 leaves 0, which counts as unconscious, so every Next below skips him.
    e.Damage(bor, 39);
    EXPECT_TRUE(e.Fighters()[1].Unconscious());
    std::vector<std::string> turns;
    for (int i = 0; i < 5; ++i) {
        // The first Next gives the turn to Ala in round 1. After Ork (3), the turn wraps past the
        // unconscious Bor to Ala, and the round goes to 2, logging the round start before the turn
        // line.
        e.Next();
        turns.push_back(e.Fighters()[static_cast<std::size_t>(e.Turn())].name + "/" + std::to_string(e.Round()));
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"Ala/1", "Ork (1)/1", "Ork (2)/1", "Ork (3)/1", "Ala/2"}));
    EXPECT_EQ(Last(e), "Runda 2 — tura: Ala");
    EXPECT_EQ(Cp1250ToUtf8(e.Log()[e.Log().size() - 2]), "Runda 2 — początek rundy");
    // Previous goes back across the round boundary, to Ork (3) at index 4 in round 1.
    e.Previous();
    EXPECT_EQ(e.Turn(), 4);
    EXPECT_EQ(e.Round(), 1);
    // Nobody standing: nothing happens.
    Encounter down;
    // The only fighter has EŻ 0, so no one can take a turn and Next returns an empty change.
    down.Add({Make("Leżący", FighterKind::Other, 0)});
    EXPECT_TRUE(down.Next().Empty());
}

TEST(Encounter, DamageAndHealingApplyToEverySelectedRow) {
    Encounter e = Party();
    const std::size_t orcs[] = {3, 4};
    // Rows 3 and 4 are Ork (2) and Ork (3), and each drops from 12 to 5. The last log line is for
    // row 4, and the minus sign in it is an en dash.
    e.Damage(orcs, 7);
    EXPECT_EQ(e.Fighters()[3].ez, 5);
    EXPECT_EQ(e.Fighters()[4].ez, 5);
    EXPECT_EQ(Last(e), "Runda 1 — Ork (3): –7 EŻ (zostało 5)");
    e.Damage(orcs, 6);
    // Damage may push EŻ below zero: 5 − 6 = −1, and the log adds "nieprzytomny".
    EXPECT_EQ(e.Fighters()[3].ez, -1);
    EXPECT_EQ(Last(e), "Runda 1 — Ork (3): –6 EŻ (zostało -1), nieprzytomny");
    // Healing stops at ezMax. −1 + 50 would give 49 but is held at 12, and the log records the +13
    // actually gained.
    e.Heal(orcs, 50);
    EXPECT_EQ(e.Fighters()[4].ez, 12);  // never above the maximum
    EXPECT_EQ(Last(e), "Runda 1 — Ork (3): +13 EŻ (zostało 12), przytomny");
    // Healing at full EŻ changes nothing and returns an empty change, as does damage of 0. SetEz,
    // in contrast, may set a value above the maximum.
    EXPECT_TRUE(e.Heal(orcs, 5).Empty());  // both at their maximum
    e.SetEz(3, 40);  // typed in the cell: above the maximum is allowed
    EXPECT_EQ(Last(e), "Runda 1 — Ork (2): EŻ 40 (było 12)");
    EXPECT_TRUE(e.Damage(orcs, 0).Empty());
}

TEST(Encounter, ConditionsCountDownAtTheStartOfTheirOwnersTurnAndRunOut) {
    Encounter e = Party();
    const std::size_t ala[] = {0};
    // The condition with a count of 2 counts down. The one given nullopt has no count and never
    // runs out.
    e.AddCondition(ala, "Ogłuszony"_cp, 2);
    e.AddCondition(ala, "Przewrócony"_cp, std::nullopt);
    EXPECT_EQ(Last(e), "Runda 1 — Ala: stan „Przewrócony”");
    // Ala's own turn counts her condition from 2 to 1. Five more Nexts bring her turn in round 2,
    // where the count reaches 0 and the condition is marked "koniec". It is removed on her turn in
    // round 3.
    e.Next();  // Ala: 2 -> 1
    EXPECT_EQ(Cp1250ToUtf8(ConditionsText(e.Fighters()[0])), "Ogłuszony (1), Przewrócony");
    for (int i = 0; i < 5; ++i) e.Next();  // round 2, Ala again: 1 -> 0, ran out
    EXPECT_EQ(e.Round(), 2);
    EXPECT_EQ(Cp1250ToUtf8(ConditionsText(e.Fighters()[0])), "Ogłuszony (koniec), Przewrócony");
    EXPECT_EQ(Last(e), "Runda 2 — Ala: koniec stanu „Ogłuszony”");
    for (int i = 0; i < 5; ++i) e.Next();  // round 3: the marked one goes
    EXPECT_EQ(Cp1250ToUtf8(ConditionsText(e.Fighters()[0])), "Przewrócony");
    // The Polish plural is chosen by count: 1 gives "runda", 3 and 22 give "rundy", and 12 gives
    // "rund".
    EXPECT_EQ(RoundsText(1), "1 runda");
    EXPECT_EQ(RoundsText(3), "3 rundy");
    EXPECT_EQ(RoundsText(12), "12 rund");
    EXPECT_EQ(RoundsText(22), "22 rundy");
}

TEST(Encounter, RemovingTheFighterWhoseTurnItIsLetsNextGoOnWithTheOneAfter) {
    Encounter e = Party();
    // Two Nexts put the turn on Bor. After he is removed, the next Next goes to Ork (1), who
    // followed him.
    e.Next();
    e.Next();  // Bor
    const std::size_t bor[] = {1};
    e.Remove(bor);
    e.Next();
    EXPECT_EQ(e.Fighters()[static_cast<std::size_t>(e.Turn())].name, "Ork (1)");
}

// Every kind of change, undone one by one back to the start and made again.
TEST(Encounter, EveryChangeIsUndoneAndRedoneExactly) {
    // Three results for the three orc rows. Wilk is of kind Other, so MonsterRows leaves him out.
    ScriptedDice dice{{10, 4}, {10, 10}, {10, 6}};
    Encounter e = Party();
    const std::size_t two[] = {2, 3};
    const std::size_t one[] = {1};
    // Covers all six rows: Party's five plus Wilk, added in step 1.
    const std::size_t all[] = {0, 1, 2, 3, 4, 5};
    const std::vector<std::function<EncounterChange(Encounter&)>> steps = {
        [](Encounter& x) { return x.Add({Make("Wilk", FighterKind::Other, 5, 3)}); },
        [&](Encounter& x) { return x.RollInitiative(x.MonsterRows(), 10, "k10"); },
        [](Encounter& x) { return x.Next(); },
        [&](Encounter& x) { return x.Damage(two, 7); },
        [&](Encounter& x) { return x.Heal(two, 2); },
        [&](Encounter& x) { return x.AddCondition(one, "Ogłuszony"_cp, 1); },
        [](Encounter& x) { return x.Next(); },
        [](Encounter& x) { return x.Next(); },
        [](Encounter& x) { return x.Move(4, -1); },
        [](Encounter& x) { return x.SetInitiative(0, -3); },
        [](Encounter& x) { return x.SetEz(2, 40); },
        [](Encounter& x) { return x.SetModifier(1, -2); },
        [&](Encounter& x) { return x.ClearConditions(all); },
        [&](Encounter& x) { return x.Remove(two); },
        [](Encounter& x) { return x.Previous(); },
    };
    // states[i] holds the file text before step i + 1. Undoing must reproduce each earlier text in
    // reverse order, and redoing must reproduce each later text going forward.
    std::vector<std::string> states = {EncounterFileText(e)};
    std::vector<EncounterChange> changes;
    for (const auto& step : steps) {
        changes.push_back(step(e));
        // An empty change here would leave that step with nothing to undo or redo.
        ASSERT_FALSE(changes.back().Empty()) << "step " << changes.size();
        states.push_back(EncounterFileText(e));
    }
    const std::vector<Fighter> finalFighters = e.Fighters();
    // A move keeps only its two rows; damage only the rows it changed; an addition the whole list.
    EXPECT_EQ(changes[8].rowsAfter.size(), 2u);
    EXPECT_TRUE(changes[8].Moved());
    EXPECT_FALSE(changes[3].Moved());
    EXPECT_EQ(changes[3].rowsAfter.size(), 2u);
    EXPECT_TRUE(changes[0].wholeList);
    // The condition i-- > 0 tests before decrementing, so the body sees size − 1 down to 0 without
    // the unsigned index wrapping.
    for (std::size_t i = changes.size(); i-- > 0;) {
        e.Undo(changes[i]);
        ASSERT_EQ(EncounterFileText(e), states[i]) << "undoing step " << i + 1;
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
        e.Redo(changes[i]);
        ASSERT_EQ(EncounterFileText(e), states[i + 1]) << "redoing step " << i + 1;
    }
    // After every change is redone, the Fighter values themselves are compared with those after
    // the original steps, not only their file text.
    EXPECT_EQ(e.Fighters(), finalFighters);
}

TEST(Encounter, StateWordsForThePlayers) {
    struct Case {
        int ez, max;
        const char* word;
    };
    // The cases show full or above-maximum EŻ as "zdrowy", 7 of 12 as "ranny", 6 down to 1 of 12
    // as "ciężko ranny", and 0 or less as "nieprzytomny". A maximum of 0 with EŻ 5 also gives
    // "zdrowy".
    const Case cases[] = {{12, 12, "zdrowy"},       {15, 12, "zdrowy"},      {7, 12, "ranny"},
                          {6, 12, "ciężko ranny"},  {1, 12, "ciężko ranny"}, {0, 12, "nieprzytomny"},
                          {-3, 12, "nieprzytomny"}, {5, 0, "zdrowy"}};
    for (const Case& c : cases) {
        Fighter f = Make("X", FighterKind::Monster, c.max);
        f.ez = c.ez;
        EXPECT_EQ(Cp1250ToUtf8(FighterStateText(StateOf(f))), c.word) << c.ez << "/" << c.max;
    }
}

TEST(Encounter, ACharacterJoinsAsTheSheetWorksItOut) {
    TempDir dir;
    const std::string path = dir.File("bor.pkc");
    ASSERT_TRUE(SavePkcFile(path, tolvek::test::SampleWarrior()));
    // The sample warrior read back from the .pkc file keeps its file path, so the fighter can be
    // linked to the file.
    const std::optional<Fighter> bor = FighterFromPkc(path);
    ASSERT_TRUE(bor);
    EXPECT_EQ(bor->name, "Bor");
    EXPECT_EQ(bor->kind, FighterKind::Character);
    EXPECT_EQ(bor->ez, 39);
    EXPECT_EQ(bor->ezMax, 39);
    EXPECT_EQ(bor->ob, 45);
    EXPECT_EQ(bor->file, path);
    std::string error;
    // A missing file gives no fighter and an error message that names the file.
    EXPECT_FALSE(FighterFromPkc(dir.File("brak.pkc"), &error));
    EXPECT_NE(error.find("brak.pkc"), std::string::npos);

    CMonster monster = tolvek::test::NamedMonster("Ork");
    monster.m_ez = 12;
    monster.m_ob = 25;
    const Fighter ork = FighterFromMonster(monster, "Ork (1)");
    EXPECT_EQ(ork.kind, FighterKind::Monster);
    EXPECT_EQ(ork.ez, 12);
    EXPECT_EQ(ork.ezMax, 12);
    EXPECT_EQ(ork.ob, 25);
    // An OB far beyond the limit is clamped to kMaxEncounterNumber.
    monster.m_ob = 4'000'000'000u;  // a damaged catalogue: kept within the bounds
    EXPECT_EQ(FighterFromMonster(monster, "Ork (2)").ob, kMaxEncounterNumber);
}

TEST(Encounter, MoreFightersThanTheLimitAreRefusedWholeWithTheReason) {
    Encounter e;
    // One short of the limit is accepted. Adding two more would exceed it, so both are refused,
    // and neither the list nor the log changes. Adding one then reaches the limit exactly.
    std::vector<Fighter> many(kMaxFighters - 1, Make("X", FighterKind::Other, 1));
    ASSERT_TRUE(e.Add(std::move(many)).refusal.empty());
    const std::size_t logSize = e.Log().size();
    const EncounterChange refused = e.Add({Make("A", FighterKind::Other, 1), Make("B", FighterKind::Other, 1)});
    EXPECT_EQ(Cp1250ToUtf8(refused.refusal),
              "Walka może mieć najwyżej 10 000 uczestników: jest ich 9 999, dodawanych 2. Nikogo nie dodano.");
    EXPECT_TRUE(refused.Empty());
    EXPECT_EQ(e.Fighters().size(), kMaxFighters - 1);
    EXPECT_EQ(e.Log().size(), logSize);
    const EncounterChange last = e.Add({Make("A", FighterKind::Other, 1)});
    EXPECT_TRUE(last.refusal.empty());
    EXPECT_EQ(e.Fighters().size(), kMaxFighters);
    EXPECT_EQ(Cp1250ToUtf8(*FighterLimitRefusal(kMaxFighters, 1)),
              "Walka może mieć najwyżej 10 000 uczestników: jest ich 10 000, dodawanych 1. Nikogo nie dodano.");
    // Zero present plus SIZE_MAX added is still refused, so the sum is not allowed to wrap around
    // to a small count.
    EXPECT_TRUE(FighterLimitRefusal(0, static_cast<std::size_t>(-1)));
}

TEST(Encounter, CopyNumbersNeverOverflow) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> next;
    };
    // Numbers past the int range continue, and 999999999999 leads on to 1000000000000. A present
    // number of 1000000000000 or more is not taken as a copy number, and neither is a negative,
    // non-digit or empty one, so counting continues from the highest valid number.
    const Case cases[] = {
        {{"Ork (2147483647)"}, {"Ork (2147483648)", "Ork (2147483649)"}},
        {{"Ork (999999999999)", "Ork (3)"}, {"Ork (1000000000000)", "Ork (1000000000001)"}},
        {{"Ork (1000000000000)", "Ork (3)"}, {"Ork (4)", "Ork (5)"}},                  // beyond the count: not a copy's
        {{"Ork (99999999999999999999)", "Ork (1)"}, {"Ork (2)", "Ork (3)"}},           // beyond 64 bits
        {{"Ork (-5)", "Ork (x)", "Ork ()"}, {"Ork (1)", "Ork (2)"}},
    };
    for (const Case& c : cases) {
        Encounter e;
        std::vector<Fighter> fighters;
        for (const std::string& name : c.present) fighters.push_back(Make(name, FighterKind::Monster, 1));
        e.Add(std::move(fighters));
        EXPECT_EQ(e.CopyNames("Ork", 2), c.next) << c.present[0];
    }
}

// ---- The file -------------------------------------------------------------------

TEST(EncounterFile, CharacterPathsAreKeptFromTheEncounterFilesFolder) {
    TempDir dir;
    const std::filesystem::path root = dir.Path();
    // The encounter file lives in root/walki. Paths inside that folder are stored relative, with
    // forward slashes, after ".." is resolved. Paths outside it, including "walkiX", which only
    // shares the prefix, are stored absolute.
    const std::string kcw = Utf8FromPath(root / "walki" / "walka.kcw");
    const auto at = [&root](std::initializer_list<const char*> parts) {
        std::filesystem::path p = root;
        for (const char* part : parts) p /= PathFromUtf8(part);
        return Utf8FromPath(p);
    };
    struct Case {
        std::string character;
        std::string stored;
    };
    const Case cases[] = {
        {at({"walki", "bor.pkc"}), "bor.pkc"},
        {at({"walki", "drużyna", "żmija.pkc"}), "drużyna/żmija.pkc"},
        {at({"walki", "drużyna", "..", "bor.pkc"}), "bor.pkc"},
        {at({"bor.pkc"}), at({"bor.pkc"})},                    // beside the folder: absolute
        {at({"walkiX", "bor.pkc"}), at({"walkiX", "bor.pkc"})},  // a name that only starts the same
        {at({"walki", "..", "inne", "bor.pkc"}), at({"inne", "bor.pkc"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredCharacterPath(c.character, kcw), c.stored) << c.character;
        // Resolving a stored path must give back the lexically normalised absolute path of the
        // character.
        EXPECT_EQ(ResolvedCharacterPath(c.stored, kcw),
                  Utf8FromPath(PathFromUtf8(c.character).lexically_normal()))
            << c.stored;
    }
    // Relative paths in, from whatever folder the program is in.
    const ScopedCurrentDir here(root);
    EXPECT_EQ(StoredCharacterPath("walki/bor.pkc", "walki/walka.kcw"), "bor.pkc");
    EXPECT_EQ(StoredCharacterPath("bor.pkc", "walki/walka.kcw"), at({"bor.pkc"}));
    EXPECT_EQ(ResolvedCharacterPath("bor.pkc", "walki/walka.kcw"), at({"walki", "bor.pkc"}));
}

TEST(EncounterFile, OpeningResolvesThePathsAndRefusesNul) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "walki");
    const std::string kcw = Utf8FromPath(dir.Path() / "walki" / "walka.kcw");
    Encounter e;
    e.Add({Make("Bor", FighterKind::Character, 39)});
    std::string text = EncounterFileText(e);
    // A character with no file is written as "plik": null. The tests below replace that text to
    // make their variants.
    const std::string noFile = "\"plik\": null";
    ASSERT_NE(text.find(noFile), std::string::npos);

    // An earlier version's path, relative to where the program ran: from the encounter file's folder.
    std::string old = text;
    // A relative path left in the file is resolved from the encounter file's folder, not from the
    // current folder.
    old.replace(old.find(noFile), noFile.size(), "\"plik\": \"bor.pkc\"");
    TempDir::WriteAll(kcw, old);
    const EncounterRead read = LoadEncounterFile(kcw);
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(*read.encounter->Fighters()[0].file, Utf8FromPath(dir.Path() / "walki" / "bor.pkc"));

    std::string nul = text;
    // The escaped NUL inside the path makes the whole file be refused, and the message names the
    // field.
    nul.replace(nul.find(noFile), noFile.size(), "\"plik\": \"bor\\u0000.pkc\"");
    const EncounterRead refused = ParseEncounter(nul, "a.kcw");
    EXPECT_FALSE(refused.encounter);
    EXPECT_EQ(Cp1250ToUtf8(refused.message),
              "Plik „a.kcw” nie jest plikiem walki albo jest uszkodzony (uczestnicy[0].plik: ścieżka ze znakiem NUL).");
}

TEST(EncounterFile, IsNeverSavedOverACharacterItHolds) {
    TempDir dir;
    const std::string pkc = dir.File("bor.pkc");
    ASSERT_TRUE(SavePkcFile(pkc, tolvek::test::SampleWarrior()));
    const std::string before = TempDir::ReadAll(pkc);
    Encounter e;
    e.Add({*FighterFromPkc(pkc)});
    std::string message;
    // "./bor.pkc" names the same file as pkc by another spelling. The save is refused with both
    // paths in the message, and the character file keeps its bytes.
    EXPECT_FALSE(SaveEncounterFile(dir.File("./bor.pkc"), e, &message));
    EXPECT_EQ(Cp1250ToUtf8(message), "Nie można zapisać pliku walki: " + dir.File("./bor.pkc") +
                                         " (to plik postaci " + pkc + ", z którego walka czyta uczestnika)");
    EXPECT_EQ(TempDir::ReadAll(pkc), before);
}


TEST(EncounterFile, KeepsEverythingThroughSaveAndOpen) {
    TempDir dir;
    Encounter e = Party();
    const std::size_t ala[] = {0};
    e.AddCondition(ala, "Ogłuszony"_cp, 2);
    e.Fighters();
    // Ala's turn counts her condition from 2 to 1, so the file shows tura 0 and rundy 1.
    e.Next();
    const std::string path = dir.File("walka.kcw");
    std::string message;
    ASSERT_TRUE(SaveEncounterFile(path, e, &message)) << message;
    const EncounterRead read = LoadEncounterFile(path);
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(EncounterFileText(*read.encounter), EncounterFileText(e));
    // A file saved normally carries no recoveryOf.
    EXPECT_FALSE(read.recoveryOf);

    const JsonValue json = *ParseJson(TempDir::ReadAll(path)).value;
    EXPECT_EQ(json.Find("wersja")->AsInt(), 1);
    EXPECT_EQ(json.Find("tura")->AsInt(), 0);
    const JsonValue& ala0 = json.Find("uczestnicy")->Items()[0];
    EXPECT_EQ(ala0.Find("rodzaj")->AsString(), "postać");
    EXPECT_EQ(ala0.Find("stany")->Items()[0].Find("nazwa")->AsString(), "Ogłuszony");
    EXPECT_EQ(ala0.Find("stany")->Items()[0].Find("rundy")->AsInt(), 1);
    EXPECT_TRUE(ala0.Find("plik")->IsNull());
    EXPECT_EQ(json.Find("dziennik")->Items().back().AsString(), "Runda 1 — tura: Ala");
}

TEST(EncounterFile, RefusesWhatIsNotAnEncounterNamingTheFile) {
    const std::string good = EncounterFileText(Party());
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        const char* detail;
    };
    // Each case breaks one thing in a valid file. "tura" is null before any turn, and 5 is out of
    // range for five fighters, whose indices run 0 to 4. A 300-character name is too long, and a
    // character outside CP1250 is refused.
    const Case cases[] = {
        {"nie JSON", "Plik „a.kcw” nie jest plikiem walki albo jest uszkodzony ("},
        {"[]", "(plik: oczekiwano obiektu)"},
        {replaced("\"wersja\": 1", "\"wersja\": 2"), "(wersja: liczba spoza zakresu 1..1)"},
        {replaced("\"wersja\": 1", "\"wersjaX\": 1"), "(wersja: brak klucza)"},
        {replaced("\"ez\": 20", "\"ez\": \"20\""), "(uczestnicy[0].ez: oczekiwano liczby całkowitej)"},
        {replaced("\"ez\": 20", "\"ez\": 20.5"), "(uczestnicy[0].ez: oczekiwano liczby całkowitej)"},
        {replaced("\"ez\": 20", "\"ez\": 99999999999"), "(uczestnicy[0].ez: liczba spoza zakresu"},
        {replaced("\"tura\": null", "\"tura\": 5"), "(tura: liczba spoza zakresu 0..4)"},
        {replaced("\"rodzaj\": \"postać\"", "\"rodzaj\": \"smok\""), "(uczestnicy[0].rodzaj: oczekiwano"},
        {replaced("\"nazwa\": \"Ala\"", "\"nazwa\": \"A\u4e00\""), "(uczestnicy[0].nazwa: znak spoza"},
        {replaced("\"stany\": []", "\"stany\": {}"), "(uczestnicy[0].stany: oczekiwano listy)"},
        {replaced("\"nazwa\": \"Ala\"", "\"nazwa\": \"" + std::string(300, 'a') + "\""),
         "(uczestnicy[0].nazwa: tekst za długi)"},
        {replaced("\"runda\": 1", "\"runda\": 0"), "(runda: liczba spoza zakresu"},
    };
    for (const Case& c : cases) {
        const EncounterRead read = ParseEncounter(c.text, "a.kcw");
        EXPECT_FALSE(read.encounter) << c.detail;
        EXPECT_NE(Cp1250ToUtf8(read.message).find(c.detail), std::string::npos) << Cp1250ToUtf8(read.message);
    }
    TempDir dir;
    const EncounterRead missing = LoadEncounterFile(dir.File("brak.kcw"));
    // The open error names the missing file's path.
    EXPECT_NE(Cp1250ToUtf8(missing.message).find("Nie można otworzyć pliku walki: " + dir.File("brak.kcw")),
              std::string::npos);
}

}  // namespace
