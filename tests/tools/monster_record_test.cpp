/*
 * Checks the fixed-size binary layout of one monster record. WriteToFile appends
 * kMonsterRecordSize bytes, with each text padded or cut to a fixed width at a fixed offset and
 * each number stored as a little-endian 4-byte word. ReadFromFile takes the fields back from such
 * bytes. Table-driven tests set one field in a fresh record and compare the result with an
 * untouched record's bytes, so a field at the wrong offset or spilling into a neighbour shows.
 * Other tests pin read rules: text stops at the first zero, weapon numbers the record lacks are
 * kept, and a short buffer is refused. The last test covers the six lookup lists behind the *_int
 * codes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/Monster.h"

using namespace tolvek;

namespace {

// Reads four bytes at `at` as a little-endian word. Going through unsigned char keeps bytes of
// 0x80 and above from sign-extending into the higher bits. For example, bytes 04 03 02 C1 give
// 0xC1020304.
std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i) w |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return w;
}

// Writes into an empty buffer, so the offsets used by the tests are offsets inside one record.
std::string Written(const CMonster& m) {
    std::string out;
    m.WriteToFile(out);
    return out;
}

constexpr std::uint32_t kOneFloat = 0x3F800000;  // 1.0f

}  // namespace

// In a default record, the two limits on the armour and the two on the shield start at 1.0f. Every
// other field checked starts empty or zero.
TEST(MonsterRecord, ANewRecordHasEmptyTextsZerosAndNoLimits) {
    const CMonster m;
    EXPECT_TRUE(m.m_nazwa.empty());
    EXPECT_EQ(m.m_zbroja.m_ogr_sz, 1.0f);
    EXPECT_EQ(m.m_zbroja.m_ogr_zr, 1.0f);
    EXPECT_EQ(m.m_tarcza.m_ogr_sz, 1.0f);
    EXPECT_EQ(m.m_tarcza.m_ogr_zr, 1.0f);
    EXPECT_EQ(m.m_zbroja.m_obplus, 0);
    EXPECT_EQ(m.m_charakter_int, 0);
    EXPECT_EQ(m.m_wielkosc_int, 0);
}

// In a fresh record only the armour's two limits (2834 to 2841) and the shield's two (2858 to
// 2865) hold non-zero bytes. Every other byte must be zero, including the padding of the empty
// texts.
TEST(MonsterRecord, ARecordWrittenRightAfterCreationIsZeroButForTheFourLimits) {
    const std::string bytes = Written(CMonster{});
    ASSERT_EQ(bytes.size(), kMonsterRecordSize);
    for (std::size_t at : {2834u, 2838u, 2858u, 2862u}) EXPECT_EQ(WordAt(bytes, at), kOneFloat) << at;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The ranges are half-open: 2834 <= i < 2842 covers both 4-byte armour limits and stops
        // before obplus at 2842.
        const bool inLimit = (i >= 2834 && i < 2842) || (i >= 2858 && i < 2866);
        if (!inLimit) {
            ASSERT_EQ(bytes[i], '\0') << "byte " << i;
        }
    }
}

// The record is appended after what the buffer already holds, so a caller can write a header and
// then each record into one string.
TEST(MonsterRecord, WriteAppendsToWhatTheBufferHolds) {
    std::string out = "head";
    CMonster{}.WriteToFile(out);
    EXPECT_EQ(out.size(), 4 + kMonsterRecordSize);
    EXPECT_EQ(out.substr(0, 4), "head");
}

// Each number alone in an otherwise new record lands at its offset and nowhere
// else: this catches a field written in the wrong place or two fields swapped.
struct NumberField {
    const char* name;
    std::size_t offset;
    // Stores the raw 32-bit value in the field: through a cast for integer fields, as is for
    // unsigned ones, and through bit_cast for the float limits.
    std::function<void(CMonster&, std::uint32_t)> set;
};

// The numeric slots run every 4 bytes from 2730 to 2890. odp10 at 2818 is 2782 + 9 * 4, so the
// untested odp3 to odp9 lie at that stride between odp2 and odp10.
const NumberField kNumberFields[] = {
    {"zyw", 2730, [](CMonster& m, std::uint32_t v) { m.m_zyw = std::int32_t(v); }},
    {"sf", 2734, [](CMonster& m, std::uint32_t v) { m.m_sf = std::int32_t(v); }},
    {"zr", 2738, [](CMonster& m, std::uint32_t v) { m.m_zr = std::int32_t(v); }},
    {"sz", 2742, [](CMonster& m, std::uint32_t v) { m.m_sz = std::int32_t(v); }},
    {"int", 2746, [](CMonster& m, std::uint32_t v) { m.m_int = std::int32_t(v); }},
    {"md", 2750, [](CMonster& m, std::uint32_t v) { m.m_md = std::int32_t(v); }},
    {"um", 2754, [](CMonster& m, std::uint32_t v) { m.m_um = std::int32_t(v); }},
    {"ch", 2758, [](CMonster& m, std::uint32_t v) { m.m_ch = std::int32_t(v); }},
    {"pr", 2762, [](CMonster& m, std::uint32_t v) { m.m_pr = std::int32_t(v); }},
    {"wi", 2766, [](CMonster& m, std::uint32_t v) { m.m_wi = std::int32_t(v); }},
    {"zw", 2770, [](CMonster& m, std::uint32_t v) { m.m_zw = std::int32_t(v); }},
    {"baza_fiz", 2774, [](CMonster& m, std::uint32_t v) { m.m_baza_fiz = std::int32_t(v); }},
    {"baza_psych", 2778, [](CMonster& m, std::uint32_t v) { m.m_baza_psych = std::int32_t(v); }},
    {"odp1", 2782, [](CMonster& m, std::uint32_t v) { m.m_odp[0] = std::int32_t(v); }},
    {"odp2", 2786, [](CMonster& m, std::uint32_t v) { m.m_odp[1] = std::int32_t(v); }},
    {"odp10", 2818, [](CMonster& m, std::uint32_t v) { m.m_odp[9] = std::int32_t(v); }},
    {"ob", 2822, [](CMonster& m, std::uint32_t v) { m.m_ob = v; }},
    {"gn", 2826, [](CMonster& m, std::uint32_t v) { m.m_gn = v; }},
    {"ez", 2830, [](CMonster& m, std::uint32_t v) { m.m_ez = v; }},
    {"zbroja.ogr_zr", 2834, [](CMonster& m, std::uint32_t v) { m.m_zbroja.m_ogr_zr = std::bit_cast<float>(v); }},
    {"zbroja.ogr_sz", 2838, [](CMonster& m, std::uint32_t v) { m.m_zbroja.m_ogr_sz = std::bit_cast<float>(v); }},
    {"zbroja.obplus", 2842, [](CMonster& m, std::uint32_t v) { m.m_zbroja.m_obplus = std::int32_t(v); }},
    {"zbroja.wyp_obuch", 2846, [](CMonster& m, std::uint32_t v) { m.m_zbroja.m_wyp_obuch = std::int32_t(v); }},
    {"zbroja.wyp_kl", 2850, [](CMonster& m, std::uint32_t v) { m.m_zbroja.m_wyp_kl = std::int32_t(v); }},
    {"zbroja.wyp_tn", 2854, [](CMonster& m, std::uint32_t v) { m.m_zbroja.m_wyp_tn = std::int32_t(v); }},
    {"tarcza.ogr_zr", 2858, [](CMonster& m, std::uint32_t v) { m.m_tarcza.m_ogr_zr = std::bit_cast<float>(v); }},
    {"tarcza.ogr_sz", 2862, [](CMonster& m, std::uint32_t v) { m.m_tarcza.m_ogr_sz = std::bit_cast<float>(v); }},
    {"tarcza.obplus", 2866, [](CMonster& m, std::uint32_t v) { m.m_tarcza.m_obplus = std::int32_t(v); }},
    {"charakter_int", 2870, [](CMonster& m, std::uint32_t v) { m.m_charakter_int = std::int32_t(v); }},
    {"czas_int", 2874, [](CMonster& m, std::uint32_t v) { m.m_czas_int = std::int32_t(v); }},
    {"miejsce_int", 2878, [](CMonster& m, std::uint32_t v) { m.m_miejsce_int = std::int32_t(v); }},
    {"trudnosc_int", 2882, [](CMonster& m, std::uint32_t v) { m.m_trudnosc_int = std::int32_t(v); }},
    {"kategoria_int", 2886, [](CMonster& m, std::uint32_t v) { m.m_kategoria_int = std::int32_t(v); }},
    {"wielkosc_int", 2890, [](CMonster& m, std::uint32_t v) { m.m_wielkosc_int = std::int32_t(v); }},
};

// Each field gets 0xC1020304 alone. Its four bytes must read 04 03 02 C1 at its offset. Restoring
// those four bytes from the blank record must give the blank record back, which proves no other
// byte changed. At the limit offsets the blank record holds 1.0f, not zeros. A read of the bytes
// must give an equal record.
TEST(MonsterRecord, EveryNumberLandsAtItsOffsetLittleEndianAndReadsBack) {
    const std::string blank = Written(CMonster{});
    for (const NumberField& f : kNumberFields) {
        const std::uint32_t value = 0xC1020304;  // also a valid float (-8.13...) and a negative integer
        CMonster m;
        f.set(m, value);
        const std::string bytes = Written(m);
        ASSERT_EQ(bytes.size(), kMonsterRecordSize) << f.name;
        EXPECT_EQ(bytes.substr(f.offset, 4), std::string("\x04\x03\x02\xC1", 4)) << f.name;
        std::string rest = bytes;
        rest.replace(f.offset, 4, blank.substr(f.offset, 4));
        EXPECT_EQ(rest, blank) << f.name << " touched other bytes";

        CMonster back;
        ASSERT_TRUE(back.ReadFromFile(bytes));
        EXPECT_EQ(back, m) << f.name;
    }
}

struct TextField {
    const char* name;
    std::size_t offset;
    std::size_t width;
    // Returns a reference so the test can both set the text and read it back from a record.
    std::function<std::string&(CMonster&)> ref;
};

// The text fields are contiguous: 0 + 30 = 30, 30 + 500 = 530, 530 + 2000 = 2530, then five
// 40-byte names up to 2730, where the numbers begin.
const TextField kTextFields[] = {
    {"nazwa", 0, 30, [](CMonster& m) -> std::string& { return m.m_nazwa; }},
    {"wyglad", 30, 500, [](CMonster& m) -> std::string& { return m.m_wyglad; }},
    {"uwagi", 530, 2000, [](CMonster& m) -> std::string& { return m.m_uwagi; }},
    {"bron1", 2530, 40, [](CMonster& m) -> std::string& { return m.m_bronie[0].m_nazwa; }},
    {"bron2", 2570, 40, [](CMonster& m) -> std::string& { return m.m_bronie[1].m_nazwa; }},
    {"bron3", 2610, 40, [](CMonster& m) -> std::string& { return m.m_bronie[2].m_nazwa; }},
    {"tarcza", 2650, 40, [](CMonster& m) -> std::string& { return m.m_tarcza.m_nazwa; }},
    {"zbroja", 2690, 40, [](CMonster& m) -> std::string& { return m.m_zbroja.m_nazwa; }},
};

// A text one byte shorter than its field keeps one zero; as long as the field
// it has none; longer, it is cut to the field. The cut is what reads back, and
// the neighbouring fields stay untouched.
TEST(MonsterRecord, TextsArePaddedOrCutToTheirFields) {
    const std::string blank = Written(CMonster{});
    for (const TextField& f : kTextFields) {
        // The lengths cover empty, one byte, width - 1 (one zero left), exactly the width (no
        // zero) and width + 5 (cut). For the name field these are 0, 1, 29, 30 and 35.
        for (std::size_t length : {std::size_t{0}, std::size_t{1}, f.width - 1, f.width, f.width + 5}) {
            std::string text;
            // Letters cycle through the alphabet, so a shift by one byte would change the compared
            // content.
            for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('A' + i % 26));
            if (length > 2) text[1] = '\xB3';  // "ł": a CP1250 byte stays one byte
            CMonster m;
            f.ref(m) = text;
            const std::string bytes = Written(m);
            // The number of bytes the field can hold. For example, a 35-byte name stores 30 and a
            // 29-byte name stores 29 plus one zero.
            const std::size_t stored = std::min(length, f.width);
            EXPECT_EQ(bytes.substr(f.offset, stored), text.substr(0, stored)) << f.name << " " << length;
            EXPECT_EQ(bytes.substr(f.offset + stored, f.width - stored), std::string(f.width - stored, '\0'))
                << f.name << " " << length;
            std::string rest = bytes;
            // Zeroing the whole field must give the blank record, since every text in a fresh
            // record is all zeros.
            rest.replace(f.offset, f.width, std::string(f.width, '\0'));
            EXPECT_EQ(rest, blank) << f.name << " " << length;

            CMonster back;
            ASSERT_TRUE(back.ReadFromFile(bytes));
            EXPECT_EQ(f.ref(back), text.substr(0, stored)) << f.name << " " << length;
        }
    }
}

// A 35-byte name fills all 30 bytes with no terminator, so byte 30 is already the first byte of
// the next text, 'W'. The reader still stops at the field's width. A 29-byte name leaves byte 29
// as its single zero.
TEST(MonsterRecord, ANameOf35CharactersKeepsItsFirst30AndOneOf29GetsOneZero) {
    CMonster m;
    m.m_nazwa = "Smok zielony z Gór Pustynnych 12"_cp;  // 32 characters
    m.m_nazwa += "345";                                 // 35
    ASSERT_EQ(m.m_nazwa.size(), 35u);
    m.m_wyglad = "W";
    std::string bytes = Written(m);
    EXPECT_EQ(bytes.substr(0, 30), m.m_nazwa.substr(0, 30));
    EXPECT_EQ(bytes[30], 'W');  // no terminating zero: the next field follows at once
    CMonster back;
    back.ReadFromFile(bytes);
    EXPECT_EQ(back.m_nazwa, m.m_nazwa.substr(0, 30));
    EXPECT_EQ(back.m_wyglad, "W");

    m.m_nazwa = m.m_nazwa.substr(0, 29);
    bytes = Written(m);
    EXPECT_EQ(bytes.substr(0, 29), m.m_nazwa);
    EXPECT_EQ(bytes[29], '\0');
    back.ReadFromFile(bytes);
    EXPECT_EQ(back.m_nazwa, m.m_nazwa);
}

// The bytes after the zero ("xyz") are not part of the text. The earlier value "stare" is
// replaced, not kept.
TEST(MonsterRecord, AReaderStopsAtTheFirstZeroAndIgnoresTheRestOfTheField) {
    std::string bytes = Written(CMonster{});
    bytes.replace(0, 7, std::string("Ork\0xyz", 7));
    CMonster back;
    back.m_nazwa = "stare";
    ASSERT_TRUE(back.ReadFromFile(bytes));
    EXPECT_EQ(back.m_nazwa, "Ork");
}

// Reading replaces every stored field of the target: m_sf goes from 99 to the source's value, and
// the armour's m_wyp_tn from 12 to the source's. Weapon names come from the file, while each
// weapon's numbers stay from the target: m_bgl 3 on the first weapon and all eight numbers on the
// third. m_ob holds 4000000000, beyond the int32 range.
TEST(MonsterRecord, ReadingReplacesEveryStoredFieldAndKeepsTheWeaponNumbers) {
    CMonster source;
    source.m_nazwa = "Troll"_cp;
    source.m_wyglad = "Wielki, zielony.\r\nŚmierdzi."_cp;
    source.m_uwagi = "Regeneracja"_cp;
    source.m_bronie[0].m_nazwa = "Maczuga"_cp;
    source.m_bronie[0].m_bgl = 15;  // not in the file
    source.m_tarcza = {std::string("Puklerz"_cp), 0.9f, 0.75f, 2};
    source.m_zbroja = {std::string("Skóra"_cp), 0.5f, 0.25f, 3, 1, 2, 4};
    source.m_ob = 4000000000u;
    source.m_zyw = -7;
    source.m_zw = 33;
    source.m_odp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    source.m_charakter_int = kNoSelection;
    source.m_wielkosc_int = 9;
    const std::string bytes = Written(source);

    CMonster target;
    target.m_bronie[0].m_bgl = 3;
    target.m_bronie[2] = {std::string("Łuk"_cp), 1, 2, 3, 4, 5, 6, 7, 8};
    target.m_sf = 99;
    target.m_zbroja.m_wyp_tn = 12;
    ASSERT_TRUE(target.ReadFromFile(bytes));

    CMonster expected = source;
    expected.m_bronie[0].m_bgl = 3;
    expected.m_bronie[2] = {"", 1, 2, 3, 4, 5, 6, 7, 8};  // the name comes from the file, the numbers stay
    EXPECT_EQ(target, expected);
    // The equality above compares floats by value. Comparing the bit patterns also shows that 0.9f
    // comes back bit for bit.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(target.m_tarcza.m_ogr_sz), std::bit_cast<std::uint32_t>(0.9f));
}

// One byte short of a record must give false and leave m_nazwa as "Goblin", so the length check
// runs before any field changes.
TEST(MonsterRecord, AShortRecordIsRefusedAndChangesNothing) {
    const std::string bytes = Written(CMonster{});
    CMonster m;
    m.m_nazwa = "Goblin";
    EXPECT_FALSE(m.ReadFromFile(std::string_view(bytes).substr(0, kMonsterRecordSize - 1)));
    EXPECT_EQ(m.m_nazwa, "Goblin");
}

// The six lists come in the same order as the *_int fields in the record (2870 to 2890).
// MonsterListEntry returns "" for kNoSelection and for an index equal to the list's size, and the
// entry itself for a valid index. For example, the character list has 6 entries, so index 6 gives
// "".
TEST(MonsterLists, SixListsInRecordOrderWithTheirEntries) {
    struct Expected {
        // A pointer to the member that holds this list's selected index.
        std::int32_t CMonster::*code;
        std::size_t size;
        std::string_view last;
    };
    const Expected expected[] = {
        {&CMonster::m_charakter_int, 6, "Neutralny lub Zły"_cp},
        {&CMonster::m_czas_int, 7, "Wieczór"_cp},
        {&CMonster::m_miejsce_int, 12, "Dowolne miejsce pod ziemią"_cp},
        {&CMonster::m_trudnosc_int, 9, "Nie do pobicia"_cp},
        {&CMonster::m_kategoria_int, 9, "Inna"_cp},
        {&CMonster::m_wielkosc_int, 10, "Monstrualnych rozmiarów"_cp},
    };
    ASSERT_EQ(kMonsterLists.size(), std::size(expected));
    for (std::size_t i = 0; i < kMonsterLists.size(); ++i) {
        const MonsterListInfo& list = kMonsterLists[i];
        EXPECT_EQ(list.code, expected[i].code) << i;
        ASSERT_EQ(list.entries.size(), expected[i].size) << i;
        EXPECT_EQ(list.entries.back(), expected[i].last) << i;
        EXPECT_EQ(list.entries.front().front(), '[') << i;  // position 0: no preference
        EXPECT_EQ(MonsterListEntry(list, kNoSelection), "") << i;
        EXPECT_EQ(MonsterListEntry(list, std::int32_t(expected[i].size)), "") << i;
        EXPECT_EQ(MonsterListEntry(list, 1), list.entries[1]) << i;
    }
    EXPECT_EQ(MonsterListEntry(kMonsterLists[2], 6), "Tereny ucywilizowane"_cp);
    EXPECT_EQ(MonsterListEntry(kMonsterLists[5], 3), "Maly");  // spelt without the ł, as the list shows it
}
