/*
 * Represents JSON values in two 32-bit words and reads and writes JSON text. A value is in one of
 * four forms: null (both words zero); an immediate holding a bool or a text of up to four bytes in
 * the words themselves; a pointer to an owned Heap object (text, array, object or parsed
 * document); or a value inside a parsed document's block, which reaches its children and long
 * texts by a signed byte distance from its own address. ParseJson reads the text twice: once to
 * check it and count what it holds, then to fill one block of exactly that size. Accessors go
 * through Resolved so that a document root behaves like its first value. Copying or editing a
 * value from a block first turns it into owned heap values.
 */
#include "core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <system_error>
#include <vector>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

// Only the text's form is checked, so "1e2" is never read as an integer even though its value is
// whole.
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

namespace {

// What a value is, as its words hold it (three bits).
enum class Tag : std::uint8_t { Null, False, True, Number, String, Array, Object, Document };

// Four bytes are what m_tail holds: "abcd" stays in the value, while "abcde" goes to the heap or
// to the block's text area.
constexpr std::size_t kInlineText = 4;  // texts up to this many bytes live in the value itself

// Kind resolves a document to its root before calling this, so the Document tag is not expected
// here. It maps to Null together with Null.
JsonValue::Type TypeOf(Tag tag) {
    switch (tag) {
    case Tag::False:
    case Tag::True: return JsonValue::Type::Bool;
    case Tag::Number: return JsonValue::Type::Number;
    case Tag::String: return JsonValue::Type::String;
    case Tag::Array: return JsonValue::Type::Array;
    case Tag::Object: return JsonValue::Type::Object;
    case Tag::Null:
    case Tag::Document: break;
    }
    return JsonValue::Type::Null;
}

}  // namespace

// Aligned to eight, so a pointer to it has its low bits clear. That leaves bit 0 free, which Place
// sets for values in a block, and bit 1, which FromText and Bool set for immediates. Heap has no
// virtual destructor, so Release deletes each object through its own derived type.
struct alignas(8) JsonValue::Heap {
    Tag tag;
};
struct JsonValue::HeapText : Heap {
    std::string text;
};
struct JsonValue::HeapArray : Heap {
    std::vector<JsonValue> items;
};
struct JsonValue::HeapObject : Heap {
    std::vector<Member> members;
};
// A parsed document: the root is the first value of the block.
struct JsonValue::HeapDocument : Heap {
    // Word 0 holds the root value, the next m_values - 1 words hold every array item and object
    // member in place, and the rest is the area for texts longer than kInlineText. `words` is kept
    // for copying.
    std::unique_ptr<std::uint64_t[]> block;
    std::size_t words = 0;
};

// Two 32-bit words, with m_head low and m_tail high when they hold a pointer.
static_assert(sizeof(JsonValue) == 8, "a value is two words");
// A member takes two block words, key then value. This matches ParseObject advancing m_nextSlot by
// 2 * count and Closed counting two values per member.
static_assert(sizeof(JsonMember) == 16 && offsetof(JsonMember, second) == 8, "a member is a key and a value");

namespace {

// Reading a value's words.
Tag DocumentTag(std::uint32_t head) { return static_cast<Tag>((head >> 1) & 7u); }
// In a block value's head, bits 1-3 hold the tag and bits 4-31 the size, which is a byte count for
// texts and a child count for containers. In an immediate's head, bits 3-5 hold the tag and bits
// 6-8 the size, from 0 to 4.
std::uint32_t DocumentSize(std::uint32_t head) { return head >> 4; }
Tag ImmediateTag(std::uint32_t head) { return static_cast<Tag>((head >> 3) & 7u); }
std::uint32_t ImmediateSize(std::uint32_t head) { return (head >> 6) & 7u; }

}  // namespace

// Joins m_head (low half) and m_tail (high half) into the pointer SetHeap stored. Callers use it
// only after ruling out the block, immediate and null forms.
JsonValue::Heap* JsonValue::HeapPart() const {
    const std::uint64_t bits = m_head | (static_cast<std::uint64_t>(m_tail) << 32);
    return reinterpret_cast<Heap*>(static_cast<std::uintptr_t>(bits));
}

void JsonValue::SetHeap(Heap* heap) {
    const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(heap);
    m_head = static_cast<std::uint32_t>(bits);
    m_tail = static_cast<std::uint32_t>(bits >> 32);
}

// Values in a block belong to the block, immediates own nothing, and all-zero is null, so only the
// heap form is deleted. The static_cast to the derived type is needed so that its string or vector
// is destroyed. Afterwards the value is null.
void JsonValue::Release() noexcept {
    if (InDocument() || Immediate() || (m_head == 0 && m_tail == 0)) {
        m_head = m_tail = 0;
        return;
    }
    Heap* heap = HeapPart();
    switch (heap->tag) {
    case Tag::Number:
    case Tag::String: delete static_cast<HeapText*>(heap); break;
    case Tag::Array: delete static_cast<HeapArray*>(heap); break;
    case Tag::Object: delete static_cast<HeapObject*>(heap); break;
    case Tag::Document: delete static_cast<HeapDocument*>(heap); break;
    default: delete heap; break;
    }
    m_head = m_tail = 0;
}

