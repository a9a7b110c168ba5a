// The creation window's state without widgets: opening, choosers' hand-back, "Zapisz".

#include <gtest/gtest.h>

#include "character/CharacterForm.h"
#include "character/Generation.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"

namespace tolvek {
namespace {

using test::BuiltInOptions;

// A form whose record passes every save check.
CharacterForm SaveableForm() {
    // Every attribute is 30 plus its index, so none is zero. The bases, all resistances, the name
    // and the codes are filled as well, so PrepareSave refuses nothing until a test spoils one
    // field.
    CharacterForm form;
    CPlayer& p = form.m_player;
    p.m_imie = "Borin";
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 30 + a;
    p.m_baza_psych = 12;
    p.m_baza_fiz = 14;
    p.m_odp.fill(25);
    p.m_rasa_int = kKrasnolud;
    p.m_profesja1_int = kWojownik;
    p.m_profesja2_int = kBrak;
    p.m_charakter_int = 4;
    p.m_ksp_int = 4;
    // Birthplace 0 and title "El" become the record texts "Ostrogar " and "El Borin" in the tests
    // below.
    form.m_miejsce_ur = 0;
    form.m_tytul = "El";
    return form;
}

std::vector<std::string> Texts(const Messages& messages) {
    std::vector<std::string> out;
    for (const RuleMessage& m : messages) out.push_back(m.text);
    return out;
}

// ---- Opening ---------------------------------------------------------------

TEST(OpenCharacterForm, TakesDefaultsFromTheOptions) {
    // Starts from the built-in options and changes only the fields that are checked below.
    COpcje o = BuiltInOptions();
    o.m_rasa = kHobbit;
    o.m_domyslna_profesja1 = kZlodziej;
    o.m_domyslna_profesja2 = kMag;
    o.m_charakter = 7;
    o.m_imie = "Frodo";
    o.m_losuj_ZDiUl = true;
    o.m_tarcza.m_nazwa = "Puklerz";
    o.m_tarcza.m_obplus = 3;
    o.m_zbroja.m_nazwa = "Kolczuga";
    o.m_zbroja.m_ogr_sz = 0.25f;
    o.m_bronie[0].m_nazwa = "Miecz";
    o.m_bronie[9].m_at = 2;

    const CharacterForm form = OpenCharacterForm(o);
    EXPECT_EQ(form.m_rasa, kHobbit);
    EXPECT_EQ(form.m_profesja1, kZlodziej);
    EXPECT_EQ(form.m_profesja2, kMag);
    EXPECT_EQ(form.m_charakter, 7);
    EXPECT_TRUE(form.m_losuj_ZDiUl);
    EXPECT_EQ(form.m_player.m_imie, "Frodo");
    EXPECT_EQ(form.m_player.m_tarcza, o.m_tarcza);
    EXPECT_EQ(form.m_player.m_zbroja, o.m_zbroja);
    EXPECT_EQ(form.m_player.m_bronie, o.m_bronie);
    // The window's own opening state.
    EXPECT_EQ(form.m_ksp, 5);
    EXPECT_EQ(form.m_socialClassMode, OriginMode::Roll);
    EXPECT_EQ(form.m_birthplaceMode, OriginMode::Roll);
    // -1 means no birthplace has been chosen; a later save turns it into an empty text.
    EXPECT_EQ(form.m_miejsce_ur, -1);
    EXPECT_EQ(form.m_plec, kMale);
    EXPECT_EQ(form.m_player.m_ksp_int, 0);
    EXPECT_EQ(form.m_tytul, "");
    EXPECT_EQ(form.m_player.m_opis, "");
    EXPECT_EQ(form.m_player.m_zyw, 0);
    EXPECT_EQ(form.m_player.m_odp[9], 0);
    EXPECT_EQ(form.m_levels1, 0u);
    EXPECT_EQ(form.m_ulomnosci, EmptyHandicapSlots());
    EXPECT_EQ(form.m_zdolnosci, EmptyAbilitySlots());
}

TEST(OpenCharacterForm, DefaultsOutsideTheListsFallBack) {
    // A default COpcje with values outside every list. Race, first profession and alignment fall
    // back to 0, but the second profession falls back to kBrak.
    COpcje o;
    o.m_rasa = 12;
    o.m_domyslna_profesja1 = 18;
    o.m_domyslna_profesja2 = -4;
    o.m_charakter = 99;
    const CharacterForm form = OpenCharacterForm(o);
    EXPECT_EQ(form.m_rasa, 0);
    EXPECT_EQ(form.m_profesja1, 0);
    EXPECT_EQ(form.m_profesja2, kBrak);
    EXPECT_EQ(form.m_charakter, 0);
}

// ---- "Zapisz" ------------------------------------------------------------------

TEST(PrepareSave, BeforeAnyGenerationAllThreeChecksFailInOrder) {
    CharacterForm form = OpenCharacterForm(BuiltInOptions());
    // Nothing has been generated yet, so the name, an attribute and the resistances all fail. The
    // messages come in that order, and the first one is not system-modal.
    const SaveCheck check = PrepareSave(form);
    EXPECT_TRUE(check.refused);
    EXPECT_EQ(Texts(check.messages),
              (std::vector<std::string>{std::string(kNoNameMessage), std::string(kZeroAttributeMessage),
                                        std::string(kZeroResistanceMessage)}));
    EXPECT_FALSE(check.messages[0].systemModal);
    // The texts are filled all the same.
    EXPECT_EQ(form.m_player.m_rasa, "Człowiek"_cp);
    EXPECT_EQ(form.m_player.m_ulomnosci[6], "[brak]");
}

TEST(PrepareSave, EachZeroThatCounts) {
    struct Case {
        const char* what;
        // Each case spoils one field of a fresh saveable form. An empty message means the save
        // must go ahead.
        void (*spoil)(CPlayer&);
        std::string_view message;  // empty: the save goes ahead
    };
    // ŻYW, UM and PR must not be zero, but WI and ZW may be. Negative values pass. A zero in
    // either base or in the tenth resistance gives the resistance message.
    const Case cases[] = {
        {"ŻYW 0", [](CPlayer& p) { p.m_zyw = 0; }, kZeroAttributeMessage},
        {"UM 0", [](CPlayer& p) { p.m_um = 0; }, kZeroAttributeMessage},
        {"PR 0", [](CPlayer& p) { p.m_pr = 0; }, kZeroAttributeMessage},
        {"WI 0 may be saved", [](CPlayer& p) { p.m_wi = 0; }, {}},
        {"ZW 0 may be saved", [](CPlayer& p) { p.m_zw = 0; }, {}},
        {"negative values may be saved", [](CPlayer& p) { p.m_sf = -5; p.m_odp[3] = -1; }, {}},
        {"psychic base 0", [](CPlayer& p) { p.m_baza_psych = 0; }, kZeroResistanceMessage},
        {"physical base 0", [](CPlayer& p) { p.m_baza_fiz = 0; }, kZeroResistanceMessage},
        {"Odp 10 0", [](CPlayer& p) { p.m_odp[9] = 0; }, kZeroResistanceMessage},
        {"empty name", [](CPlayer& p) { p.m_imie.clear(); }, kNoNameMessage},
    };
    for (const Case& c : cases) {
        CharacterForm form = SaveableForm();
        c.spoil(form.m_player);
        const SaveCheck check = PrepareSave(form);
        // A passing save must carry no message at all; a refused one must carry exactly the
        // expected message.
        if (c.message.empty()) {
            EXPECT_FALSE(check.refused) << c.what;
            EXPECT_TRUE(check.messages.empty()) << c.what;
        } else {
            EXPECT_TRUE(check.refused) << c.what;
            EXPECT_EQ(Texts(check.messages), std::vector<std::string>{std::string(c.message)}) << c.what;
        }
    }
}

TEST(PrepareSave, FillsTheTextsFromTheCodes) {
    CharacterForm form = SaveableForm();
    form.m_player.m_profesja1_int = kZabojca;
    form.m_player.m_profesja2_int = kCzarnoksieznik;
    form.m_player.m_poziom1 = 3;
    form.m_player.m_poziom2 = 2;
    form.m_ulomnosci[0] = {31, "Sknerus"};
    form.m_zdolnosci[1] = {2, "Akrobata"};
    form.m_zawody = {"Kowal specjalista", "Rybak"};
    const SaveCheck check = PrepareSave(form);
    ASSERT_FALSE(check.refused);
    const CPlayer& p = check.record;
    // The codes become texts: alignment 4 gives "Neutralny- Neutralny", KSP 4 gives "Średnia Klasa
    // Średnia", and the two professions are joined by a dash, each keeping the spaces its name
    // carries.
    EXPECT_EQ(p.m_charakter, "Neutralny- Neutralny");
    EXPECT_EQ(p.m_profesja, "Zabójca  - Czarnoksiężnik "_cp);
    EXPECT_EQ(p.m_rasa, "Krasnolud");
    EXPECT_EQ(p.m_miejsce_ur, "Ostrogar ");
    EXPECT_EQ(p.m_ksp, "Średnia Klasa Średnia"_cp);
    EXPECT_EQ(p.m_imie, "El Borin");
    // The form's player was given levels 3 and 2, yet the record carries 0 for both.
    EXPECT_EQ(p.m_poziom1, 0u);
    EXPECT_EQ(p.m_poziom2, 0u);
    EXPECT_EQ(p.m_ulomnosci[0], "Sknerus");
    EXPECT_EQ(p.m_ulomnosci[1], "[brak]");
    EXPECT_EQ(p.m_zdolnosci[0], "[brak]");
    EXPECT_EQ(p.m_zdolnosci[1], "Akrobata");  // all seven slots as they stand
    EXPECT_EQ(p.m_zawody[0], "Kowal specjalista");
    EXPECT_EQ(p.m_zawody[1], "Rybak");
    // Trade slots past the two that were given stay empty.
    for (int i = 2; i < kTradeSlots; ++i) EXPECT_EQ(p.m_zawody[i], "") << i;
    // The form's record holds the same, but the name as the name box shows it.
    CPlayer bare = p;
    bare.m_imie = "Borin";
    // With the title removed again, SameStoredFields finds the form's player and the record equal.
    EXPECT_TRUE(form.m_player.SameStoredFields(bare));
}

TEST(PrepareSave, OneProfessionAloneAndNoSelectionsGiveEmptyTexts) {
    CharacterForm form = SaveableForm();
    // -1 for birthplace and KSP means no selection and gives empty texts. A second profession of
    // kBrak leaves the first name alone, with no dash.
    form.m_miejsce_ur = -1;
    form.m_player.m_ksp_int = -1;
    PrepareSave(form);
    EXPECT_EQ(form.m_player.m_profesja, "Wojownik");
    EXPECT_EQ(form.m_player.m_miejsce_ur, "");
    EXPECT_EQ(form.m_player.m_ksp, "");
}

TEST(PrepareSave, TheTitleGoesBeforeTheNameOnceHoweverOftenSaved) {
    CharacterForm form = SaveableForm();
    // Saving twice still gives a single title, because the title goes onto the record's name and
    // never onto the form's player.
    EXPECT_EQ(PrepareSave(form).record.m_imie, "El Borin");
    EXPECT_EQ(PrepareSave(form).record.m_imie, "El Borin");
    EXPECT_EQ(form.m_player.m_imie, "Borin");
    form.m_player.m_zyw = 0;  // refused saves add nothing either
    EXPECT_TRUE(PrepareSave(form).refused);
    form.m_player.m_zyw = 5;
    EXPECT_EQ(PrepareSave(form).record.m_imie, "El Borin");
}

TEST(PrepareSave, NoTitleForTheLowerClassesOrBeforeAnyTitle) {
    // Both "-" and an empty title leave the name bare.
    for (std::string title : {"-", ""}) {
        CharacterForm form = SaveableForm();
        form.m_tytul = title;
        EXPECT_EQ(PrepareSave(form).record.m_imie, "Borin") << "title '" << title << "'";
    }
}

TEST(PrepareSave, ARefusedSaveStillFillsTheRecord) {
    CharacterForm form = SaveableForm();
    form.m_player.m_zyw = 0;
    form.m_tytul = "Tan";
    const SaveCheck check = PrepareSave(form);
    EXPECT_TRUE(check.refused);
    // Even a refused save gives the record the name with its title and gives the form's player its
    // texts.
    EXPECT_EQ(check.record.m_imie, "Tan Borin");
    EXPECT_EQ(form.m_player.m_imie, "Borin");
    EXPECT_EQ(form.m_player.m_rasa, "Krasnolud");
}

TEST(PrepareSave, AfterARefusedGenerationTheTextsAreThoseOfTheCharacterOnShow) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_player.m_imie = "Ragnar";
    form.m_rasa = kCzlowiek;
    form.m_profesja1 = kWojownik;
    form.m_profesja2 = kBrak;
    form.m_charakter = 0;
    // SeedReproducibly fixes the rolls, so this first generation succeeds with the same numbers on
    // every run.
    SeedReproducibly(7);
    ASSERT_TRUE(PressGenerate(form, opcje).generated);
    const CPlayer rolled = form.m_player;

