/*
 * Splits raw arguments into value options, switches and positionals, applies the --seed choice,
 * prints CP1250 messages as UTF-8, and sends standard output through FdOutputBuffer.
 * RunWithCheckedOutput ties the output together: it runs the whole command line into a checked
 * buffer, then flushes it and reports any failed write.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <cerrno>
#include <ostream>

#include <unistd.h>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/NumberText.h"
#include "core/FileIO.h"

namespace tolvek::cli {

ArgParser::ArgParser(const Args& args, std::vector<std::string> valueOptions, std::vector<std::string> switches) {
    auto contains = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word of a dash and a digit, such as "-5", is a positional negative number. A lone "-"
        // is positional too.
        if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) != 0))) {
            if (contains(valueOptions, a)) {
                // A value option at the end sets the error and stops parsing, so later words are
                // never looked at.
                if (i + 1 >= args.size()) {
                    m_error = "Opcja " + a + " wymaga wartości.";
                    return;
                }
                // The following word is always taken as the value, even when it starts with a
                // dash.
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

std::optional<std::int64_t> ParseInt(std::string_view text) { return ArgumentWholeNumber(text); }

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) { return ArgumentUnsignedNumber(text); }

bool ApplySeed(const ArgParser& args, Streams io) {
    if (auto s = args.Value("--seed")) {
        auto v = ParseInt(*s);
        // The seed may run from the int32 minimum to the uint32 maximum. Values above the int32
        // maximum wrap through uint32, so 4294967295 and -1 give the same seed.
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

void PrintCannotOpen(std::ostream& os, const std::string& path, std::string_view reason) {
    os << "Nie można otworzyć pliku: " << path;
    if (!reason.empty()) os << " (" << Cp1250ToUtf8(reason) << ")";
    os << "\n";
}

// ---- Standard output -----------------------------------------------------------

bool FdOutputBuffer::Flush() {
    const char* p = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // The buffer is reset before writing, so after a failure the stream keeps accepting
    // characters, which are then discarded.
    setp(m_buffer, m_buffer + sizeof m_buffer);
    if (m_error != 0) return false;  // after a failure the rest is dropped
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns zero is recorded as EIO, so Error() is never 0 after a failure.
            m_error = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Called when the buffer is full: the pending bytes are written, then c starts the emptied buffer.
// EOF only flushes.
FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() { return Flush() ? 0 : -1; }

int RunWithCheckedOutput(const Args& args, int outFd, std::ostream& err) {
    FdOutputBuffer buffer(outFd);
    std::ostream out(&buffer);
    int status = RunCommandLine(args, Streams{out, err});
    // The last buffered bytes are written only by this flush, so it must come before the error
    // check.
    out.flush();
    if (buffer.Error() != 0) {
        err << "Błąd zapisu na standardowe wyjście (" << Cp1250ToUtf8(SystemReason(buffer.Error()))
            << "): wynik jest niepełny.\n";
        // A status that already signals failure is kept; only kOk becomes kFailure.
        if (status == kOk) status = kFailure;
    }
    return status;
}

}  // namespace tolvek::cli
