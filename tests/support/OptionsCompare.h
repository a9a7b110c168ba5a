#pragma once
// Compares the fields of two options records that the options file keeps
// (everything but the monster list and the base name), one expectation each.

#include <gtest/gtest.h>

#include "core/Opcje.h"

namespace tolvek::test {

inline void ExpectSameSavedFields(const COpcje& a, const COpcje& b) {
    EXPECT_EQ(a.m_domyslna_profesja1, b.m_domyslna_profesja1);
    EXPECT_EQ(a.m_domyslna_profesja2, b.m_domyslna_profesja2);
    EXPECT_EQ(a.m_rasa, b.m_rasa);
    EXPECT_EQ(a.m_charakter, b.m_charakter);
    EXPECT_EQ(a.m_szansa, b.m_szansa);
    EXPECT_EQ(a.m_ilosc, b.m_ilosc);
    EXPECT_EQ(a.m_tarcza, b.m_tarcza);
    EXPECT_EQ(a.m_zbroja, b.m_zbroja);
    EXPECT_EQ(a.m_bronie, b.m_bronie);
    EXPECT_EQ(a.m_drukuj_ekw_pytaj, b.m_drukuj_ekw_pytaj);
    EXPECT_EQ(a.m_drukuj_bron_pytaj, b.m_drukuj_bron_pytaj);
    EXPECT_EQ(a.m_imie, b.m_imie);
    EXPECT_EQ(a.m_rasowe_m, b.m_rasowe_m);
    EXPECT_EQ(a.m_rasowe_k, b.m_rasowe_k);
    EXPECT_EQ(a.m_prof_wsp, b.m_prof_wsp);
    EXPECT_EQ(a.m_odp, b.m_odp);
    EXPECT_EQ(a.m_losuj_ZDiUl, b.m_losuj_ZDiUl);
}

}  // namespace tolvek::test