// A value holding a parsed document answers for the root at the block's word 0. Every other form
// answers for itself.
const JsonValue& JsonValue::Resolved() const {
    if (InDocument() || Immediate() || (m_head == 0 && m_tail == 0)) return *this;
    const Heap* heap = HeapPart();
    if (heap->tag != Tag::Document) return *this;
    return *std::launder(reinterpret_cast<const JsonValue*>(static_cast<const HeapDocument*>(heap)->block.get()));
}

JsonValue::Type JsonValue::Kind() const {
    const JsonValue& v = Resolved();
    if (v.InDocument()) return TypeOf(DocumentTag(v.m_head));
    if (v.Immediate()) return TypeOf(ImmediateTag(v.m_head));
    if (v.m_head == 0 && v.m_tail == 0) return Type::Null;
    return TypeOf(v.HeapPart()->tag);
}

// A block text of four bytes or fewer sits in m_tail. A longer one sits at m_tail read as a signed
// byte distance from the value itself. Bools, null and containers give an empty text.
JsonText JsonValue::Text() const {
    const JsonValue& v = Resolved();
    if (v.InDocument()) {
        const Tag tag = DocumentTag(v.m_head);
        if (tag != Tag::Number && tag != Tag::String) return {};
        const std::uint32_t size = DocumentSize(v.m_head);
        if (size <= kInlineText) return JsonText({reinterpret_cast<const char*>(&v.m_tail), size});
        return JsonText({reinterpret_cast<const char*>(&v) + static_cast<std::int32_t>(v.m_tail), size});
    }
    if (v.Immediate()) {
        const Tag tag = ImmediateTag(v.m_head);
        if (tag != Tag::Number && tag != Tag::String) return {};
        return JsonText({reinterpret_cast<const char*>(&v.m_tail), ImmediateSize(v.m_head)});
    }
    if (v.m_head == 0 && v.m_tail == 0) return {};
    const Heap* heap = v.HeapPart();
    if (heap->tag != Tag::Number && heap->tag != Tag::String) return {};
    return JsonText(static_cast<const HeapText*>(heap)->text);
}

// For the String tag (4) and three bytes, the head is 2 | 4<<3 | 3<<6 = 226, with the bytes copied
// into m_tail. Longer texts get a HeapText of their own.
JsonValue JsonValue::FromText(Type type, std::string_view text) {
    const Tag tag = type == Type::Number ? Tag::Number : Tag::String;
    JsonValue v;
    if (text.size() <= kInlineText) {
        v.m_head = 2u | (static_cast<std::uint32_t>(tag) << 3) | (static_cast<std::uint32_t>(text.size()) << 6);
        if (!text.empty()) std::memcpy(&v.m_tail, text.data(), text.size());
        return v;
    }
    v.SetHeap(new HeapText{{tag}, std::string(text)});
    return v;
}

// A value from a block is rebuilt as owned values. Each item or member is copied through this same
// constructor, so a whole subtree leaves the block.
JsonValue::JsonValue(const JsonValue& other) {
    if (other.InDocument()) {
        // Out of a document: a built value of its own.
        const std::uint32_t size = DocumentSize(other.m_head);
        switch (DocumentTag(other.m_head)) {
        case Tag::Null: break;
        case Tag::False: *this = Bool(false); break;
        case Tag::True: *this = Bool(true); break;
        case Tag::Number: *this = FromText(Type::Number, other.Text()); break;
        case Tag::String: *this = FromText(Type::String, other.Text()); break;
        case Tag::Array: {
            auto* heap = new HeapArray{{Tag::Array}, {}};
            SetHeap(heap);
            heap->items.reserve(size);
            for (const JsonValue& item : other.Items()) heap->items.push_back(item);
            break;
        }
        case Tag::Object: {
            auto* heap = new HeapObject{{Tag::Object}, {}};
            SetHeap(heap);
            heap->members.reserve(size);
            for (const Member& m : other.Members()) heap->members.push_back(m);
            break;
        }
        case Tag::Document: break;
        }
        return;
    }
    // Null and immediates hold everything in their two words, so copying the bits is a full copy.
    if (other.Immediate() || (other.m_head == 0 && other.m_tail == 0)) {
        m_head = other.m_head;
        m_tail = other.m_tail;
        return;
    }
    const Heap* heap = other.HeapPart();
    switch (heap->tag) {
    case Tag::Number:
    case Tag::String: SetHeap(new HeapText(*static_cast<const HeapText*>(heap))); break;
    case Tag::Array: SetHeap(new HeapArray(*static_cast<const HeapArray*>(heap))); break;
    case Tag::Object: SetHeap(new HeapObject(*static_cast<const HeapObject*>(heap))); break;
    // The copy gets its own block with the same word count.
    case Tag::Document: {
        // The block holds no addresses, only distances within itself: a copy of its bytes is a copy.
        const auto* from = static_cast<const HeapDocument*>(heap);
        auto* copy = new HeapDocument{{Tag::Document}, std::make_unique_for_overwrite<std::uint64_t[]>(from->words),
                                      from->words};
        std::memcpy(copy->block.get(), from->block.get(), from->words * sizeof(std::uint64_t));
        SetHeap(copy);
        break;
    }
    default: break;
    }
}

