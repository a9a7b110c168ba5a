#include "core/Json.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_set>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

bool IsWholeNumberText(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

template <typename T>
std::string FormatShortest(T v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "nan";  // cannot happen with this buffer
    return std::string(buf, end);
}

}  // namespace

std::string FormatFloatShortest(float v) { return FormatShortest(v); }
std::string FormatDoubleShortest(double v) { return FormatShortest(v); }

// ---------------------------------------------------------------- JsonValue

JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.m_type = Type::Bool;
    v.m_bool = b;
    return v;
}

JsonValue JsonValue::Int(std::int64_t i) {
    JsonValue v;
    v.m_type = Type::Number;
    v.m_isInt = true;
    v.m_int = i;
    v.m_double = static_cast<double>(i);
    v.m_text = std::to_string(i);
    return v;
}

JsonValue JsonValue::Double(double d) {
    if (!std::isfinite(d)) return JsonValue();
    JsonValue v;
    v.m_type = Type::Number;
    v.m_double = d;
    v.m_text = FormatDoubleShortest(d);
    if (IsWholeNumberText(v.m_text)) {
        std::int64_t i = 0;
        auto [p, ec] = std::from_chars(v.m_text.data(), v.m_text.data() + v.m_text.size(), i);
        if (ec == std::errc() && p == v.m_text.data() + v.m_text.size()) {
            v.m_isInt = true;
            v.m_int = i;
        }
    }
    return v;
}

JsonValue JsonValue::Float(float f) {
    if (!std::isfinite(f)) return JsonValue();
    JsonValue v = Double(static_cast<double>(f));
    // The float's own shortest text; the double held is the one that text
    // means, so the value equals itself after being written and read back.
    v.m_text = FormatFloatShortest(f);
    std::from_chars(v.m_text.data(), v.m_text.data() + v.m_text.size(), v.m_double);
    return v;
}

JsonValue JsonValue::String(std::string utf8) {
    JsonValue v;
    v.m_type = Type::String;
    v.m_text = std::move(utf8);
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.m_type = Type::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.m_type = Type::Object;
    return v;
}

std::optional<bool> JsonValue::AsBool() const {
    if (m_type != Type::Bool) return std::nullopt;
    return m_bool;
}

std::optional<std::int64_t> JsonValue::AsInt() const {
    if (m_type != Type::Number || !m_isInt) return std::nullopt;
    return m_int;
}

std::optional<double> JsonValue::AsDouble() const {
    if (m_type != Type::Number) return std::nullopt;
    return m_double;
}

std::optional<float> JsonValue::AsFloat() const {
    if (m_type != Type::Number) return std::nullopt;
    // Straight from the text, so the rounding is done once and correctly.
    float f = 0.0f;
    auto [p, ec] = std::from_chars(m_text.data(), m_text.data() + m_text.size(), f);
    if (ec == std::errc::result_out_of_range) {
        // libstdc++ also reports underflow here; a value that small is zero.
        if (std::fabs(m_double) < 1.0) return std::signbit(m_double) ? -0.0f : 0.0f;
        return std::nullopt;
    }
    if (ec != std::errc() || !std::isfinite(f)) return std::nullopt;
    return f;
}

JsonValue& JsonValue::Push(JsonValue v) {
    m_items.push_back(std::move(v));
    return m_items.back();
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [k, v] : m_members)
        if (k == key) return &v;
    return nullptr;
}

JsonValue& JsonValue::Set(std::string key, JsonValue v) {
    for (auto& [k, old] : m_members)
        if (k == key) {
            old = std::move(v);
            return old;
        }
    m_members.emplace_back(std::move(key), std::move(v));
    return m_members.back().second;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.m_type != b.m_type) return false;
    switch (a.m_type) {
    case JsonValue::Type::Null: return true;
    case JsonValue::Type::Bool: return a.m_bool == b.m_bool;
    case JsonValue::Type::Number:
        if (a.m_isInt && b.m_isInt) return a.m_int == b.m_int;
        return a.m_double == b.m_double;
    case JsonValue::Type::String: return a.m_text == b.m_text;
    case JsonValue::Type::Array: return a.m_items == b.m_items;
    case JsonValue::Type::Object: return a.m_members == b.m_members;
    }
    return false;
}

