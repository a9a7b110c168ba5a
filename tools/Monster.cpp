#include "tools/Monster.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tolvek {

namespace {

// The record's fields in file order, each with its form. One list serves the
// writer and the reader, so the two can never disagree. Note the file's own
// order: ZR before SZ in the limits, and the armour's OBUCH before KL and TN.
template <class Monster, class Visitor>
void VisitRecordLayout(Monster& m, Visitor& v) {
    v.Text(m.m_nazwa, kMonsterNameField);         // 0
    v.Text(m.m_wyglad, kMonsterLookField);        // 30
    v.Text(m.m_uwagi, kMonsterNotesField);        // 530
    for (auto& bron : m.m_bronie) v.Text(bron.m_nazwa, kMonsterItemNameField);  // 2530, 2570, 2610
    v.Text(m.m_tarcza.m_nazwa, kMonsterItemNameField);  // 2650
    v.Text(m.m_zbroja.m_nazwa, kMonsterItemNameField);  // 2690
    for (auto attribute : kMonsterAttributes) v.Int(m.*attribute);  // 2730 .. 2770, in attribute order
    v.Int(m.m_baza_fiz);    // 2774
    v.Int(m.m_baza_psych);  // 2778
    for (auto& odp : m.m_odp) v.Int(odp);  // 2782
    v.Unsigned(m.m_ob);  // 2822
    v.Unsigned(m.m_gn);
    v.Unsigned(m.m_ez);
    v.Float(m.m_zbroja.m_ogr_zr);  // 2834
    v.Float(m.m_zbroja.m_ogr_sz);
    v.Int(m.m_zbroja.m_obplus);
    v.Int(m.m_zbroja.m_wyp_obuch);
    v.Int(m.m_zbroja.m_wyp_kl);
    v.Int(m.m_zbroja.m_wyp_tn);
    v.Float(m.m_tarcza.m_ogr_zr);  // 2858
    v.Float(m.m_tarcza.m_ogr_sz);
    v.Int(m.m_tarcza.m_obplus);
    v.Int(m.m_charakter_int);  // 2870
    v.Int(m.m_czas_int);
    v.Int(m.m_miejsce_int);
    v.Int(m.m_trudnosc_int);
    v.Int(m.m_kategoria_int);
    v.Int(m.m_wielkosc_int);  // 2890
}

struct Writer {
    std::string& out;

    void Word(std::uint32_t w) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
    }
    // The text's bytes, zero-padded to the field; a text as long as the field or
    // longer is cut to its width and has no terminating zero.
    void Text(const std::string& text, std::size_t width) {
        const std::size_t n = std::min(text.size(), width);
        out.append(text, 0, n);
        out.append(width - n, '\0');
    }
    void Int(std::int32_t v) { Word(static_cast<std::uint32_t>(v)); }
    void Unsigned(std::uint32_t v) { Word(v); }
    void Float(float v) { Word(std::bit_cast<std::uint32_t>(v)); }
};

struct Reader {
    const char* p;

    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        p += 4;
        return w;
    }
    // Up to the first zero byte or the field's end; the rest of the field is ignored.
    void Text(std::string& text, std::size_t width) {
        const void* zero = std::memchr(p, '\0', width);
        const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p) : width;
        text.assign(p, n);
        p += width;
    }
    void Int(std::int32_t& v) { v = static_cast<std::int32_t>(Word()); }
    void Unsigned(std::uint32_t& v) { v = Word(); }
    void Float(float& v) { v = std::bit_cast<float>(Word()); }
};

}  // namespace

CMonster::CMonster() {
    m_tarcza.m_ogr_sz = m_tarcza.m_ogr_zr = 1.0f;
    m_zbroja.m_ogr_sz = m_zbroja.m_ogr_zr = 1.0f;
}

void CMonster::WriteToFile(std::string& file) const {
    file.reserve(file.size() + kMonsterRecordSize);
    Writer w{file};
    VisitRecordLayout(*this, w);
}

bool CMonster::ReadFromFile(std::string_view record) {
    if (record.size() < kMonsterRecordSize) return false;
    Reader r{record.data()};
    VisitRecordLayout(*this, r);
    return true;
}

std::string_view MonsterListEntry(const MonsterListInfo& list, std::int32_t code) {
    if (code < 0 || static_cast<std::size_t>(code) >= list.entries.size()) return {};
    return list.entries[static_cast<std::size_t>(code)];
}

}  // namespace tolvek
