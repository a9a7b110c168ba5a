#pragma once
// What the printed character card holds besides the character: "--weapons" and
// "--equipment" (yes|no) of tolvek-cli sheet, each defaulting to the print
// setting of the options file in the current folder ("Drukowanie Broni:",
// "Drukowanie ekwipunku"), where "Pytaj" (or no file) means yes.

#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "sheet/CardPrintSettings.h"

namespace tolvek::cli {

// The two declarations, for the command's table of options.
inline constexpr OptionDecl kWeaponsOption{
    .name = "--weapons", .value = "yes|no", .help = "tabela broni na karcie (domyślnie jak w pliku opcji)"};
inline constexpr OptionDecl kEquipmentOption{
    .name = "--equipment", .value = "yes|no", .help = "zbroja i tarcza na karcie (domyślnie jak w pliku opcji)"};

// The card's sections; nothing, with *why set, when a value is neither yes nor no.
std::optional<CardSections> CardSectionsFrom(const ArgParser& args, std::string* why);

}  // namespace tolvek::cli
