// The .pkc character file: byte layout, length prefixes, damaged files.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "support/OrdinaryUser.h"
#include "support/OtherPrograms.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace tolvek {
namespace {

using test::AsOrdinaryUser;
using test::FileSizeLimit;
using test::ScopedWriteFault;
using test::TempDir;

// Builds a byte string from values 0 to 255, one char per value, so a test can spell layouts that
// hold zero bytes and high bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Spells a 32-bit value little-endian, lowest byte first. For example, 70000 = 0x00011170 gives 70
// 11 01 00.
std::string Le32(std::uint32_t v) {
    return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
                  static_cast<int>(v >> 24)});
}

// Copies the bit pattern into the float without arithmetic conversion, so negative zero and NaN
// payloads reach the record exactly as given.
float FloatFromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Reverses FloatFromBits, so a round trip can be compared by bits and not by float ==, under which
// a NaN never equals itself.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A record with every stored field set to something other than the default:
// the sample character with the file's edge values.
CPlayer FullRecord() {
    CPlayer p = test::SampleCharacter();
    p.m_rasa_int = kKrasnolud;
    // The value is above the signed 32-bit range, so the level must be stored and read as an
    // unsigned 32-bit number to come back as 4000000000.
    p.m_poziom2 = 4000000000u;
    // A negative base makes the four stored bytes FF-filled, which catches a reader that treats
    // the field as unsigned.
    p.m_baza_psych = -7;
    for (int i = 0; i < kHandicapSlots; ++i) p.m_ulomnosci[static_cast<std::size_t>(i)] = "Ułomność " + std::to_string(i);
    p.m_ulomnosci[2] = "[brak]";
    for (int i = 0; i < kAbilitySlots; ++i) p.m_zdolnosci[static_cast<std::size_t>(i)] = "Zdolność " + std::to_string(i);
    for (int i = 0; i < 6; ++i) p.m_zawody[static_cast<std::size_t>(i)] = "Zawód " + std::to_string(i);
    for (int r = 0; r < kWeaponRows; ++r) {
        CBron& b = p.m_bronie[static_cast<std::size_t>(r)];
        // Only the first three weapon rows get names. Named rows and rows with an empty name (a
        // single zero prefix byte) then both occur in one file.
        b.m_nazwa = r < 3 ? "Miecz " + std::to_string(r) : "";
        b.m_bgl = r + 1;
        b.m_tr = r + 2;
        // Op is zero for row 0 and negative after it, while the other fields grow with the row. A
        // field written at another row's position would then show up.
        b.m_op = -r;
        b.m_skut_kl = 100 + r;
        b.m_skut_tn = 200 + r;
        b.m_skut_ob = 300 + r;
        b.m_obplus = r % 3;
        b.m_at = 1;
    }
    p.m_zbroja = {"Kolczuga", 0.25f, 0.1f, 4, 3, 2, 1};
    // -0.0f and 1e-45f (which rounds to the smallest subnormal, bits 00000001) only survive if the
    // limits are stored as raw bits.
    p.m_tarcza = {"Puklerz", -0.0f, 1e-45f, 2};
    return p;
}

// A record whose stored fields differ from FullRecord() everywhere.
CPlayer OtherRecord() {
    // The target of Deserialize in most tests. Each stored field differs from FullRecord() and
    // from the default record, so any field the reader skips would still show its old value
    // afterwards.
    CPlayer p;
    p.m_imie = "x";
    p.m_rasa = "y";
    p.m_rasa_int = 1;
    p.m_charakter_int = 7;
    p.m_ksp_int = 1;
    p.m_profesja1_int = 9;
    p.m_profesja2_int = 9;
    p.m_poziom1 = 9;
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 9;
    p.m_odp.fill(9);
    p.m_zawody.fill("z");
    p.m_ulomnosci.fill("u");
    p.m_zdolnosci.fill("d");
    p.m_zbroja = {"z", 9.0f, 9.0f, 9, 9, 9, 9};
    p.m_tarcza = {"t", 9.0f, 9.0f, 9};
    return p;
}

// Eleven attributes of four bytes each come first: 11 × 4 = 44. In a record whose texts are all
// empty, the name's one-byte length prefix is the byte at this offset.
constexpr std::size_t kImieOffset = 44;  // after the eleven attributes

// With every text empty, each text costs its single zero prefix byte. This is the smallest file a
// save produces.
TEST(PkcFile, EmptyRecordIs523BytesAndReadsBackEqual) {
    CPlayer empty;
    const std::string bytes = empty.Serialize();
    EXPECT_EQ(bytes.size(), 523u);

    // Reading into OtherRecord(), not a fresh record, proves that the empty record's zeros and
    // empty texts overwrite every stored field.
    CPlayer back = OtherRecord();
    std::string error;
    ASSERT_TRUE(back.Deserialize(bytes, &error)) << error;
    EXPECT_TRUE(back.SameStoredFields(empty));
}

