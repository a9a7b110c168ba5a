#include "cli/CardSectionOptions.h"

#include "core/Opcje.h"

namespace tolvek::cli {

namespace {

// yes or no from the option, else the options file's setting ("Pytaj" is yes).
std::optional<bool> Choice(const ArgParser& args, const OptionDecl& option, int stored, std::string* why) {
    const std::optional<std::string> value = args.Value(option);
    if (!value) return PrintSettingFrom(stored) != PrintSetting::No;
    if (*value == "yes") return true;
    if (*value == "no") return false;
    if (why) *why = std::string(option.name) + " przyjmuje yes albo no, nie „" + *value + "”.";
    return std::nullopt;
}

}  // namespace

std::optional<CardSections> CardSectionsFrom(const ArgParser& args, std::string* why) {
    // The options file is read quietly: without one, everything is printed.
    COpcje opcje;
    opcje.Load();
    const std::optional<bool> weapons = Choice(args, kWeaponsOption, opcje.m_drukuj_bron_pytaj, why);
    if (!weapons) return std::nullopt;
    const std::optional<bool> equipment = Choice(args, kEquipmentOption, opcje.m_drukuj_ekw_pytaj, why);
    if (!equipment) return std::nullopt;
    return CardSections{*weapons, *equipment};
}

}  // namespace tolvek::cli
