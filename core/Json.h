#pragma once
// A small JSON value, a strict parser and a pretty writer for the program and tolvek-cli.
//
// Texts inside a JsonValue are UTF-8. Numbers keep the exact text they were
// read or built from, so a value that is read and written again is written
// the same; whole numbers that fit also keep their std::int64_t value.
// Objects keep their keys in insertion order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvek {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;  // null

    static JsonValue Null() { return JsonValue(); }
    static JsonValue Bool(bool b);
    static JsonValue Int(std::int64_t v);
    // The shortest decimal that reads back to the same double; a NaN or an
    // infinity (which JSON cannot hold) becomes null.
    static JsonValue Double(double v);
    // The shortest decimal that reads back to the same 32-bit float; a NaN or
    // an infinity becomes null.
    static JsonValue Float(float v);
    static JsonValue String(std::string utf8);
    static JsonValue Array();
    static JsonValue Object();

    Type Kind() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsNumber() const { return m_type == Type::Number; }
    bool IsString() const { return m_type == Type::String; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }

    // Scalar access; nothing when the value is of another type.
    std::optional<bool> AsBool() const;
    // A whole number (no fraction, no exponent) that fits in 64 bits.
    std::optional<std::int64_t> AsInt() const;
    // Any number, as the nearest double.
    std::optional<double> AsDouble() const;
    // Any number, as the nearest 32-bit float; nothing when it is beyond
    // the float range.
    std::optional<float> AsFloat() const;
    // The number exactly as written ("1.50", "-0", "1e3").
    const std::string& NumberText() const { return m_text; }
    // The text of a string value (UTF-8).
    const std::string& AsString() const { return m_text; }

    // Arrays.
    const std::vector<JsonValue>& Items() const { return m_items; }
    JsonValue& Push(JsonValue v);

    // Objects.
    const std::vector<Member>& Members() const { return m_members; }
    const JsonValue* Find(std::string_view key) const;
    // Replaces the value of an existing key in place, else appends the key.
    JsonValue& Set(std::string key, JsonValue v);

    // Structural equality (numbers compare by value, objects by ordered members).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    bool m_isInt = false;
    std::int64_t m_int = 0;
    double m_double = 0.0;
    std::string m_text;  // a string's text or a number's exact text
    std::vector<JsonValue> m_items;
    std::vector<Member> m_members;

    friend class JsonParser;
};

struct JsonParseResult {
    std::optional<JsonValue> value;  // set when the text is valid JSON
    std::string error;               // Polish, UTF-8, with the place; empty when valid
    std::size_t offset = 0;          // byte offset of the fault
    int line = 0;                    // 1-based line of the fault
    int column = 0;                  // 1-based column (in characters) of the fault
};

// Strict JSON (RFC 8259): one value, no comments, no trailing commas, no
// leading zeros, no control characters in strings, valid UTF-8 only, no
// repeated keys in one object. A UTF-8 byte order mark at the start is allowed.
// Nesting deeper than kMaxJsonDepth is refused.
inline constexpr int kMaxJsonDepth = 256;
JsonParseResult ParseJson(std::string_view text);

// Pretty JSON: two-space indent, one member or item per line, empty arrays
// and objects as [] and {}, UTF-8 kept as is (only ", \ and control
// characters escaped), ending with a newline.
std::string WriteJson(const JsonValue& value);

// The pretty form of a value that stands `depth` levels deep in an enclosing
// array or object (its inner lines indented to match), without a newline after
// it: a long list can be written one item at a time.
std::string WriteJsonNested(const JsonValue& value, int depth);

// The same on one line: members and items parted by ", ", a key and its value
// by ": " ({"a": [1, 2], "b": {}}), ending with a newline.
std::string WriteJsonLine(const JsonValue& value);

// The shortest decimal text that reads back to the same 32-bit float
// ("0.1", "1e+20", "-0"); "nan", "inf" and "-inf" for the non-finite values.
std::string FormatFloatShortest(float v);
// The same for a double.
std::string FormatDoubleShortest(double v);

}  // namespace tolvek