TEST(PkcFile, GoldenLayoutOfASmallRecord) {
    CPlayer p;  // every text empty, so the offsets are fixed
    // Attributes with distinct values: the file stores MD before INT, PR before CH, UM after CH.
    p.m_zyw = 1; p.m_sf = 2; p.m_zr = 3; p.m_sz = 4; p.m_int = 5; p.m_md = 6; p.m_um = 7; p.m_ch = 8; p.m_pr = 9;
    // Four distinct bytes show the byte order: the file holds 0D 0C 0B 0A at offset 40.
    p.m_wi = 10; p.m_zw = 0x0A0B0C0D;
    // The profession codes are 16-bit: -2 becomes FE FF at offset 46, and 18 becomes 12 00.
    p.m_profesja1_int = -2;
    p.m_profesja2_int = 18;
    p.m_poziom1 = 0x01020304;
    p.m_poziom2 = 0xFFFFFFFE;
    p.m_charakter_int = -1;
    // The class code takes one byte, so -1 appears as the single FF at offset 65. The alignment
    // code is 32-bit and appears as FF FF FF FF at offset 59.
    p.m_ksp_int = -1;
    // The race code is 16-bit: 0x0102 is written as 02 01 at offset 67.
    p.m_rasa_int = 0x0102;
    p.m_wzrost = 180; p.m_waga = 75; p.m_wiek = -3;
    p.m_baza_fiz = 21;
    p.m_baza_psych = 22;
    p.m_odp[0] = 31;
    p.m_odp[9] = 40;
    p.m_tarcza.m_obplus = 3;
    p.m_tarcza.m_ogr_sz = 0.25f;   // 0x3E800000
    p.m_tarcza.m_ogr_zr = -2.0f;   // 0xC0000000
    p.m_zbroja.m_obplus = 5;
    p.m_zbroja.m_ogr_sz = 0.5f;    // 0x3F000000
    p.m_zbroja.m_ogr_zr = 1.0f;    // 0x3F800000
    p.m_zbroja.m_wyp_kl = 6; p.m_zbroja.m_wyp_tn = 7; p.m_zbroja.m_wyp_obuch = 8;
    // The initializer follows the member order, but the file swaps two members. TN (15) is written
    // before KŁ (14), as the entry at offset 206 expects.
    p.m_bronie[0] = {"", 11, 12, 13, /*kl*/ 14, /*tn*/ 15, /*ob*/ 16, 17, 18};
    // A weapon row is 33 bytes: a 1-byte name prefix plus eight 4-byte fields. Row 10 therefore
    // starts at 193 + 9 × 33 = 490, and its AT at 490 + 29 = 519 fills the last four bytes of 523.
    p.m_bronie[9].m_at = 99;

    const std::string bytes = p.Serialize();
    ASSERT_EQ(bytes.size(), 523u);

    struct Expect {
        std::size_t offset;
        std::string bytes;
        const char* what;
    };
    // The offsets follow from the sizes. The 26 zero bytes at 81 are 10 + 7 + 1 + 7 + 1 empty
    // prefixes. The ten resistances run from 115 to 155 in steps of four. Shield and armour each
    // take 1 + 4 + 4 + 4 = 13 bytes. In both, the limits come as little-endian float bits, for
    // example 0.25f as 00 00 80 3E.
    const Expect expected[] = {
        {0, Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}), "ŻYW SF ZR SZ"},
        {16, Bytes({6, 0, 0, 0, 5, 0, 0, 0}), "MD then INT"},
        {24, Bytes({9, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0}), "PR CH UM"},
        {36, Bytes({10, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A}), "WI ZW"},
        {44, Bytes({0, 0}), "empty name and profession line"},
        {46, Bytes({0xFE, 0xFF, 18, 0}), "profession codes as i16"},
        {50, Bytes({4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}), "levels"},
        {58, Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF}), "alignment text and code"},
        {63, Bytes({0, 0, 0xFF}), "birthplace, class text, class code as one byte"},
        {66, Bytes({0, 2, 1}), "race text and code as i16"},
        {69, Bytes({180, 0, 0, 0, 75, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}), "height weight age"},
        {81, std::string(26, '\0'), "10 trades, 7 handicaps, copy, 7 abilities, copy"},
        {107, Bytes({21, 0, 0, 0, 22, 0, 0, 0}), "physical base before psychic"},
        {115, Bytes({31, 0, 0, 0}), "resistance 1"},
        {151, Bytes({40, 0, 0, 0}), "resistance 10"},
        {155, Bytes({0, 3, 0, 0, 0, 0, 0, 0x80, 0x3E, 0, 0, 0, 0xC0}), "shield: name, OB+, limits"},
        {168, Bytes({0, 5, 0, 0, 0, 0, 0, 0, 0x3F, 0, 0, 0x80, 0x3F}), "armour: name, OB+, limits"},
        {181, Bytes({6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0}), "armour absorption"},
        {193, Bytes({0, 11, 0, 0, 0, 12, 0, 0, 0, 13, 0, 0, 0}), "weapon 1: name, BGŁ, TR, Op"},
        {206, Bytes({15, 0, 0, 0, 14, 0, 0, 0, 16, 0, 0, 0}), "weapon 1: TN before KŁ, then OB"},
        {218, Bytes({17, 0, 0, 0, 18, 0, 0, 0}), "weapon 1: OB+, AT"},
        {519, Bytes({99, 0, 0, 0}), "weapon 10: AT ends the file"},
    };
    // Each slice is compared on its own, and the failure message carries the label and the offset.
    // One wrong field then points at itself instead of shifting everything after it.
    for (const auto& e : expected)
        EXPECT_EQ(bytes.substr(e.offset, e.bytes.size()), e.bytes) << e.what << " at " << e.offset;
}