// ---------------------------------------------------------------- parser

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    JsonParseResult Run() {
        JsonParseResult result;
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
        SkipSpace();
        JsonValue v;
        if (ParseValue(v, 0)) {
            SkipSpace();
            if (m_pos == m_text.size()) {
                result.value = std::move(v);
                return result;
            }
            Fail("nadmiarowe znaki po wartości");
        }
        result.error = m_error;
        result.offset = m_errorPos;
        Locate(result);
        result.error = "Błąd w JSON (wiersz " + std::to_string(result.line) + ", kolumna " +
                       std::to_string(result.column) + "): " + m_error + ".";
        return result;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
    std::size_t m_errorPos = 0;

    bool Fail(std::string message) { return FailAt(m_pos, std::move(message)); }
    bool FailAt(std::size_t pos, std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
            m_errorPos = pos;
        }
        return false;
    }

    void Locate(JsonParseResult& r) const {
        r.line = 1;
        r.column = 1;
        for (std::size_t i = 0; i < r.offset && i < m_text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(m_text[i]);
            if (c == '\n') {
                ++r.line;
                r.column = 1;
            } else if ((c & 0xC0) != 0x80) {  // count characters, not continuation bytes
                ++r.column;
            }
        }
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return m_text[m_pos]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++m_pos;
    }

    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return Fail("nieznane słowo (oczekiwano wartości)");
        m_pos += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, int depth) {
        if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano wartości)");
        switch (Peek()) {
        case '{': return ParseObject(out, depth + 1);
        case '[': return ParseArray(out, depth + 1);
        case '"': {
            out.m_type = JsonValue::Type::String;
            return ParseString(out.m_text);
        }
        case 't':
            if (!Literal("true")) return false;
            out = JsonValue::Bool(true);
            return true;
        case 'f':
            if (!Literal("false")) return false;
            out = JsonValue::Bool(false);
            return true;
        case 'n':
            if (!Literal("null")) return false;
            out = JsonValue::Null();
            return true;
        default:
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ParseNumber(out);
            return Fail("nieoczekiwany znak (oczekiwano wartości)");
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        if (depth > kMaxJsonDepth) return Fail("zbyt głębokie zagnieżdżenie");
        out = JsonValue::Object();
        ++m_pos;  // '{'
        SkipSpace();
        if (!AtEnd() && Peek() == '}') {
            ++m_pos;
            return true;
        }
        std::unordered_set<std::string> seen;  // keeps the repeated-key check linear
        for (;;) {
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano klucza)");
            if (Peek() != '"') return Fail("oczekiwano klucza w cudzysłowie");
            const std::size_t keyPos = m_pos;
            std::string key;
            if (!ParseString(key)) return false;
            if (!seen.insert(key).second) return FailAt(keyPos, "powtórzony klucz \"" + key + "\"");
            SkipSpace();
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano ':')");
            if (Peek() != ':') return Fail("oczekiwano ':'");
            ++m_pos;
            SkipSpace();
            JsonValue v;
            if (!ParseValue(v, depth)) return false;
            out.m_members.emplace_back(std::move(key), std::move(v));
            SkipSpace();
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano ',' lub '}')");
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',') return Fail("oczekiwano ',' lub '}'");
            ++m_pos;
            SkipSpace();
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        if (depth > kMaxJsonDepth) return Fail("zbyt głębokie zagnieżdżenie");
        out = JsonValue::Array();
        ++m_pos;  // '['
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            JsonValue v;
            if (!ParseValue(v, depth)) return false;
            out.m_items.push_back(std::move(v));
            SkipSpace();
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano ',' lub ']')");
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',') return Fail("oczekiwano ',' lub ']'");
            ++m_pos;
            SkipSpace();
        }
    }

    bool Hex4(char32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu w sekwencji \\u");
            char c = Peek();
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return Fail("nieprawidłowa cyfra szesnastkowa w sekwencji \\u");
            out = out * 16 + static_cast<char32_t>(d);
            ++m_pos;
        }
        return true;
    }

    // One UTF-8 encoded character copied as is; refuses malformed, overlong
    // and surrogate encodings.
    bool CopyUtf8(std::string& out) {
        const std::size_t start = m_pos;
        char32_t cp = 0;
        if (!DecodeUtf8(m_text, m_pos, cp)) return Fail("nieprawidłowy zapis UTF-8");
        out.append(m_text.substr(start, m_pos - start));
        return true;
    }

    bool ParseString(std::string& out) {
        ++m_pos;  // opening quote
        out.clear();
        for (;;) {
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (niezamknięty tekst)");
            unsigned char c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c < 0x20) return Fail("niedozwolony znak sterujący w tekście");
            if (c >= 0x80) {
                if (!CopyUtf8(out)) return false;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                ++m_pos;
                continue;
            }
            const std::size_t escPos = m_pos;
            ++m_pos;
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (niezamknięty tekst)");
            char e = Peek();
            ++m_pos;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return FailAt(escPos, "samotna druga połowa pary zastępczej \\u");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (m_text.substr(m_pos, 2) != "\\u")
                        return FailAt(escPos, "niepełna para zastępcza \\u");
                    m_pos += 2;
                    char32_t low = 0;
                    if (!Hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return FailAt(escPos, "nieprawidłowa para zastępcza \\u");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default: return FailAt(escPos, "nieprawidłowa sekwencja ucieczki");
            }
        }
    }

    bool Digits() {
        if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("nieprawidłowa liczba");
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++m_pos;
        return true;
    }

    bool ParseNumber(JsonValue& out) {
        const std::size_t start = m_pos;
        if (Peek() == '-') ++m_pos;
        if (AtEnd()) return Fail("nieprawidłowa liczba");
        if (Peek() == '0') {
            ++m_pos;
            if (!AtEnd() && Peek() >= '0' && Peek() <= '9') return Fail("nieprawidłowa liczba (zero na początku)");
        } else if (!Digits()) {
            return false;
        }
        if (!AtEnd() && Peek() == '.') {
            ++m_pos;
            if (!Digits()) return false;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++m_pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++m_pos;
            if (!Digits()) return false;
        }
        const std::string_view text = m_text.substr(start, m_pos - start);
        out = JsonValue();
        out.m_type = JsonValue::Type::Number;
        out.m_text = std::string(text);
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (IsWholeNumberText(text)) {
            std::int64_t i = 0;
            auto [p, ec] = std::from_chars(first, last, i);
            if (ec == std::errc() && p == last) {
                out.m_isInt = true;
                out.m_int = i;
            }
        }
        double d = 0.0;
        auto [p, ec] = std::from_chars(first, last, d);
        if (ec == std::errc::result_out_of_range) {
            // Underflow is a zero; overflow has no value at all.
            const bool negativeExponent = text.find("e-") != std::string_view::npos ||
                                          text.find("E-") != std::string_view::npos;
            if (!negativeExponent) return FailAt(start, "liczba poza zakresem");
            d = (text[0] == '-') ? -0.0 : 0.0;
        } else if (ec != std::errc() || p != last) {
            return FailAt(start, "nieprawidłowa liczba");
        }
        out.m_double = d;
        return true;
    }
};

