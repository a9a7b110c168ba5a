#pragma once
// A small JSON value, a strict parser and a pretty writer for the program and tolvek-cli.
//
// Texts inside a JsonValue are UTF-8. Numbers keep the exact text they were
// read or built from, so a value that is read and written again is written
// the same; whole numbers that fit also keep their std::int64_t value.
// Objects keep their keys in insertion order.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tolvek {

// The text of a string value, or a number's text: a view into the value, valid
// as long as the value is. It converts to std::string where a copy is wanted.
class JsonText : public std::string_view {
public:
    constexpr JsonText() = default;
    constexpr explicit JsonText(std::string_view text) : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }

    friend std::string operator+(std::string a, JsonText b) { return std::move(a.append(b)); }
    friend std::string operator+(JsonText a, std::string_view b) { return std::string(a).append(b); }
};

class JsonKey;
struct JsonMember;

// A JSON value: eight bytes. A value that is built (Object(), Set, Push ...)
// holds what it needs on the heap, short texts (up to four bytes) within
// itself. A value read by ParseJson keeps the whole document in one block:
// every value there is eight bytes, its items or members lie side by side, and
// the texts are stored once, decoded, behind them. Copying a value out of a
// document gives a built value of its own.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Member = JsonMember;

    JsonValue() = default;  // null
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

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

    Type Kind() const;
    bool IsNull() const { return Kind() == Type::Null; }
    bool IsNumber() const { return Kind() == Type::Number; }
    bool IsString() const { return Kind() == Type::String; }
    bool IsArray() const { return Kind() == Type::Array; }
    bool IsObject() const { return Kind() == Type::Object; }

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
    JsonText NumberText() const;
    // The text of a string value (UTF-8). A number's text and a string's are
    // one: each accessor gives either; other values give an empty text.
    JsonText AsString() const;

    // Arrays (empty for another type).
    std::span<const JsonValue> Items() const;
    // Makes the value an array first when it is not one.
    JsonValue& Push(JsonValue v);

    // Objects (empty for another type).
    std::span<const Member> Members() const;
    const JsonValue* Find(std::string_view key) const;
    // Replaces the value of an existing key in place, else appends the key.
    // Makes the value an object first when it is not one.
    JsonValue& Set(std::string key, JsonValue v);

    // Structural equality (numbers compare by value, objects by ordered members).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    struct Heap;
    struct HeapText;
    struct HeapArray;
    struct HeapObject;
    struct HeapDocument;

    // Two words, read as numbers, so the layout is the same on any byte order.
    // m_head bit 0 set: a value inside a parsed document: bits 1-3 the kind,
    // bits 4-31 the size (text length or number of items or members); m_tail a
    // text of up to four bytes itself, else the distance in bytes from this
    // value to its text or its first item or member.
    // m_head bit 0 clear: a built value: both zero for null; m_head & 7 == 2 for a
    // value held within (kind in bits 3-5, text length in bits 6-8, the text in
    // m_tail); else the two words are the address of its Heap.
    std::uint32_t m_head = 0;
    std::uint32_t m_tail = 0;

    bool InDocument() const { return (m_head & 1u) != 0; }
    bool Immediate() const { return (m_head & 7u) == 2u; }
    Heap* HeapPart() const;
    void SetHeap(Heap* heap);
    void Release() noexcept;
    const JsonValue& Resolved() const;  // a document's root for the document's owner
    JsonText Text() const;              // a number's or a string's text, else empty
    void MakeOwn(Type wanted);          // for Push and Set: built, of that type
    static JsonValue FromText(Type type, std::string_view text);

    friend class JsonParser;
    friend class JsonKey;
};

// The key of an object member: a text that converts to std::string_view and to
// std::string and compares with either.
class JsonKey {
public:
    JsonKey() : m_text(JsonValue::String({})) {}
    explicit JsonKey(std::string text) : m_text(JsonValue::String(std::move(text))) {}

    JsonText Text() const { return m_text.AsString(); }
    operator std::string_view() const { return Text(); }
    operator std::string() const { return std::string(Text()); }

    friend bool operator==(const JsonKey& a, std::string_view b) { return a.Text() == b; }
    friend bool operator==(const JsonKey& a, const JsonKey& b) { return a.Text() == b.Text(); }
    friend std::ostream& operator<<(std::ostream& os, const JsonKey& key);

private:
    JsonValue m_text;
    friend class JsonParser;
};

struct JsonMember {
    JsonKey first;
    JsonValue second;
    friend bool operator==(const JsonMember&, const JsonMember&) = default;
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
// Nesting deeper than kMaxJsonDepth is refused, and so is a text longer than
// kMaxJsonText (four times the largest file the program reads).
//
// Memory: the text is read twice, first to check it and to count the values,
// then to fill one block of exactly the size needed: eight bytes a value (each
// value takes at least two bytes of the text) and the texts of strings and of
// numbers longer than four bytes, decoded. The value read takes at most four
// times the size of the text, about as much as the text for a pretty-printed
// file; while it is filled, a byte for each array and object (at most a third
// of the text) is held besides. Checking holds less than that bound: those
// bytes and the keys of the objects open (bench_cli_json measures it).
inline constexpr int kMaxJsonDepth = 256;
inline constexpr std::size_t kMaxJsonText = 256u * 1024 * 1024 - 1;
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