// The writer chooses the shortest form. Below 255 it writes one byte. Up to 65533 it writes FF
// followed by a 16-bit count. From 65534 on it writes FF FF FF followed by a 32-bit count, because
// FF FF FF and FF FE FF already begin other forms. For example, 256 becomes FF 00 01.
TEST(PkcFile, LengthPrefixFormsOnBothSides) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},
        {1, Bytes({0x01})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {256, Bytes({0xFF, 0x00, 0x01})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF}) + Le32(70000)},
    };
    for (const auto& c : cases) {
        CPlayer p;
        p.m_imie.assign(c.length, 'a');
        // 0xA3 is a code-page letter above 127. The expected slice compares it byte for byte, so
        // the writer must copy text bytes unchanged.
        if (c.length > 0) p.m_imie[0] = '\xA3';  // 'Ł': bytes pass unchanged
        const std::string bytes = p.Serialize();
        // The file grows by the text and by the extra prefix bytes beyond the one an empty name
        // takes. For 256: 523 + 256 + 3 − 1 = 781.
        EXPECT_EQ(bytes.size(), 523 + c.length + c.prefix.size() - 1) << c.length;
        EXPECT_EQ(bytes.substr(kImieOffset, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.substr(kImieOffset + c.prefix.size(), c.length), p.m_imie) << c.length;

        // The decoded name must match, and so must every other stored field. That shows the reader
        // resumed exactly after the text, whatever prefix form it met.
        CPlayer back = OtherRecord();
        ASSERT_TRUE(back.Deserialize(bytes)) << c.length;
        EXPECT_EQ(back.m_imie, p.m_imie) << c.length;
        EXPECT_TRUE(back.SameStoredFields(p)) << c.length;
    }
}

// Both forms here describe the three-byte text "Bor", which a writer would give the single prefix
// byte 03.
TEST(PkcFile, ReaderAcceptsLongFormsForShortTexts) {
    // A reader takes every form, even one longer than a writer would choose.
    const std::string forms[] = {
        Bytes({0xFF, 0x03, 0x00}) + "Bor",
        Bytes({0xFF, 0xFF, 0xFF}) + Le32(3) + "Bor",
    };
    for (const auto& form : forms) {
        std::string bytes = CPlayer().Serialize();
        // This swaps the empty name's single prefix byte for the longer form plus text. The
        // profession that follows must still read as empty, which only holds if the reader skipped
        // exactly the prefix and three bytes.
        bytes.replace(kImieOffset, 1, form);
        CPlayer back;
        ASSERT_TRUE(back.Deserialize(bytes));
        EXPECT_EQ(back.m_imie, "Bor");
        EXPECT_EQ(back.m_profesja, "");
    }
}

TEST(PkcFile, EveryStoredFieldRoundTripsOverOtherValues) {
    const CPlayer p = FullRecord();
    CPlayer back = OtherRecord();
    // m_ob, m_dochod and m_opis are not in the file. The values are set beforehand so the checks
    // at the end can show that reading leaves them alone.
    back.m_ob = -77;
    back.m_dochod = 1234;
    back.m_opis = "notatki";
    ASSERT_TRUE(back.Deserialize(p.Serialize()));
    EXPECT_TRUE(back.SameStoredFields(p));
    EXPECT_EQ(back.m_imie, p.m_imie);
    // Checked apart from SameStoredFields, since only an unsigned read gives back a level above
    // 2^31.
    EXPECT_EQ(back.m_poziom2, 4000000000u);
    EXPECT_EQ(back.m_bronie, p.m_bronie);
    EXPECT_EQ(back.m_ulomnosci, p.m_ulomnosci);
    EXPECT_EQ(back.m_zdolnosci, p.m_zdolnosci);
    EXPECT_EQ(back.m_zawody, p.m_zawody);
    EXPECT_EQ(back.m_odp, p.m_odp);
    for (int a = 0; a < kAttributeCount; ++a) EXPECT_EQ(back.Attr(a), p.Attr(a)) << a;
    // Derived and working fields are not in the file and keep their values.
    EXPECT_EQ(back.m_ob, -77);
    EXPECT_EQ(back.m_dochod, 1234u);
    EXPECT_EQ(back.m_opis, "notatki");
}

TEST(PkcFile, FloatLimitsComeBackBitForBit) {
    const std::uint32_t patterns[] = {
        0x3E800000,  // 0.25
        0x3DCCCCCD,  // 0.1
        0x80000000,  // -0
        0x00000001,  // the smallest subnormal
        0x7F800000,  // infinity
        0x7FC12345,  // a NaN with a payload
        0xFFBFFFFF,  // a signalling NaN pattern
        0x7F7FFFFF,  // the largest finite float
    };
    for (std::uint32_t bits : patterns) {
        CPlayer p;
        p.m_zbroja.m_ogr_sz = FloatFromBits(bits);
        // Each record holds four different patterns: the given one, its sign-flipped form and its
        // complement. For 0x3E800000 the complement is 0xC17FFFFF. A swap of two limits would
        // therefore be caught.
        p.m_zbroja.m_ogr_zr = FloatFromBits(bits ^ 0x80000000u);
        p.m_tarcza.m_ogr_sz = FloatFromBits(bits);
        p.m_tarcza.m_ogr_zr = FloatFromBits(~bits);
        CPlayer back = OtherRecord();
        ASSERT_TRUE(back.Deserialize(p.Serialize()));
        EXPECT_EQ(Bits(back.m_zbroja.m_ogr_sz), bits);
        EXPECT_EQ(Bits(back.m_zbroja.m_ogr_zr), bits ^ 0x80000000u);
        EXPECT_EQ(Bits(back.m_tarcza.m_ogr_sz), bits);
        EXPECT_EQ(Bits(back.m_tarcza.m_ogr_zr), ~bits);
        // This passes for the NaN patterns as well. SameStoredFields therefore cannot be comparing
        // the limits with float ==.
        EXPECT_TRUE(back.SameStoredFields(p));
    }
}