// A block value's children are found by distance from its own address, so its bits cannot move to
// another address. It is copied out into owned values instead, and the source keeps its bits.
JsonValue::JsonValue(JsonValue&& other) noexcept {
    if (other.InDocument()) {
        // A document's values stay where they are: a copy.
        JsonValue copy(static_cast<const JsonValue&>(other));
        m_head = copy.m_head;
        m_tail = copy.m_tail;
        copy.m_head = copy.m_tail = 0;
        return;
    }
    m_head = other.m_head;
    m_tail = other.m_tail;
    other.m_head = other.m_tail = 0;
}

// Built from a copy followed by a move, so a failure while copying leaves this value unchanged.
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this == &other) return *this;
    JsonValue taken(std::move(other));  // first, as `other` may lie within this value
    // Released only after `taken` holds the incoming bits, so even a value that lay within this
    // one survives.
    Release();
    m_head = taken.m_head;
    m_tail = taken.m_tail;
    taken.m_head = taken.m_tail = 0;
    return *this;
}

JsonValue::~JsonValue() { Release(); }

// An immediate with size 0: only the tag is set.
JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.m_head = 2u | (static_cast<std::uint32_t>(b ? Tag::True : Tag::False) << 3);
    return v;
}

// Decimal text: -42 gives "-42", which stays inline at three bytes, while 12345 goes to the heap.
JsonValue JsonValue::Int(std::int64_t i) { return FromText(Type::Number, std::to_string(i)); }

// JSON has no NaN or infinity, so those become null.
JsonValue JsonValue::Double(double d) {
    if (!std::isfinite(d)) return JsonValue();
    return FromText(Type::Number, FormatDoubleShortest(d));
}

JsonValue JsonValue::Float(float f) {
    if (!std::isfinite(f)) return JsonValue();
    // The float's own shortest text: its value is the one that text means, so
    // the value equals itself after being written and read back.
    return FromText(Type::Number, FormatFloatShortest(f));
}

// A long text is moved into the heap without another copy.
JsonValue JsonValue::String(std::string utf8) {
    if (utf8.size() <= kInlineText) return FromText(Type::String, utf8);
    JsonValue v;
    v.SetHeap(new HeapText{{Tag::String}, std::move(utf8)});
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.SetHeap(new HeapArray{{Tag::Array}, {}});
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.SetHeap(new HeapObject{{Tag::Object}, {}});
    return v;
}

// Bools exist only as immediates or block values, so a heap value is never a bool.
std::optional<bool> JsonValue::AsBool() const {
    const JsonValue& v = Resolved();
    if (v.InDocument() || v.Immediate()) {
        const Tag tag = v.InDocument() ? DocumentTag(v.m_head) : ImmediateTag(v.m_head);
        if (tag == Tag::True) return true;
        if (tag == Tag::False) return false;
    }
    return std::nullopt;
}

// Refused: a text with a point or an exponent ("12.0" gives nullopt) and any integer outside the
// int64 range, which from_chars reports as an error.
std::optional<std::int64_t> JsonValue::AsInt() const {
    if (Kind() != Type::Number) return std::nullopt;
    const JsonText text = Text();
    if (!IsWholeNumberText(text)) return std::nullopt;
    std::int64_t i = 0;
    const char* last = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), last, i);
    if (ec != std::errc() || p != last) return std::nullopt;
    return i;
}

std::optional<double> JsonValue::AsDouble() const {
    if (Kind() != Type::Number) return std::nullopt;
    const JsonText text = Text();
    double d = 0.0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // Only a value too small to hold reads so (the reader refuses one too
        // large): a zero.
        return text[0] == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc()) return std::nullopt;
    return d;
}

