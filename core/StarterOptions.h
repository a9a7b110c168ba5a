#pragma once
// The options a new user starts with: what `tolvek-cli options init --starter`
// and the desktop launcher write into a fresh tolvek.ini, so that the first
// "Nowa Postać" → "Generuj" → "Zapisz" works without a visit to "Opcje".
//
//   COpcje o = StarterOptions();
//   o.m_nazwa_pliku = base;   // empty: tolvek.ini
//   o.Save(&error);
//
// It is not a fallback: a missing options file still loads only the built-in
// rule tables, with its message.

#include "core/Opcje.h"

namespace tolvek {

// The built-in rule tables (RestoreDefaults, all four groups) plus the starter
// choices: a human fighter of lawful-good alignment with no second profession,
// the name "Bohater", abilities and handicaps not rolled unless chosen, the ten weapons,
// armour and shield of a starting fighter, a small treasure (one draw of coins
// or gems, of jewellery, of art and of potions) and "Pytaj" for both print
// settings. The monster list and the base name are empty.
COpcje StarterOptions();

}  // namespace tolvek