TEST(PkcFile, SameStoredFieldsSeesTheSignOfZeroAndIgnoresDerivedFields) {
    CPlayer a, b;
    // -0.0f equals 0.0f under ==, yet the comparison reports a difference, so zero's sign counts
    // as a stored difference.
    b.m_zbroja.m_ogr_zr = -0.0f;
    EXPECT_FALSE(a.SameStoredFields(b));
    b.m_zbroja.m_ogr_zr = 0.0f;
    // OB, EŻ and sex may differ without breaking equality, so SameStoredFields skips them. A
    // change in the last weapon's AT, the file's final field, is still seen.
    b.m_ob = 5;
    b.m_ez = 5;
    b.m_plec = kFemale;
    EXPECT_TRUE(a.SameStoredFields(b));
    b.m_bronie[9].m_at = 1;
    EXPECT_FALSE(a.SameStoredFields(b));
}

// The layout at 81: trades take 81–91 (two bytes for "Y", nine empties), handicaps 92–98, then the
// copy of the first ability at 99–100. The abilities follow at 101–108, and the copy of the first
// trade at 109–110.
TEST(PkcFile, SecondCopiesAreWrittenAndIgnoredOnReading) {
    CPlayer p;
    p.m_zdolnosci[0] = "X";
    p.m_zawody[0] = "Y";
    std::string bytes = p.Serialize();
    // 81: trades (first one "Y"), 92: seven handicaps, 99: the copy of the first ability,
    // 101: the seven abilities, 109: the copy of the first trade.
    ASSERT_EQ(bytes.substr(81, 2), "\x01Y");
    ASSERT_EQ(bytes.substr(99, 2), "\x01X");
    ASSERT_EQ(bytes.substr(101, 2), "\x01X");
    ASSERT_EQ(bytes.substr(109, 2), "\x01Y");

    // The trade copy is replaced first, since it lies later. Changing the ability copy at 99 first
    // would shift the bytes at 109.
    bytes.replace(109, 2, Bytes({0x00}));   // an empty copy of the trade
    // The file is now two bytes longer, and the copies disagree with the first values. The read
    // must still succeed and take each value from its first place, skipping each copy by its own
    // prefix.
    bytes.replace(99, 2, "\x04QQQQ");       // a longer, different copy of the ability
    CPlayer back = OtherRecord();
    ASSERT_TRUE(back.Deserialize(bytes));
    EXPECT_EQ(back.m_zdolnosci[0], "X");
    EXPECT_EQ(back.m_zawody[0], "Y");
    EXPECT_TRUE(back.SameStoredFields(p));
}

// Builds the whole refusal message from the shared prefix, the reason and the closing ")." as
// Deserialize reports it.
std::string WrongKind(std::string_view reason) {
    return std::string(kPkcWrongKindPrefix) + std::string(reason) + ").";
}

TEST(PkcFile, BytesAfterTheRecordRefuseTheFile) {
    // A save would drop them silently: the file is more than one character.
    const CPlayer p = FullRecord();
    // The reasons carry the count with its Polish word form. 1 takes one form; 3, 22 and 523 take
    // another; 20 and 112 a third. This covers the teen case 112.
    const std::pair<std::string, std::string_view> cases[] = {
        {"x", "po danych postaci zostało jeszcze 1 bajt"_cp},
        {"xyz", "po danych postaci zostało jeszcze 3 bajty"_cp},
        {"stare dane po końcu", "po danych postaci zostało jeszcze 20 bajtów"_cp},
        {std::string(22, '\0'), "po danych postaci zostało jeszcze 22 bajty"_cp},
        {std::string(112, 'x'), "po danych postaci zostało jeszcze 112 bajtów"_cp},
        {CPlayer().Serialize(), "po danych postaci zostało jeszcze 523 bajty"_cp},
    };
    for (const auto& [tail, reason] : cases) {
        CPlayer back = OtherRecord();
        std::string error;
        EXPECT_FALSE(back.Deserialize(p.Serialize() + tail, &error)) << reason;
        EXPECT_EQ(error, WrongKind(reason));
    }
}

