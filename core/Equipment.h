#pragma once
// Equipment entries shared by the character record, the options record's
// default equipment and the monster record. They sit here, below the options
// record; the rules about them are in equipment/.

#include <string>

namespace tolvek {

// One weapon row. An empty name means the row is not in use.
struct CBron {
    std::string m_nazwa;
    int m_bgl = 0;       // "BGŁ"  proficiency
    int m_tr = 0;        // "TR"   hit
    int m_op = 0;        // "Op"   delay
    int m_skut_kl = 0;   // effectiveness against piercing
    int m_skut_tn = 0;   // ... cutting
    int m_skut_ob = 0;   // ... blunt
    int m_obplus = 0;    // "OB+"
    int m_at = 0;        // "AT"   attacks

    bool operator==(const CBron&) const = default;
};

struct CZbroja {
    std::string m_nazwa;
    float m_ogr_sz = 0.0f;  // limit on SZ
    float m_ogr_zr = 0.0f;  // limit on ZR
    int m_obplus = 0;
    int m_wyp_kl = 0;     // absorption: piercing
    int m_wyp_tn = 0;     // cutting
    int m_wyp_obuch = 0;  // blunt

    bool operator==(const CZbroja&) const = default;
};

struct CTarcza {
    std::string m_nazwa;
    float m_ogr_sz = 0.0f;
    float m_ogr_zr = 0.0f;
    int m_obplus = 0;

    bool operator==(const CTarcza&) const = default;
};

inline constexpr int kWeaponRows = 10;

}  // namespace tolvek
