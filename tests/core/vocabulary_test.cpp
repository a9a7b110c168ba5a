/*
 * Checks the vocabulary's lookups: each code gives its display text, its options-file identifier,
 * its alignment axes or its social-class group, and a code outside its list gives an empty text or
 * -1. Each test goes straight from a code to the expected value, so a renamed or reordered entry
 * shows up as a single failed comparison.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Cp1250.h"
#include "core/Vocabulary.h"

using namespace tolvek;

namespace {

// The texts are compared byte for byte. Trailing blanks and spacing such as "Neutralny- Dobry" are
// part of what the functions must return, so trimming or tidying an entry breaks this test.
TEST(Vocabulary, TextsKeepTheirExactSpellingAndTrailingBlanks) {
    struct Case {
        std::string_view actual;
        std::string_view expected;
    };
    // Each row pairs a lookup result with the exact expected text. A failing row prints both
    // string views.
    const Case cases[] = {
        {ProfessionName(kZabojca), "Zabójca "_cp},
        {ProfessionName(kCzarnoksieznik), "Czarnoksiężnik "_cp},
        {ProfessionName(kCzarnyRycerz), "Czarny Rycerz"_cp},
        {ProfessionName(kPaladyn), "Paladyn"},
        {ProfessionName(kNoSecondProfession), "--Brak---"},
        {RaceName(kPolElf), "PółElf"_cp},
        {RaceName(kElf), "Elf"},
        {RacePlural(kHobbit), "Hobbici"},
        {RacePlural(kCzlowiek), "Ludzie"},
        {AlignmentName(0), "Praworządny-Dobry"_cp},
        {AlignmentName(1), "Neutralny- Dobry"},
        {AlignmentName(8), "Chaotyczny- Zły"_cp},
        {SocialClassName(1), "Srednia Klasa Niższa"_cp},
        {SocialClassName(5), "Wyższa Klasa Średnia "_cp},
        {SocialClassName(9), "Elita Władzy"_cp},
        {BirthplaceName(0), "Ostrogar "},
        {BirthplaceName(1), "Get-warr"},
        {BirthplaceName(13), "Rejony wysp znajdujących się wokół Orcusa "_cp},
        {BirthplaceName(14), "Miejsce urodzenia bliżej nie znane"_cp},
        {Attributes()[kZYW].label, "Żyw"_cp},
        {Attributes()[kCH].fileId, "CH"},
    };
    // EXPECT_EQ does not stop at the first mismatch, so every wrong text is reported in one run.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Vocabulary, FileIdentifiers) {
    EXPECT_EQ(RaceFileId(kCzlowiek), "czlowiek");
    EXPECT_EQ(RaceFileId(kPolOlbrzym), "pololbrzym");
    EXPECT_EQ(RaceFileId(kReptilion), "reptilion");
    EXPECT_EQ(ProfessionFileId(kCzarnyRycerz), "czrycerz");
    EXPECT_EQ(ProfessionFileId(kAstrolog), "astrolog");
    EXPECT_EQ(ProfessionFileId(kPolbog), "polbog");
    // ResistanceFileKey numbers its keys without padding, so 1 gives "ODP1" and 10 gives "ODP10".
    EXPECT_EQ(ProfessionFileId(kNoSecondProfession), "");  // no options-file key for "--Brak---"
    EXPECT_EQ(ResistanceFileKey(1), "ODP1");
    EXPECT_EQ(ResistanceFileKey(10), "ODP10");
    std::string suffixes;
    // Joining every fileId with a trailing blank checks the order and the count together: eleven
    // attributes, in exactly this order.
    for (const auto& a : Attributes()) suffixes += std::string(a.fileId) + " ";
    EXPECT_EQ(suffixes, "ZYW SF ZR SZ INT MD UM CH PR WI ZW ");
}

// Both ends of each list are probed. -1 lies below the list, and kRaceCount itself is the first
// code past the end.
TEST(Vocabulary, CodesOutsideTheListsHaveNoText) {
    EXPECT_EQ(RaceName(-1), "");
    EXPECT_EQ(RaceName(kRaceCount), "");
    EXPECT_EQ(ProfessionName(19), "");
    EXPECT_EQ(AlignmentName(9), "");
    EXPECT_EQ(BirthplaceName(15), "");
    EXPECT_EQ(SocialClassName(-1), "");
}

// The loop runs from -1 up to kAlignmentCount inclusive, so one code outside the list on each side
// must fall on no axis. The expected sets describe a 3x3 grid. Codes 0, 3 and 6 form the lawful
// column and 0, 1 and 2 the good row. Code 8 is both chaotic and evil, which matches "Chaotyczny-
// Zły", and code 4 lies on no axis.
TEST(Vocabulary, AlignmentAxes) {
    std::set<int> lawful, chaotic, good, evil;
    for (int a = -1; a <= kAlignmentCount; ++a) {
        if (IsLawful(a)) lawful.insert(a);
        if (IsChaotic(a)) chaotic.insert(a);
        if (IsGood(a)) good.insert(a);
        if (IsEvil(a)) evil.insert(a);
    }
    EXPECT_EQ(lawful, (std::set<int>{0, 3, 6}));
    EXPECT_EQ(chaotic, (std::set<int>{2, 5, 8}));
    EXPECT_EQ(good, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(evil, (std::set<int>{6, 7, 8}));
}

TEST(Vocabulary, SocialClassGroups) {
    // Classes 0–2 form group 0, classes 3–5 form group 1, and classes 6–9 form group 2, which
    // holds four classes.
    const int expected[kSocialClassCount] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int c = 0; c < kSocialClassCount; ++c) EXPECT_EQ(SocialClassGroup(c), expected[c]) << c;
    EXPECT_EQ(SocialClassGroup(-1), -1);  // none chosen
    EXPECT_EQ(SocialClassGroup(10), -1);
}

// Label 0 is the male text, yet kMale is 1. A label's index in kSexLabels is therefore not the sex
// code.
TEST(Vocabulary, SexButtons) {
    EXPECT_EQ(kSexLabels[0], "Mężczyzna"_cp);
    EXPECT_EQ(kSexLabels[1], "Kobieta");
    EXPECT_EQ(kMale, 1);
    EXPECT_EQ(kFemale, 0);
}

}  // namespace