TEST(PkcFile, FilesOfOtherKindsAreRefusedUntouched) {
    const std::string record = FullRecord().Serialize();
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view reason;
    };
    const Case cases[] = {
        // Each opening followed by a whole record: the opening alone decides.
        {"monster catalogue", std::string("KCMONFILE\0", 10) + record, "to plik potworów"_cp},
        {"options file", "[defaults]\r\nimie=Bor\r\n" + record, "to plik opcji lub inny plik INI"},
        {"INI with comments first", "; kampania A\n\n  # uwaga\r\n[x]\n" + record, "to plik opcji lub inny plik INI"},
        {"PDF", "%PDF-1.4\n" + record, "to dokument PDF"},
        {"ZIP", "PK\x03\x04" + record, "to archiwum ZIP"},
        {"UTF-8 text", "\xEF\xBB\xBF[defaults]" + record, "to tekst UTF-8"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", "to tekst UTF-8"},
        {"UTF-16 text", Bytes({0xFF, 0xFE, '[', 0}) + record, "to tekst UTF-16"},
        {"UTF-16 big-endian text", Bytes({0xFE, 0xFF, 0, 'a'}) + record, "to tekst UTF-16"},
        {"a zero byte in a text", [&] {
             // This builds a complete, correctly sized record that differs only by a zero byte
             // inside one trade.
             CPlayer z = FullRecord();
             z.m_zawody[3] = std::string("a\0b", 3);
             return z.Serialize();
         }(),
         "jeden z tekstów zawiera bajt o kodzie 0"_cp},
        {"a zero in a two-byte text", [] {
             std::string b = CPlayer().Serialize();
             // A two-byte text of length 1 whose single character is U+0000.
             b.replace(kImieOffset, 1, Bytes({0xFF, 0xFE, 0xFF, 0x01, 0, 0}));
             return b;
         }(),
         "jeden z tekstów zawiera bajt o kodzie 0"_cp},
    };
    for (const Case& c : cases) {
        CPlayer back = OtherRecord();
        std::string error;
        EXPECT_FALSE(back.Deserialize(c.bytes, &error)) << c.name;
        EXPECT_EQ(error, WrongKind(c.reason)) << c.name;
        // Only cases whose name lacks "zero" are checked to leave the record untouched. The two
        // zero-byte cases are not held to that check.
        if (std::string_view(c.name).find("zero") == std::string_view::npos) {
            EXPECT_TRUE(back.SameStoredFields(OtherRecord())) << c.name;
        }
    }
}

TEST(PkcFile, CharactersWhoseFirstBytesLookLikeAnotherKindStillLoad) {
    // ŻYW values a sheet could hold whose bytes start like a byte-order mark,
    // a section header or a comment: the kind is judged on more than one byte.
    const std::int32_t values[] = {65279, -257, 65534, -2, 91, 59, 35, 10, 32, 0x00BFBBEF, -4211729};
    for (const std::int32_t zyw : values) {
        CPlayer p = FullRecord();
        p.m_zyw = zyw;
        // SF is stored as 0A 5D 00 00. With ŻYW 91, the file starts "[", three zeros, newline,
        // "]", so a bracket line is there but no section header.
        p.m_sf = 0x5D0A;  // "\n]" right after: no header line either
        CPlayer back;
        std::string error;
        EXPECT_TRUE(back.Deserialize(p.Serialize(), &error)) << zyw << ": " << error;
        EXPECT_TRUE(back.SameStoredFields(p)) << zyw;
    }
}

TEST(PkcFile, RecordWhoseSavedFormWouldLookLikeAnotherKindIsRefused) {
    // ŻYW..ZW spell a comment line; the name, stored in a form a save never
    // writes, goes on with a section header. The file itself is no INI text
    // (the name's bytes hold zeros), but saved again it would be one, and
    // would no longer load.
    const std::string comment = "; " + std::string(kImieOffset - 2, 'a');
    // 27 + 5 = 32 characters, matching the count 0x20 in both forms below.
    const std::string name = std::string(27, 'b') + "\n[x]\n";
    std::string wide;
    // Each character becomes two bytes, the code-page byte followed by a zero, which here is its
    // UTF-16 little-endian unit.
    for (char c : name) wide += std::string{c, '\0'};
    // Everything after the empty name's prefix byte in a default record, so each case is a
    // complete record once its name is spliced in.
    const std::string rest = CPlayer().Serialize().substr(kImieOffset + 1);
    const std::pair<const char*, std::string> cases[] = {
        {"two bytes per character", comment + Bytes({0xFF, 0xFE, 0xFF, 0x20}) + wide + rest},
        {"a long prefix for a short text", comment + Bytes({0xFF, 0x20, 0x00}) + name + rest},
    };
    for (const auto& [what, bytes] : cases) {
        CPlayer back;
        std::string error;
        EXPECT_FALSE(back.Deserialize(bytes, &error)) << what;
        EXPECT_EQ(error, WrongKind("to plik opcji lub inny plik INI")) << what;
    }
    // The same name in a form that stays a character when saved still loads.
    const std::string harmless = std::string(kImieOffset, 'a') + Bytes({0xFF, 0xFE, 0xFF, 0x20}) + wide + rest;
    CPlayer back;
    ASSERT_TRUE(back.Deserialize(harmless));
    EXPECT_EQ(back.m_imie, name);
    CPlayer again;
    // The re-saved bytes must load as well, which is the property the refused cases would lose.
    EXPECT_TRUE(again.Deserialize(back.Serialize()));
}

