#include "cli/Cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <ostream>

#include "core/Cp1250.h"
#include "core/Dice.h"

namespace tolvek::cli {

ArgParser::ArgParser(const Args& args, std::vector<std::string> valueOptions, std::vector<std::string> switches) {
    auto contains = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) != 0))) {
            if (contains(valueOptions, a)) {
                if (i + 1 >= args.size()) {
                    m_error = "Opcja " + a + " wymaga wartości.";
                    return;
                }
                m_values.emplace_back(a, args[++i]);
            } else if (contains(switches, a)) {
                m_switches.push_back(a);
            } else {
                m_error = "Nieznana opcja: " + a;
                return;
            }
        } else {
            m_positional.push_back(a);
        }
    }
}

std::optional<std::string> ArgParser::Value(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [k, v] : m_values)
        if (k == name) found = v;  // the last one wins
    return found;
}

bool ArgParser::Has(std::string_view name) const {
    return std::find(m_switches.begin(), m_switches.end(), name) != m_switches.end();
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last || first == last) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    std::uint64_t v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last || *first == '-') return std::nullopt;
    auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last) return std::nullopt;
    return v;
}

bool ApplySeed(const ArgParser& args, Streams io) {
    if (auto s = args.Value("--seed")) {
        auto v = ParseInt(*s);
        if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::uint32_t>::max()) {
            io.err << "Nieprawidłowe ziarno: " << *s << "\n";
            return false;
        }
        SeedReproducibly(static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)));
    } else {
        SeedFromTick();
    }
    return true;
}

void PrintCp(std::ostream& os, std::string_view cp1250) { os << Cp1250ToUtf8(cp1250); }

}  // namespace tolvek::cli