    form.m_rasa = kKrasnolud;  // a Półbóg Krasnolud is refused
    form.m_profesja1 = kPolbog;
    form.m_profesja2 = kWojownik;
    form.m_charakter = 4;
    ASSERT_FALSE(PressGenerate(form, opcje).generated);
    // The save uses the character from the last successful generation: Człowiek, Wojownik,
    // alignment 0, both as texts and as codes, and its SF equal to the rolled value, not the
    // refused selection now held by the form.
    const SaveCheck check = PrepareSave(form);
    ASSERT_FALSE(check.refused);
    EXPECT_EQ(check.record.m_rasa, "Człowiek"_cp);
    EXPECT_EQ(check.record.m_profesja, "Wojownik");
    EXPECT_EQ(check.record.m_charakter, std::string(AlignmentName(0)));
    EXPECT_EQ(check.record.m_rasa_int, kCzlowiek);
    EXPECT_EQ(check.record.m_profesja1_int, kWojownik);
    EXPECT_EQ(check.record.m_profesja2_int, kBrak);
    EXPECT_EQ(check.record.m_charakter_int, 0);
    EXPECT_EQ(check.record.m_sf, rolled.m_sf);
}

TEST(PrepareSave, OnlyTheFirstTenTradesAreKept) {
    CharacterForm form = SaveableForm();
    // Twelve trades, "Zawód 0" to "Zawód 11", are offered; the record keeps them from index 0 up
    // to index 9.
    for (int i = 0; i < 12; ++i) form.m_zawody.push_back("Zawód "_cp.data() + std::to_string(i));
    PrepareSave(form);
    EXPECT_EQ(form.m_player.m_zawody[0], "Zawód 0"_cp);
    EXPECT_EQ(form.m_player.m_zawody[9], "Zawód 9"_cp);
}

TEST(PrepareSave, FewerTradesAfterANewGenerationLeaveEmptySlots) {
    CharacterForm form = SaveableForm();
    form.m_zawody = {"a", "b", "c", "d", "e"};
    PrepareSave(form);
    // The second save, with only two trades, must clear the slots from index 2 on that the five
    // earlier trades filled.
    form.m_zawody = {"f", "g"};
    PrepareSave(form);
    EXPECT_EQ(form.m_player.m_zawody[0], "f");
    EXPECT_EQ(form.m_player.m_zawody[1], "g");
    for (int i = 2; i < kTradeSlots; ++i) EXPECT_EQ(form.m_player.m_zawody[i], "") << i;
}

TEST(PrepareSave, AGeneratedCharacterSavesAndReadsBack) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_profesja2 = kBrak;
    form.m_player.m_imie = "Ragnar";
    form.m_levels1 = 3;
    form.m_losuj_ZDiUl = true;
    // A fixed seed, three levels and m_losuj_ZDiUl set give a fuller generation before the file
    // round trip.
    SeedReproducibly(2024);
    ASSERT_TRUE(PressGenerate(form, opcje).generated);
    const SaveCheck check = PrepareSave(form);
    ASSERT_FALSE(check.refused);

    test::TempDir dir;
    const std::string path = dir.File("ragnar.pkc");
    std::string error;
    // SavePkcFile fills error on failure, and the assertion prints it.
    ASSERT_TRUE(SavePkcFile(path, check.record, &error)) << error;
    CPlayer back;
    ASSERT_EQ(LoadPkcFile(path, back), PkcLoadResult::Loaded);
    // The record read back matches the saved one on the stored fields, and level 1 reads back as
    // 0.
    EXPECT_TRUE(back.SameStoredFields(check.record));
    EXPECT_EQ(back.m_poziom1, 0u);
    // Only the name's last six bytes are checked, because a title may come before it.
    EXPECT_EQ(back.m_imie.substr(back.m_imie.size() - 6), "Ragnar");
}

}  // namespace
}  // namespace tolvek