// For "1e-50", the float conversion reports out of range, but AsDouble gives a finite 1e-50 whose
// magnitude is below 1, so the result is 0.0f. For "1e40", AsDouble gives 1e40, so the result is
// nullopt.
std::optional<float> JsonValue::AsFloat() const {
    if (Kind() != Type::Number) return std::nullopt;
    // Straight from the text, so the rounding is done once and correctly.
    const JsonText text = Text();
    float f = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec == std::errc::result_out_of_range) {
        // libstdc++ also reports underflow here; a value that small is zero.
        const double d = AsDouble().value_or(0.0);
        if (std::fabs(d) < 1.0) return std::signbit(d) ? -0.0f : 0.0f;
        return std::nullopt;
    }
    if (ec != std::errc() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// Both return the stored text for either a number or a string, so AsString on a number yields its
// digits. Other kinds give an empty text.
JsonText JsonValue::NumberText() const { return Text(); }
JsonText JsonValue::AsString() const { return Text(); }

// An empty array in a block was placed with no distance, so it must return before that distance is
// used.
std::span<const JsonValue> JsonValue::Items() const {
    const JsonValue& v = Resolved();
    if (v.InDocument()) {
        if (DocumentTag(v.m_head) != Tag::Array || DocumentSize(v.m_head) == 0) return {};
        const char* first = reinterpret_cast<const char*>(&v) + static_cast<std::int32_t>(v.m_tail);
        return {std::launder(reinterpret_cast<const JsonValue*>(first)), DocumentSize(v.m_head)};
    }
    if (v.Immediate() || (v.m_head == 0 && v.m_tail == 0) || v.HeapPart()->tag != Tag::Array) return {};
    return static_cast<const HeapArray*>(v.HeapPart())->items;
}

std::span<const JsonMember> JsonValue::Members() const {
    const JsonValue& v = Resolved();
    if (v.InDocument()) {
        if (DocumentTag(v.m_head) != Tag::Object || DocumentSize(v.m_head) == 0) return {};
        const char* first = reinterpret_cast<const char*>(&v) + static_cast<std::int32_t>(v.m_tail);
        return {std::launder(reinterpret_cast<const JsonMember*>(first)), DocumentSize(v.m_head)};
    }
    if (v.Immediate() || (v.m_head == 0 && v.m_tail == 0) || v.HeapPart()->tag != Tag::Object) return {};
    return static_cast<const HeapObject*>(v.HeapPart())->members;
}

// A value holding a parsed document is first rebuilt as owned values. Then anything that is not
// already an owned container of the wanted kind, including a value lying inside a block, is
// replaced by a new empty Array or Object. So Push on null starts a new array.
void JsonValue::MakeOwn(Type wanted) {
    const bool own = !InDocument() && !Immediate() && (m_head != 0 || m_tail != 0);
    if (own && HeapPart()->tag == Tag::Document) {
        JsonValue built(Resolved());
        *this = std::move(built);
    }
    if (Kind() != wanted || InDocument()) *this = wanted == Type::Array ? Array() : Object();
}

// The returned reference is valid until the next Push on the same array, which may reallocate the
// vector.
JsonValue& JsonValue::Push(JsonValue v) {
    MakeOwn(Type::Array);
    auto& items = static_cast<HeapArray*>(HeapPart())->items;
    items.push_back(std::move(v));
    return items.back();
}

// A linear scan returning the first matching key. Non-objects give nullptr.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const Member& m : Members())
        if (m.first.Text() == key) return &m.second;
    return nullptr;
}

// An existing key keeps its position and takes the new value. A new key is appended at the end.
JsonValue& JsonValue::Set(std::string key, JsonValue v) {
    MakeOwn(Type::Object);
    auto& members = static_cast<HeapObject*>(HeapPart())->members;
    for (Member& m : members)
        if (m.first.Text() == key) {
            m.second = std::move(v);
            return m.second;
        }
    members.push_back(Member{JsonKey(std::move(key)), std::move(v)});
    return members.back().second;
}