TEST(PkcFile, ShortFileFailsAtEveryCutPointKeepingWhatWasRead) {
    CPlayer p = FullRecord();
    // 300 needs the three-byte prefix FF 2C 01, and 70000 needs the seven-byte one. Cuts therefore
    // also land inside both long prefixes.
    p.m_imie.assign(300, 'n');        // the three-byte prefix
    p.m_zawody[1].assign(70000, 'z');  // the seven-byte prefix
    const std::string bytes = p.Serialize();
    const CPlayer other = OtherRecord();
    // Every cut is tried in the first and last 1000 bytes. The middle, mostly the 70000 'z' bytes,
    // is sampled every 997 bytes to keep the loop short. Every cut must give the same message.
    for (std::size_t cut = 0; cut < bytes.size(); cut += (cut < 1000 || cut + 1000 > bytes.size()) ? 1 : 997) {
        CPlayer back = other;
        std::string error;
        ASSERT_FALSE(back.Deserialize(std::string_view(bytes).substr(0, cut), &error)) << cut;
        EXPECT_EQ(error, "Błąd odczytu pliku: plik jest za krótki lub uszkodzony."_cp) << cut;
    }
    // Cut inside the second attribute: the first one is new, the rest are old.
    CPlayer back = other;
    // Six bytes hold ŻYW whole and half of SF. Fields are assigned one by one as they are read, so
    // the first changes while the rest stay as they were.
    EXPECT_FALSE(back.Deserialize(std::string_view(bytes).substr(0, 6)));
    EXPECT_EQ(back.m_zyw, p.m_zyw);
    EXPECT_EQ(back.m_sf, other.m_sf);
    EXPECT_EQ(back.m_imie, other.m_imie);
    // Cut inside the name's bytes: the name keeps its old value whole.
    back = other;
    // The three prefix bytes and 100 of the 300 name bytes are present. ZW, read before the name,
    // is new, but the name is only assigned once all of its bytes are there.
    EXPECT_FALSE(back.Deserialize(std::string_view(bytes).substr(0, kImieOffset + 3 + 100)));
    EXPECT_EQ(back.m_zw, p.m_zw);
    EXPECT_EQ(back.m_imie, other.m_imie);
}

TEST(PkcFile, HugeLengthPrefixWithFewBytesIsAReadError) {
    // Each prefix claims more bytes than the 478 left after it in a default record, or repeats a
    // marker. The read must stop with the short-file error, without assigning the name.
    const std::string prefixes[] = {
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // 4 GiB - 1
        Bytes({0xFF, 0xFF, 0xFF}) + Le32(600),              // just beyond the rest of the file
        Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}) + Le32(0x7FFFFFFF),  // two bytes per character
        Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x01}),  // the marker twice
    };
    for (const auto& prefix : prefixes) {
        std::string bytes = CPlayer().Serialize();
        bytes.replace(kImieOffset, 1, prefix);
        CPlayer back = OtherRecord();
        std::string error;
        EXPECT_FALSE(back.Deserialize(bytes, &error));
        EXPECT_EQ(error, "Błąd odczytu pliku: plik jest za krótki lub uszkodzony."_cp);
        EXPECT_EQ(back.m_imie, "x");
    }
}

TEST(PkcFile, TwoBytesPerCharacterTextsAreReadIntoTheCodePage) {
    struct Case {
        std::string encoded;
        std::string_view expected;
    };
    const Case cases[] = {
        {Bytes({0xFF, 0xFE, 0xFF, 0x03, 'B', 0, 0xF3, 0x00, 'r', 0}), "Bór"_cp},
        {Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x42, 0x01, 0x7C, 0x01}), "łż"_cp},
        {Bytes({0xFF, 0xFE, 0xFF, 0x00}), ""},
        {Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0xAC, 0x20}), "€"_cp},
    };
    for (const auto& c : cases) {
        std::string bytes = CPlayer().Serialize();
        bytes.replace(kImieOffset, 1, c.encoded);
        CPlayer back = OtherRecord();
        std::string error;
        ASSERT_TRUE(back.Deserialize(bytes, &error)) << error;
        EXPECT_EQ(back.m_imie, c.expected);
        // Only the empty text leaves the record equal to a default one. The others must have
        // changed the name.
        EXPECT_TRUE(back.SameStoredFields(CPlayer()) == c.expected.empty());
    }
    // A character the code page does not have is a read error, not a '?'.
    const std::string unrepresentable[] = {
        Bytes({0xFF, 0xFE, 0xFF, 0x01, 0x2D, 0x4E}),  // U+4E2D
        Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}),  // a surrogate pair
    };
    for (const auto& u : unrepresentable) {
        std::string bytes = CPlayer().Serialize();
        bytes.replace(kImieOffset, 1, u);
        CPlayer back = OtherRecord();
        std::string error;
        EXPECT_FALSE(back.Deserialize(bytes, &error));
        EXPECT_EQ(error, "Błąd odczytu pliku: tekst zawiera znak, którego nie ma w stronie kodowej 1250."_cp);
        EXPECT_EQ(back.m_imie, "x");
    }
}

// ---------------------------------------------------------------- files

