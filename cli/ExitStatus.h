#pragma once
// Exit statuses of tolvek-cli, the same for every command. Which one a refusal
// takes depends on its kind only: anything wrong with the command line itself
// (whatever the command) is kUsage; anything that goes wrong while doing it
// is kFailure.

#include <string_view>

namespace tolvek::cli {

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;  // a file, its content, the rules or the output failed
inline constexpr int kUsage = 2;    // malformed arguments, numbers out of their range

struct ExitStatusInfo {
    int status;
    std::string_view meaning;  // Polish, UTF-8, for --help
};
inline constexpr ExitStatusInfo kExitStatuses[] = {
    {kOk, "polecenie wykonane"},
    {kFailure,
     "polecenie nie powiodło się: pliku nie da się odczytać ani zapisać (przyczyna w komunikacie), "
     "plik jest uszkodzony lub innego rodzaju, zasady odmówiły, albo nie da się pisać na standardowe wyjście"},
    {kUsage,
     "błędne wywołanie: nieznane polecenie lub opcja, brak wartości, liczba nieprawidłowa "
     "lub spoza dozwolonego zakresu"},
};

}  // namespace tolvek::cli