// Numbers compare as integers when both texts are whole and fit int64, so large integers compare
// exactly. Otherwise they compare as doubles, so "1" equals "1.0". Arrays and objects are compared
// element by element in order, so the same members in a different order compare unequal.
bool operator==(const JsonValue& a, const JsonValue& b) {
    const JsonValue::Type type = a.Kind();
    if (type != b.Kind()) return false;
    switch (type) {
    case JsonValue::Type::Null: return true;
    case JsonValue::Type::Bool: return a.AsBool() == b.AsBool();
    case JsonValue::Type::Number: {
        const auto ai = a.AsInt();
        const auto bi = b.AsInt();
        if (ai && bi) return *ai == *bi;
        return a.AsDouble() == b.AsDouble();
    }
    case JsonValue::Type::String: return a.AsString() == b.AsString();
    case JsonValue::Type::Array: {
        const auto x = a.Items();
        const auto y = b.Items();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    case JsonValue::Type::Object: {
        const auto x = a.Members();
        const auto y = b.Members();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    }
    return false;
}

std::ostream& operator<<(std::ostream& os, const JsonKey& key) { return os << std::string_view(key.Text()); }

// ---------------------------------------------------------------- parser

// Reads the text twice. The first reading checks it (every refusal is made
// there) and counts: the values, the bytes of the texts kept outside the
// values, and the items or members of every array and object in the order
// they open. The second reading fills one block of exactly that size: each
// array's items and each object's members side by side, a value's children
// placed when it opens.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    // A failure at any stage leaves m_error and m_errorPos from the first refusal. Locate turns
    // that offset into a line and column, and the message is then rebuilt around them.
    JsonParseResult Run() {
        JsonParseResult result;
        if (m_text.size() > kMaxJsonText) {
            FailAt(0, "tekst za długi");
        } else if (Read()) {
            result.value = Build();
            return result;
        }
        result.error = m_error;
        result.offset = m_errorPos;
        Locate(result);
        result.error = "Błąd w JSON (wiersz " + std::to_string(result.line) + ", kolumna " +
                       std::to_string(result.column) + "): " + m_error + ".";
        return result;
    }

private:
    // Where the bytes of a text go while it is read: nowhere on the first
    // reading (only counted, and hashed for a key), into the block on the second.
    struct TextOut {
        // While building, the text's bytes are written from here, at the free end of the block's
        // text area.
        char* to = nullptr;
        std::size_t size = 0;
        bool hashing = false;
        // The FNV-1a 32-bit offset basis. Put applies the FNV-1a step to each byte of a key.
        std::uint32_t hash = 2166136261u;

        void Put(const char* p, std::size_t n) {
            if (to) std::memcpy(to + size, p, n);
            if (hashing)
                for (std::size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(p[i])) * 16777619u;
            size += n;
        }
    };

    // A count byte of 255 means look elsewhere. An array with 300 items gets 255 in m_counts and
    // (which, 300) in m_bigCounts.
    static constexpr std::uint8_t kManyChildren = 255;  // the count is in m_bigCounts
    // Below this many keys, duplicates are found by scanning. From this many on, a hash table is
    // used.
    static constexpr std::size_t kKeysScanned = 16;    // more keys in one object: a hash table

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
    std::size_t m_errorPos = 0;

    bool m_building = false;
    // First reading.
    std::size_t m_values = 1;      // values and keys: eight bytes each (the root counted)
    // Only texts that do not fit in a value take space in the block's text area.
    std::size_t m_textBytes = 0;   // texts longer than kInlineText
    std::vector<std::uint8_t> m_counts;  // children of each array and object, in the order they open
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_bigCounts;  // (which, how many) for 255 and more
    // The keys of every object currently open, stacked. Each object reads only the part from its
    // own base, and KeysDropped removes that part when the object is done.
    std::vector<std::uint64_t> m_keys;   // hash << 32 | offset of the keys of the objects open
    // Both readings.
    std::uint32_t m_containers = 0;
    // Second reading.
    std::uint64_t* m_block = nullptr;
    // m_arena starts right after the m_values value words. m_nextSlot is the next free value word,
    // starting at 1 because the root is at 0.
    char* m_arena = nullptr;
    std::size_t m_arenaUsed = 0;
    std::size_t m_nextSlot = 1;
    // Index into m_bigCounts, which is sorted by container so that its entries come up in opening
    // order.
    std::size_t m_bigCursor = 0;

    bool Fail(std::string message) { return FailAt(m_pos, std::move(message)); }
    // Only the first refusal is kept, so the Fail calls of callers unwinding after it cannot
    // replace its message or position.
    bool FailAt(std::size_t pos, std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
            m_errorPos = pos;
        }
        return false;
    }

    // Columns count characters, not bytes, by skipping UTF-8 continuation bytes, so "é" advances
    // the column once. A tab counts as one.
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

    // Both readings use this routine. The first passes no root and writes nothing.
    bool ReadWhole(JsonValue* root) {
        m_pos = m_text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        SkipSpace();
        if (!ParseValue(root, 0)) return false;
        SkipSpace();
        if (m_pos != m_text.size()) return Fail("nadmiarowe znaki po wartości");
        return true;
    }

    // The second reading does no key checks, so m_keys can be freed. m_bigCounts was filled in
    // closing order, where inner containers close first. Sorting it by container index puts it in
    // the opening order ChildrenOfNext consumes.
    bool Read() {
        if (!ReadWhole(nullptr)) return false;
        std::vector<std::uint64_t>().swap(m_keys);
        std::sort(m_bigCounts.begin(), m_bigCounts.end());
        return true;
    }

    // The text area gets the long texts' bytes plus kInlineText, because a short text is first
    // written at the free end before PlaceText moves it into its value. The total is rounded up to
    // whole words with a spare. With 10 text bytes: (10 + 4 + 15) / 8 = 3 words.
    JsonValue Build() {
        const std::size_t words = m_values + (m_textBytes + kInlineText + 2 * sizeof(std::uint64_t) - 1) /
                                                 sizeof(std::uint64_t);
        auto* document = new JsonValue::HeapDocument{{Tag::Document},
                                                     std::make_unique_for_overwrite<std::uint64_t[]>(words), words};
        // holder owns the document from here on, so the block is freed with it.
        JsonValue holder;
        holder.SetHeap(document);
        m_block = document->block.get();
        m_arena = reinterpret_cast<char*>(m_block + m_values);
        m_building = true;
        m_containers = 0;
        // The text was accepted on the first reading, so this reading only fills the block and its
        // result is not needed.
        ReadWhole(new (m_block) JsonValue());
        std::vector<std::uint8_t>().swap(m_counts);
        return holder;
    }

    // A value placed in the block, `size` bytes or children at `at`.
    static void Place(JsonValue& v, Tag tag, std::size_t size, const void* at) {
        // Bit 0 marks a value in a block, bits 1-3 hold the tag and bits 4 and up the size. The
        // tail is the signed byte distance from the value to `at`: a root at word 0 whose children
        // start at word 1 gets 8.
        v.m_head = 1u | (static_cast<std::uint32_t>(tag) << 1) | (static_cast<std::uint32_t>(size) << 4);
        v.m_tail = at ? static_cast<std::uint32_t>(static_cast<std::int32_t>(reinterpret_cast<const char*>(at) -
                                                                             reinterpret_cast<const char*>(&v)))
                      : 0u;
    }

    // A text read into the block (TextOut pointed at the free end of the texts).
    void PlaceText(JsonValue& v, Tag tag, const TextOut& out) {
        // Short texts are copied from the arena's free end into m_tail, and m_arenaUsed stays put,
        // so the next text overwrites that scratch space.
        if (out.size <= kInlineText) {
            Place(v, tag, out.size, nullptr);
            if (out.size) std::memcpy(&v.m_tail, out.to, out.size);
            return;
        }
        Place(v, tag, out.size, out.to);
        m_arenaUsed += out.size;
    }

    // The number of children of the container opening now (second reading).
    std::size_t ChildrenOfNext() {
        // Both readings number containers in the same opening order, so `which` matches the index
        // Opened gave out on the first reading.
        const std::uint32_t which = m_containers++;
        if (m_counts[which] != kManyChildren) return m_counts[which];
        return m_bigCounts[m_bigCursor++].second;
    }

    // First reading: a container opened (its place) and closed with `count` children.
    std::uint32_t Opened() {
        m_counts.push_back(0);
        return m_containers++;
    }
    // valuesEach is 1 for arrays and 2 for objects.
    void Closed(std::uint32_t which, std::size_t count, std::size_t valuesEach) {
        m_values += count * valuesEach;
        if (count < kManyChildren) {
            m_counts[which] = static_cast<std::uint8_t>(count);
        } else {
            m_counts[which] = kManyChildren;
            m_bigCounts.emplace_back(which, static_cast<std::uint32_t>(count));
        }
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return m_text[m_pos]; }

    // Only the four JSON whitespace bytes are skipped.
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++m_pos;
    }

    // Matches a prefix only. In "trueX" the 'X' is refused later, by whatever is read next.
    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return Fail("nieznane słowo (oczekiwano wartości)");
        m_pos += word.size();
        return true;
    }

    // Depth rises only when entering an array or object, and each compares it with kMaxJsonDepth.
    bool ParseValue(JsonValue* out, int depth) {
        if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano wartości)");
        switch (Peek()) {
        case '{': return ParseObject(out, depth + 1);
        case '[': return ParseArray(out, depth + 1);
        case '"': {
            TextOut text;
            if (m_building) text.to = m_arena + m_arenaUsed;
            if (!ParseString(text)) return false;
            // On the first reading, only texts too long to sit in a value are counted toward the
            // text area.
            if (m_building)
                PlaceText(*out, Tag::String, text);
            else if (text.size > kInlineText)
                m_textBytes += text.size;
            return true;
        }
        case 't':
            if (!Literal("true")) return false;
            if (m_building) Place(*out, Tag::True, 0, nullptr);
            return true;
        case 'f':
            if (!Literal("false")) return false;
            if (m_building) Place(*out, Tag::False, 0, nullptr);
            return true;
        case 'n':
            if (!Literal("null")) return false;
            if (m_building) Place(*out, Tag::Null, 0, nullptr);
            return true;
        default:
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ParseNumber(out);
            return Fail("nieoczekiwany znak (oczekiwano wartości)");
        }
    }

    // The decoded text of the key whose opening quote is at `at` (read already).
    std::string KeyAt(std::size_t at) const {
        JsonParser again(m_text);
        again.m_pos = at;
        TextOut counted;
        again.ParseString(counted);
        std::string key(counted.size, '\0');
        again.m_pos = at;
        TextOut out;
        out.to = key.data();
        again.ParseString(out);
        return key;
    }

    // Compares hashes first, and decodes and compares the two key texts only when the hashes
    // match.
    bool SameKey(std::uint64_t a, std::uint64_t b) const {
        return (a >> 32) == (b >> 32) && KeyAt(static_cast<std::uint32_t>(a)) == KeyAt(static_cast<std::uint32_t>(b));
    }

    // Whether the key `entry` repeats one of the keys after m_keys[base]; the
    // table indexes those keys once there are many.
    bool Repeated(std::size_t base, std::uint64_t entry, std::vector<std::uint32_t>& table) const {
        const std::size_t count = m_keys.size() - base;
        if (count < kKeysScanned) {
            for (std::size_t i = base; i < m_keys.size(); ++i)
                if (SameKey(m_keys[i], entry)) return true;
            return false;
        }
        if (table.size() < 2 * (count + 1)) {
            std::size_t size = 64;
            while (size < 2 * (count + 1)) size *= 2;
            std::vector<std::uint32_t>(size, 0).swap(table);
            for (std::size_t i = 0; i < count; ++i) Index(table, static_cast<std::uint32_t>(m_keys[base + i] >> 32), i);
        }
        const std::size_t mask = table.size() - 1;
        for (std::size_t at = (entry >> 32) & mask; table[at] != 0; at = (at + 1) & mask)
            if (SameKey(m_keys[base + table[at] - 1], entry)) return true;
        Index(table, static_cast<std::uint32_t>(entry >> 32), count);
        return false;
    }

    static void Index(std::vector<std::uint32_t>& table, std::uint32_t hash, std::size_t which) {
        const std::size_t mask = table.size() - 1;
        std::size_t at = hash & mask;
        while (table[at] != 0) at = (at + 1) & mask;
        table[at] = static_cast<std::uint32_t>(which + 1);
    }

    // While building, the members' slots are reserved side by side at m_nextSlot before any member
    // is read, so the children of nested containers land after them. Each member takes two words.
    bool ParseObject(JsonValue* out, int depth) {
        if (depth > kMaxJsonDepth) return Fail("zbyt głębokie zagnieżdżenie");
        JsonMember* members = nullptr;
        std::uint32_t which = 0;
        if (m_building) {
            const std::size_t count = ChildrenOfNext();
            members = std::launder(reinterpret_cast<JsonMember*>(m_block + m_nextSlot));
            Place(*out, Tag::Object, count, count ? members : nullptr);
            m_nextSlot += 2 * count;
        } else {
            which = Opened();
        }
        std::size_t count = 0;
        const std::size_t base = m_keys.size();
        std::vector<std::uint32_t> table;  // the keys' hash table, for an object with many keys
        // Cuts m_keys back to this object's base on every return, failures included, so an
        // enclosing object's duplicate check sees only its own keys.
        struct KeysDropped {
            std::vector<std::uint64_t>& keys;
            std::size_t base;
            ~KeysDropped() { keys.resize(base); }
        } dropped{m_keys, base};
        ++m_pos;  // '{'
        SkipSpace();
        if (!AtEnd() && Peek() == '}') {
            ++m_pos;
            if (!m_building) Closed(which, 0, 2);
            return true;
        }
        for (;;) {
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano klucza)");
            if (Peek() != '"') return Fail("oczekiwano klucza w cudzysłowie");
            const std::size_t keyPos = m_pos;
            JsonMember* member = nullptr;
            TextOut key;
            if (m_building) {
                // The member is constructed in its reserved slot before its key and value are
                // written into it.
                member = new (members + count) JsonMember();
                key.to = m_arena + m_arenaUsed;
            } else {
                key.hashing = true;
            }
            if (!ParseString(key)) return false;
            if (m_building) {
                PlaceText(member->first.m_text, Tag::String, key);
            } else {
                if (key.size > kInlineText) m_textBytes += key.size;
                // The high 32 bits hold the key's hash and the low 32 bits the byte offset of its
                // opening quote, which KeyAt uses to decode it again.
                const std::uint64_t entry = (static_cast<std::uint64_t>(key.hash) << 32) | keyPos;
                // A duplicate is reported at the repeated key's opening quote, with the key's
                // decoded text.
                if (Repeated(base, entry, table)) return FailAt(keyPos, "powtórzony klucz \"" + KeyAt(keyPos) + "\"");
                m_keys.push_back(entry);
            }
            SkipSpace();
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano ':')");
            if (Peek() != ':') return Fail("oczekiwano ':'");
            ++m_pos;
            SkipSpace();
            if (!ParseValue(member ? &member->second : nullptr, depth)) return false;
            ++count;
            SkipSpace();
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano ',' lub '}')");
            if (Peek() == '}') {
                ++m_pos;
                if (!m_building) Closed(which, count, 2);
                return true;
            }
            if (Peek() != ',') return Fail("oczekiwano ',' lub '}'");
            ++m_pos;
            SkipSpace();
        }
    }

    // Same two-reading pattern as ParseObject, but each item takes one word and there are no keys
    // to check.
    bool ParseArray(JsonValue* out, int depth) {
        if (depth > kMaxJsonDepth) return Fail("zbyt głębokie zagnieżdżenie");
        JsonValue* items = nullptr;
        std::uint32_t which = 0;
        if (m_building) {
            const std::size_t count = ChildrenOfNext();
            items = std::launder(reinterpret_cast<JsonValue*>(m_block + m_nextSlot));
            Place(*out, Tag::Array, count, count ? items : nullptr);
            m_nextSlot += count;
        } else {
            which = Opened();
        }
        std::size_t count = 0;
        ++m_pos;  // '['
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            ++m_pos;
            if (!m_building) Closed(which, 0, 1);
            return true;
        }
        for (;;) {
            if (!ParseValue(items ? new (items + count) JsonValue() : nullptr, depth)) return false;
            ++count;
            SkipSpace();
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (oczekiwano ',' lub ']')");
            if (Peek() == ']') {
                ++m_pos;
                if (!m_building) Closed(which, count, 1);
                return true;
            }
            if (Peek() != ',') return Fail("oczekiwano ',' lub ']'");
            ++m_pos;
            SkipSpace();
        }
    }

    // Reads exactly four hex digits of either case and advances past each.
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
    bool CopyUtf8(TextOut& out) {
        const std::size_t start = m_pos;
        char32_t cp = 0;
        if (!DecodeUtf8(m_text, m_pos, cp)) return Fail("nieprawidłowy zapis UTF-8");
        out.Put(m_text.data() + start, m_pos - start);
        return true;
    }

    // Printable ASCII other than the quote and the backslash. Runs of these are copied in a single
    // Put.
    static bool Plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    bool ParseString(TextOut& out) {
        ++m_pos;  // opening quote
        for (;;) {
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (niezamknięty tekst)");
            unsigned char c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (Plain(c)) {
                const std::size_t start = m_pos;
                while (m_pos < m_text.size() && Plain(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
                out.Put(m_text.data() + start, m_pos - start);
                continue;
            }
            // Raw control bytes are not allowed in JSON text. They must be escaped.
            if (c < 0x20) return Fail("niedozwolony znak sterujący w tekście");
            if (c >= 0x80) {
                if (!CopyUtf8(out)) return false;
                continue;
            }
            const std::size_t escPos = m_pos;
            ++m_pos;
            if (AtEnd()) return Fail("nieoczekiwany koniec tekstu (niezamknięty tekst)");
            char e = Peek();
            ++m_pos;
            char plain = 0;
            switch (e) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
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
                std::string bytes;  // at most four: no allocation
                AppendUtf8(bytes, cp);
                out.Put(bytes.data(), bytes.size());
                continue;
            }
            default: return FailAt(escPos, "nieprawidłowa sekwencja ucieczki");
            }
            out.Put(&plain, 1);
        }
    }

    // Requires at least one digit, then takes every digit that follows.
    bool Digits() {
        if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("nieprawidłowa liczba");
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++m_pos;
        return true;
    }

    // Follows the JSON number grammar: no leading '+', no "01", and at least one digit after '.'
    // and after an exponent. The text is kept as written, so "1.50" is written back as "1.50".
    bool ParseNumber(JsonValue* out) {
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
        if (m_building) {
            TextOut kept;
            kept.to = m_arena + m_arenaUsed;
            kept.Put(text.data(), text.size());
            PlaceText(*out, Tag::Number, kept);
            return true;
        }
        if (text.size() > kInlineText) m_textBytes += text.size();
        const char* first = text.data();
        const char* last = text.data() + text.size();
        double d = 0.0;
        auto [p, ec] = std::from_chars(first, last, d);
        // The first reading also checks the range: "1e400" is refused, while "1e-400" is accepted
        // and reads as zero in AsDouble.
        if (ec == std::errc::result_out_of_range) {
            // Underflow is a zero; overflow has no value at all.
            const bool negativeExponent = text.find("e-") != std::string_view::npos ||
                                          text.find("E-") != std::string_view::npos;
            if (!negativeExponent) return FailAt(start, "liczba poza zakresem");
        } else if (ec != std::errc() || p != last) {
            return FailAt(start, "nieprawidłowa liczba");
        }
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
    // Pretty form indents two spaces per level. {"a":[1]} at indent 0 comes out as "{\n  \"a\":
    // [\n    1\n  ]\n}", and with indent -1 as "{\"a\": [1]}".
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
    // Written exactly as the number's stored text.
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

// Pretty form starting at level 0, ending with a newline.
std::string WriteJson(const JsonValue& value) {
    std::string out;
    WriteValue(out, value, 0);
    out += '\n';
    return out;
}

// Pretty form starting at level `depth`, with no final newline, for placing inside text already
// indented to that depth.
std::string WriteJsonNested(const JsonValue& value, int depth) {
    std::string out;
    WriteValue(out, value, depth);
    return out;
}

// The whole value on one line, ending with a newline.
std::string WriteJsonLine(const JsonValue& value) {
    std::string out;
    WriteValue(out, value, -1);
    out += '\n';
    return out;
}

}  // namespace tolvek