JsonParseResult ParseJson(std::string_view text) { return JsonParser(text).Run(); }

// ---------------------------------------------------------------- writer

namespace {

void WriteString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// indent < 0: all on one line, members and items parted by ", ".
void WriteValue(std::string& out, const JsonValue& v, int indent) {
    const bool pretty = indent >= 0;
    const std::string pad(pretty ? static_cast<std::size_t>(indent) * 2 : 0, ' ');
    const std::string inner(pretty ? static_cast<std::size_t>(indent + 1) * 2 : 0, ' ');
    const char* open = pretty ? "\n" : "";
    const char* between = pretty ? ",\n" : ", ";
    const char* last = pretty ? "\n" : "";
    const int next = pretty ? indent + 1 : indent;
    switch (v.Kind()) {
    case JsonValue::Type::Null: out += "null"; break;
    case JsonValue::Type::Bool: out += *v.AsBool() ? "true" : "false"; break;
    case JsonValue::Type::Number: out += v.NumberText(); break;
    case JsonValue::Type::String: WriteString(out, v.AsString()); break;
    case JsonValue::Type::Array:
        if (v.Items().empty()) {
            out += "[]";
            break;
        }
        out += '[';
        out += open;
        for (std::size_t i = 0; i < v.Items().size(); ++i) {
            out += inner;
            WriteValue(out, v.Items()[i], next);
            out += i + 1 < v.Items().size() ? between : last;
        }
        out += pad + "]";
        break;
    case JsonValue::Type::Object:
        if (v.Members().empty()) {
            out += "{}";
            break;
        }
        out += '{';
        out += open;
        for (std::size_t i = 0; i < v.Members().size(); ++i) {
            out += inner;
            WriteString(out, v.Members()[i].first);
            out += ": ";
            WriteValue(out, v.Members()[i].second, next);
            out += i + 1 < v.Members().size() ? between : last;
        }
        out += pad + "}";
        break;
    }
}

}  // namespace

std::string WriteJson(const JsonValue& value) {
    std::string out;
    WriteValue(out, value, 0);
    out += '\n';
    return out;
}

std::string WriteJsonNested(const JsonValue& value, int depth) {
    std::string out;
    WriteValue(out, value, depth);
    return out;
}

std::string WriteJsonLine(const JsonValue& value) {
    std::string out;
    WriteValue(out, value, -1);
    out += '\n';
    return out;
}

}  // namespace tolvek