TEST(PkcFiles, SaveAndLoadRoundTrip) {
    TempDir dir;
    const std::string path = dir.File("Bór.pkc");
    const CPlayer p = FullRecord();
    std::string error;
    ASSERT_TRUE(SavePkcFile(path, p, &error)) << error;
    // The file on disk holds exactly the serialized record, with no header or padding.
    EXPECT_EQ(TempDir::ReadAll(path), p.Serialize());
    CPlayer back = OtherRecord();
    ASSERT_EQ(LoadPkcFile(path, back, &error), PkcLoadResult::Loaded) << error;
    EXPECT_TRUE(back.SameStoredFields(p));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

TEST(PkcFiles, LoadReportsAMissingFileAndAShortOne) {
    TempDir dir;
    CPlayer p = OtherRecord();
    std::string error;
    const std::string missing = dir.File("brak.pkc");
    EXPECT_EQ(LoadPkcFile(missing, p, &error), PkcLoadResult::CannotOpen);
    EXPECT_EQ(error, std::string("Nie można otworzyć pliku: "_cp) + missing + " (" + std::string("nie ma takiego pliku lub folderu"_cp) + ")");
    // A folder path opens as nothing readable and is reported like a missing file. The record is
    // still unchanged after both attempts.
    EXPECT_EQ(LoadPkcFile(dir.Path().string(), p, &error), PkcLoadResult::CannotOpen);  // a folder
    EXPECT_TRUE(p.SameStoredFields(OtherRecord()));

    const std::string shortFile = dir.File("krotki.pkc");
    // The first 100 bytes of a record open fine but run out while reading. That gives ReadError,
    // not CannotOpen.
    TempDir::WriteAll(shortFile, FullRecord().Serialize().substr(0, 100));
    EXPECT_EQ(LoadPkcFile(shortFile, p, &error), PkcLoadResult::ReadError);
    EXPECT_EQ(error, "Błąd odczytu pliku: plik jest za krótki lub uszkodzony."_cp);
}

TEST(PkcFiles, PathsInMessagesAreInTheCodePage) {
    TempDir dir;
    // The path is UTF-8, but the message is built in the code page. Converting the message back
    // must give the original UTF-8 path, so the path was converted along with the text.
    const std::string missing = dir.File("Łucja.pkc");  // the path is UTF-8 on disk
    CPlayer p;
    std::string error;
    EXPECT_EQ(LoadPkcFile(missing, p, &error), PkcLoadResult::CannotOpen);
    EXPECT_EQ(Cp1250ToUtf8(error), "Nie można otworzyć pliku: " + missing + " (nie ma takiego pliku lub folderu)");
}

TEST(PkcFiles, SaveIntoAMissingFolderFailsWithThePath) {
    TempDir dir;
    const std::string path = dir.File("nie-ma/postac.pkc");
    std::string error;
    EXPECT_FALSE(SavePkcFile(path, FullRecord(), &error));
    EXPECT_EQ(error, std::string("Nie można utworzyć pliku"_cp) + path + " (" + std::string("nie ma takiego pliku lub folderu"_cp) + ")");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PkcFiles, SaveIntoAReadOnlyFolderLeavesTheOldFileWhole) {
    TOLVEK_POSIX_ONLY("a folder's permissions");
    TempDir dir;
    const std::string path = dir.File("postac.pkc");
    const std::string old = FullRecord().Serialize();
    TempDir::WriteAll(path, old);
    // The folder and file go to an ordinary user, and the save runs as that user. For that user,
    // read and enter without write forbid creating an entry in the folder.
    ASSERT_TRUE(test::GiveToOrdinaryUser(dir.Path().string()));
    ASSERT_TRUE(test::GiveToOrdinaryUser(path));
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    bool saved = true;
    {
        AsOrdinaryUser user;
        saved = SavePkcFile(path, CPlayer(), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, std::string("Nie można utworzyć pliku"_cp) + path + " (" + std::string("brak uprawnień"_cp) + ")");
    // Write permission is restored before the old file is read back and compared.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(TempDir::ReadAll(path), old);
}

TEST(PkcFiles, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("postac.pkc");
    const std::string old = CPlayer().Serialize();  // 523 bytes
    TempDir::WriteAll(path, old);
    CPlayer bigger = FullRecord();
    bigger.m_imie.assign(5000, 'x');
    std::string error;
    bool saved = true, savedOver = true;
    {
        // The new record exceeds the 1000-byte limit while the old 523 bytes fit. The write fails
        // partway, yet the old file must stay intact and the folder must hold only it.
        test::FileSizeLimit limit(1000);
        saved = SavePkcFile(path, bigger, &error);
        savedOver = SaveExistingPkcFile(path, bigger);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedOver);
    EXPECT_EQ(error, std::string("Nie można utworzyć pliku"_cp) + path + " (" + std::string("plik jest za duży"_cp) + ")");
    EXPECT_EQ(TempDir::ReadAll(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(PkcFiles, SaveOverAnExistingFileRewritesItWhole) {
    TempDir dir;
    const std::string path = dir.File("postac.pkc");
    // The trailing 1000 'q' bytes would make the file unloadable. After the save none may remain,
    // so the file is rewritten whole, not overwritten from the start.
    TempDir::WriteAll(path, FullRecord().Serialize() + std::string(1000, 'q'));
    CPlayer shorter;
    shorter.m_imie = "Ał"_cp;
    std::string error;
    ASSERT_TRUE(SaveExistingPkcFile(path, shorter, &error)) << error;
    EXPECT_EQ(TempDir::ReadAll(path), shorter.Serialize());
    // Saving the same record over its own file a second time must also succeed and leave a file
    // that loads.
    ASSERT_TRUE(SaveExistingPkcFile(path, shorter, &error)) << error;  // twice in a row
    CPlayer back;
    ASSERT_EQ(LoadPkcFile(path, back), PkcLoadResult::Loaded);
    EXPECT_TRUE(back.SameStoredFields(shorter));
}

TEST(PkcFiles, SaveOverRefusesAMissingFileAndCreatesNothing) {
    TempDir dir;
    const std::string path = dir.File("brak.pkc");
    std::string error;
    EXPECT_FALSE(SaveExistingPkcFile(path, FullRecord(), &error));
    EXPECT_EQ(error, std::string("Nie można otworzyć pliku: "_cp) + path + " (" + std::string("nie ma takiego pliku lub folderu"_cp) + ")");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(SaveExistingPkcFile(dir.Path().string(), FullRecord(), &error));  // a folder
}

TEST(PkcFiles, SaveOverRefusesAReadOnlyFile) {
    TempDir dir;
    // In a folder the user may write, where replacing the file by a rename would work.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    const std::string path = dir.File("postac.pkc");
    const std::string old = FullRecord().Serialize();
    TempDir::WriteAll(path, old);
    ASSERT_TRUE(test::GiveToOrdinaryUser(path));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);  // the read-only attribute on Windows
    std::string error, created;
    bool saved = true, savedNew = true;
    {
        AsOrdinaryUser user;
        saved = SaveExistingPkcFile(path, CPlayer(), &error);
        // SavePkcFile is refused as well. It reports the create message where SaveExistingPkcFile
        // reports the open message, with the same reason.
        savedNew = SavePkcFile(path, CPlayer(), &created);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedNew);
    const std::string reason = " (" + std::string("brak uprawnień"_cp) + ")";
    EXPECT_EQ(error, std::string("Nie można otworzyć pliku: "_cp) + path + reason);
    EXPECT_EQ(created, std::string("Nie można utworzyć pliku"_cp) + path + reason);
    EXPECT_EQ(TempDir::ReadAll(path), old);
}

TEST(PkcFiles, SaveOverSaysWhetherTheOpeningOrTheWritingFailed) {
    const struct {
        WriteStage stage;
        std::string_view prefix;
    } cases[] = {
        {WriteStage::Open, "Nie można otworzyć pliku: "_cp},
        {WriteStage::Write, "Błąd zapisu pliku: "_cp},
        {WriteStage::Sync, "Błąd zapisu pliku: "_cp},
        {WriteStage::Rename, "Błąd zapisu pliku: "_cp},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("postac.pkc");
        const std::string old = FullRecord().Serialize();
        TempDir::WriteAll(path, old);
        std::string error, created;
        bool saved = true, savedNew = true;
        {
            // ENOSPC is injected at one stage at a time. SaveExistingPkcFile reports the open
            // stage as a failed opening and any later stage as a write error. SavePkcFile gives
            // its create message at every stage.
            ScopedWriteFault fault(c.stage, ENOSPC);
            saved = SaveExistingPkcFile(path, CPlayer(), &error);
            savedNew = SavePkcFile(path, CPlayer(), &created);
        }
        const std::string reason = " (" + std::string("brak miejsca na dysku"_cp) + ")";
        EXPECT_FALSE(saved);
        EXPECT_FALSE(savedNew);
        EXPECT_EQ(error, std::string(c.prefix) + path + reason);
        EXPECT_EQ(created, std::string("Nie można utworzyć pliku"_cp) + path + reason);
        EXPECT_EQ(TempDir::ReadAll(path), old);
        // After a failure at any stage, including the rename, the folder holds only the original
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(PkcFiles, SavingThroughASymlinkUpdatesTheFileItPointsTo) {
    TOLVEK_POSIX_ONLY("symlinks");
    TempDir dir;
    const std::string real = dir.File("bor.pkc");
    const std::string link = dir.File("link.pkc");
    TempDir::WriteAll(real, CPlayer().Serialize());
    // The link is relative and points to its sibling file.
    std::filesystem::create_symlink("bor.pkc", link);
    std::string error;
    ASSERT_TRUE(SaveExistingPkcFile(link, FullRecord(), &error)) << error;
    // The link itself must survive as a link while the file it names gets the new record.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::ReadAll(real), FullRecord().Serialize());
}

TEST(PkcFiles, ADeviceOrAHugeFileIsNoCharacter) {
    TempDir dir;
    const std::string huge = dir.File("duzy.pkc");
    TempDir::WriteAll(huge, FullRecord().Serialize());
    // One byte over the largest accepted size. The file is refused at opening, before any read,
    // like the endless device.
    std::filesystem::resize_file(huge, kLargestPkcFile + 1);
    for (const std::string& path : {std::string(test::kEndlessDevice), huge}) {
        CPlayer p = OtherRecord();
        std::string error;
        EXPECT_EQ(LoadPkcFile(path, p, &error), PkcLoadResult::CannotOpen) << path;
        // rfind from position 0 checks that the message starts with the open prefix, the path and
        // " (", whatever reason follows.
        EXPECT_EQ(error.rfind(std::string("Nie można otworzyć pliku: "_cp) + path + " (", 0), 0u) << error;
        EXPECT_TRUE(p.SameStoredFields(OtherRecord()));
    }
}

TEST(PkcFiles, ASaveIntoADeviceWritesInPlaceAndReportsAFailedWrite) {
    // Windows has no full device; a full disk there is SaveOverSaysWhetherTheOpeningOrTheWritingFailed.
    TOLVEK_POSIX_ONLY("/dev/full");
    std::string error;
    EXPECT_FALSE(SavePkcFile("/dev/full", FullRecord(), &error));
    EXPECT_EQ(error, std::string("Nie można utworzyć pliku/dev/full ("_cp) + std::string("brak miejsca na dysku"_cp) + ")");
    // The device is still a character device after the failed save, so the save wrote into it
    // instead of replacing it with a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace tolvek
