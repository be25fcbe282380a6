/*
 * Writes and reads values in AMF3, the compact binary format of ActionScript. The writer appends
 * to one output buffer and replaces repeated strings and class descriptions with indexes into
 * tables it builds as it goes. The reader rebuilds the same tables in the same order inside an
 * Amf3Document, where simple values sit in the value itself and complex ones in a shared object
 * table reached by index. amf3Decode is the way in for reading; the document's lookup methods then
 * resolve those indexes. Decoded strings are views into the input, so the input bytes must outlive
 * the document.
 */
#include "platform/Amf3.h"

#include <bit>
#include <cstring>
#include <new>

namespace platform {

void Amf3Writer::writeUndefined() { writeByte(static_cast<std::uint8_t>(Amf3Marker::Undefined)); }

void Amf3Writer::writeNull() { writeByte(static_cast<std::uint8_t>(Amf3Marker::Null)); }

void Amf3Writer::writeBoolean(bool value)
{
    writeByte(static_cast<std::uint8_t>(value ? Amf3Marker::True : Amf3Marker::False));
}

// Integers have 29 bits in this encoding, so a value outside that range goes out as a double
// instead. Negative values are cut to their low 29 bits: -1 becomes 0x1FFFFFFF, written as FF FF
// FF FF, and the reader extends the sign again.
void Amf3Writer::writeInteger(std::int32_t value)
{
    if (value < kAmf3IntegerMin || value > kAmf3IntegerMax) {
        writeDouble(value);
        return;
    }
    writeByte(static_cast<std::uint8_t>(Amf3Marker::Integer));
    writeU29(static_cast<std::uint32_t>(value) & 0x1FFFFFFF);
}

void Amf3Writer::writeDouble(double value)
{
    writeByte(static_cast<std::uint8_t>(Amf3Marker::Double));
    // The bytes go out highest first whatever the machine's own order: 1.0 is written as 3F F0 and
    // six zero bytes.
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8)
        writeByte(static_cast<std::uint8_t>(bits >> shift));
}

void Amf3Writer::writeString(std::string_view value)
{
    writeByte(static_cast<std::uint8_t>(Amf3Marker::String));
    writeStringBody(value);
}

// The count shares its number with the inline flag in the lowest bit, so three values give 3 * 2 +
// 1 = 7. The elements take four full bytes each, highest first, and so keep all 32 bits, unlike
// writeInteger.
void Amf3Writer::writeIntVector(std::span<const std::int32_t> values, bool fixed)
{
    writeByte(static_cast<std::uint8_t>(Amf3Marker::VectorInt));
    writeU29(static_cast<std::uint32_t>(values.size() << 1) | 1);
    writeByte(fixed ? 1 : 0);
    for (std::int32_t value : values) {
        auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8)
            writeByte(static_cast<std::uint8_t>(bits >> shift));
    }
}

// Opens an object and leaves the rest to the caller: one value for each sealed name, in the order
// of the names, then for a dynamic class pairs of writeMemberName and a value, closed by
// endDynamicMembers. Nothing here checks that order or the number of values. The object itself is
// written inline each time; only its traits are shared.
void Amf3Writer::beginObject(const Amf3TraitsInfo& traits)
{
    writeByte(static_cast<std::uint8_t>(Amf3Marker::Object));
    // Traits match only if the class name, the dynamic flag and the sealed names in the same order
    // all agree, because the reader assigns the values by position.
    for (std::size_t i = 0; i < m_traits.size(); ++i) {
        const auto& known = m_traits[i];
        if (known.dynamic == traits.dynamic && known.className == traits.className
            && known.sealedNames == traits.sealedNames) {
            // Bit 0 says the object is inline, and a clear bit 1 says its traits are a reference:
            // traits entry 2 gives 2 * 4 + 1 = 9.
            writeU29(static_cast<std::uint32_t>(i << 2) | 0b01);
            return;
        }
    }
    // The low bits say inline object, inline traits and not externalizable; bit 3 is the dynamic
    // flag and the count starts at bit 4. A dynamic class with two sealed names gives 32 + 8 + 3 =
    // 43.
    auto header = static_cast<std::uint32_t>(traits.sealedNames.size() << 4) | (traits.dynamic ? 0b1000 : 0) | 0b011;
    writeU29(header);
    writeStringBody(traits.className);
    for (const auto& name : traits.sealedNames)
        writeStringBody(name);
    // The position in this list is the index later objects refer to, so entries must be added in
    // the order they are written, just as the reader numbers them.
    m_traits.push_back(traits);
}

void Amf3Writer::writeMemberName(std::string_view name) { writeStringBody(name); }

// An empty name ends the dynamic members, which is why no dynamic member can itself have an empty
// name.
void Amf3Writer::endDynamicMembers() { writeStringBody({}); }

// Writes the header only; the caller must follow it with exactly `count` values, since the reader
// takes that many and has no end mark to look for.
void Amf3Writer::beginObjectVector(std::size_t count, std::string_view typeName, bool fixed)
{
    writeByte(static_cast<std::uint8_t>(Amf3Marker::VectorObject));
    writeU29(static_cast<std::uint32_t>(count << 1) | 1);
    writeByte(fixed ? 1 : 0);
    writeStringBody(typeName);
}

// Writes a number in one to four bytes, seven bits each with the high bit meaning that more
// follows. 300 becomes 82 2C: 300 >> 7 is 2, and the low seven bits are 44.
void Amf3Writer::writeU29(std::uint32_t value)
{
    // Higher bits are dropped without notice, so callers must bring the value into 29 bits first.
    value &= 0x1FFFFFFF;
    if (value < 0x80) {
        writeByte(static_cast<std::uint8_t>(value));
    } else if (value < 0x4000) {
        writeByte(static_cast<std::uint8_t>((value >> 7) | 0x80));
        writeByte(static_cast<std::uint8_t>(value & 0x7F));
    } else if (value < 0x200000) {
        writeByte(static_cast<std::uint8_t>((value >> 14) | 0x80));
        writeByte(static_cast<std::uint8_t>(((value >> 7) & 0x7F) | 0x80));
        writeByte(static_cast<std::uint8_t>(value & 0x7F));
    } else {
        // The fourth byte needs no continuation bit and carries eight bits, making 7 + 7 + 7 + 8 =
        // 29. That is why the shifts here are 22, 15 and 8 rather than multiples of seven:
        // 0x200000 is written as 80 C0 80 00.
        writeByte(static_cast<std::uint8_t>((value >> 22) | 0x80));
        writeByte(static_cast<std::uint8_t>(((value >> 15) & 0x7F) | 0x80));
        writeByte(static_cast<std::uint8_t>(((value >> 8) & 0x7F) | 0x80));
        writeByte(static_cast<std::uint8_t>(value & 0xFF));
    }
}

// String values, class names, member names and type names share this one table, so a member name
// may refer back to an earlier string value.
void Amf3Writer::writeStringBody(std::string_view value)
{
    // The empty string is never entered into the table, so it is always written inline.
    if (!value.empty()) {
        for (std::size_t i = 0; i < m_strings.size(); ++i) {
            if (m_strings[i] == value) {
                // A clear lowest bit marks a reference: entry 3 is written as 6.
                writeU29(static_cast<std::uint32_t>(i << 1));
                return;
            }
        }
        m_strings.emplace_back(value);
    }
    // A set lowest bit marks inline text, and the length counts bytes, not characters: "abc" is
    // written as 07 61 62 63.
    writeU29(static_cast<std::uint32_t>(value.size() << 1) | 1);
    m_out.insert(m_out.end(), value.begin(), value.end());
}

// True for the kinds whose content lies in the document's object table, so that `ref` has a
// meaning. A string is not among them: it has a table of its own and its text sits in the value.
bool Amf3Value::isComplex() const
{
    switch (marker) {
    case Amf3Marker::XmlDocument:
    case Amf3Marker::Date:
    case Amf3Marker::Array:
    case Amf3Marker::Object:
    case Amf3Marker::Xml:
    case Amf3Marker::ByteArray:
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUint:
    case Amf3Marker::VectorDouble:
    case Amf3Marker::VectorObject:
    case Amf3Marker::Dictionary:
        return true;
    default:
        return false;
    }
}

void Amf3Document::clear()
{
    root = {};
    objects.clear();
    traits.clear();
    strings.clear();
}

// The pointer leads into the object table, so it holds only until the document is cleared or
// decoded into again.
const Amf3Complex* Amf3Document::complex(const Amf3Value& value) const
{
    if (!value.isComplex() || value.ref >= objects.size())
        return nullptr;
    return &objects[value.ref];
}

const Amf3Complex* Amf3Document::object(const Amf3Value& value) const
{
    // The entry's own marker decides, so a value that refers to an array or a date gives null
    // here.
    const Amf3Complex* entry = complex(value);
    return entry && entry->marker == Amf3Marker::Object ? entry : nullptr;
}

// Searches from the back, so the last of several members with the same name wins. Dynamic members
// are stored after the sealed ones and therefore take precedence over them.
const Amf3Value* Amf3Document::member(const Amf3Complex& object, std::string_view name) const
{
    for (auto it = object.members.rbegin(); it != object.members.rend(); ++it) {
        if (it->name == name)
            return &it->value;
    }
    return nullptr;
}

namespace {

// Reads one value with its reference tables. Every length and count is checked against the bytes
// that remain before anything is reserved or read, and the first fault ends the whole decode.
class Amf3Reader {
public:
    Amf3Reader(std::span<const std::uint8_t> bytes, std::size_t offset, Amf3Document& document)
        : m_bytes(bytes)
        , m_pos(offset)
        , m_doc(document)
    {
    }

    bool readValue(Amf3Value& out, int depth);

    Amf3Error error() const { return m_error; }
    std::size_t position() const { return m_pos; }

private:
    // Returns false so that a reader method can record the fault and leave in one statement; its
    // callers pass the false on up to amf3Decode.
    bool fail(Amf3Error error)
    {
        m_error = error;
        return false;
    }
    // The subtraction cannot wrap: amf3Decode refuses an offset beyond the end, and the position
    // moves forward only over bytes already checked.
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool readByte(std::uint8_t& out);
    bool readU29(std::uint32_t& out);
    bool readDouble(double& out);
    bool readBytes(std::size_t length, std::string_view& out);
    bool readString(std::string_view& out);
    // Reads the header of a referencable value: either a reference to an earlier table entry or
    // the inline flag with the value's length or count in the other bits.
    bool readReferenceOrInline(Amf3Value& out, bool& isInline, std::uint32_t& lengthOrCount);
    // Appends an entry and returns its index. An index stays valid when nested values make the
    // table grow; a reference or pointer to the entry would not.
    std::uint32_t newComplex(Amf3Marker marker);
    bool readObject(Amf3Value& out, int depth);
    bool readArray(Amf3Value& out, int depth);
    bool readNumberVector(Amf3Value& out, Amf3Marker marker);
    bool readObjectVector(Amf3Value& out, int depth);
    bool readDictionary(Amf3Value& out, int depth);
    // Reads `count` values one after another; every value takes at least one byte, so a count
    // beyond the bytes left is refused before anything is reserved.
    bool readValues(std::size_t count, int depth, std::vector<Amf3Value>& out);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos;
    Amf3Document& m_doc;
    Amf3Error m_error = Amf3Error::None;
};

bool Amf3Reader::readByte(std::uint8_t& out)
{
    if (m_pos >= m_bytes.size())
        return fail(Amf3Error::Truncated);
    out = m_bytes[m_pos++];
    return true;
}

// The counterpart of writeU29: 82 2C gives 2 * 128 + 44 = 300. Longer forms than needed are
// accepted too, so 80 00 reads as 0. `out` is set only when the whole number was there.
bool Amf3Reader::readU29(std::uint32_t& out)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t byte;
        if (!readByte(byte))
            return false;
        // The fourth byte gives all its eight bits and ends the number whatever its high bit says.
        if (i == 3) {
            value = (value << 8) | byte;
            break;
        }
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            break;
    }
    out = value;
    return true;
}

bool Amf3Reader::readDouble(double& out)
{
    if (remaining() < 8)
        return fail(Amf3Error::Truncated);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | m_bytes[m_pos++];
    out = std::bit_cast<double>(bits);
    return true;
}

bool Amf3Reader::readBytes(std::size_t length, std::string_view& out)
{
    if (length > remaining())
        return fail(Amf3Error::Truncated);
    // A view into the input, not a copy.
    out = std::string_view(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    m_pos += length;
    return true;
}

bool Amf3Reader::readString(std::string_view& out)
{
    std::uint32_t header;
    if (!readU29(header))
        return false;
    if (!(header & 1)) {
        std::uint32_t index = header >> 1;
        if (index >= m_doc.strings.size())
            return fail(Amf3Error::BadReference);
        out = m_doc.strings[index];
        return true;
    }
    if (!readBytes(header >> 1, out))
        return false;
    // Must follow the same rule as writeStringBody: if empty strings were entered, each later
    // reference would name the wrong string.
    if (!out.empty())
        m_doc.strings.push_back(out);
    return true;
}

bool Amf3Reader::readReferenceOrInline(Amf3Value& out, bool& isInline, std::uint32_t& lengthOrCount)
{
    std::uint32_t header;
    if (!readU29(header))
        return false;
    isInline = header & 1;
    lengthOrCount = header >> 1;
    if (isInline)
        return true;
    // Every complex value shares one table; a reference answers whatever entry it names, as
    // readers of the encoding do, whichever marker stood in front of it.
    if (lengthOrCount >= m_doc.objects.size())
        return fail(Amf3Error::BadReference);
    // The value takes the marker of the entry it refers to, so its marker and its content agree
    // even where the marker read from the input was another one.
    out.marker = m_doc.objects[lengthOrCount].marker;
    out.ref = lengthOrCount;
    return true;
}

std::uint32_t Amf3Reader::newComplex(Amf3Marker marker)
{
    auto index = static_cast<std::uint32_t>(m_doc.objects.size());
    m_doc.objects.emplace_back().marker = marker;
    return index;
}

bool Amf3Reader::readValue(Amf3Value& out, int depth)
{
    // The outermost value has depth 0 and each level of nesting adds one. The limit keeps nested
    // input from using up the call stack, since containers are read by recursion.
    if (depth > kAmf3MaxDepth)
        return fail(Amf3Error::TooDeep);
    std::uint8_t markerByte;
    if (!readByte(markerByte))
        return false;
    if (markerByte > static_cast<std::uint8_t>(Amf3Marker::Dictionary)) {
        // Steps back so that the reported position is that of the unknown marker itself.
        --m_pos;
        return fail(Amf3Error::UnknownMarker);
    }
    auto marker = static_cast<Amf3Marker>(markerByte);
    out = {};
    out.marker = marker;
    switch (marker) {
    case Amf3Marker::Undefined:
    case Amf3Marker::Null:
    case Amf3Marker::False:
    case Amf3Marker::True:
        return true;
    // The shift up and back copies bit 28 into the three bits above it: 0x1FFFFFFF becomes
    // 0xFFFFFFF8, which is -8, and then -1.
    case Amf3Marker::Integer: {
        std::uint32_t raw;
        if (!readU29(raw))
            return false;
        // Sign-extend the 29-bit value.
        out.integer = static_cast<std::int32_t>(raw << 3) >> 3;
        return true;
    }
    case Amf3Marker::Double:
        return readDouble(out.number);
    case Amf3Marker::String:
        return readString(out.text);
    // The three kinds have the same layout, a byte length and the raw bytes, and differ in their
    // marker alone. The content is kept as it stands; XML is not parsed.
    case Amf3Marker::XmlDocument:
    case Amf3Marker::Xml:
    case Amf3Marker::ByteArray: {
        bool isInline;
        std::uint32_t length;
        if (!readReferenceOrInline(out, isInline, length))
            return false;
        if (!isInline)
            return true;
        std::string_view bytes;
        if (!readBytes(length, bytes))
            return false;
        out.ref = newComplex(marker);
        m_doc.objects[out.ref].bytes = bytes;
        return true;
    }
    case Amf3Marker::Date: {
        bool isInline;
        // For an inline date the header carries nothing but the flag; the time follows as a
        // double.
        std::uint32_t unused;
        if (!readReferenceOrInline(out, isInline, unused))
            return false;
        if (!isInline)
            return true;
        double time;
        if (!readDouble(time))
            return false;
        out.ref = newComplex(marker);
        m_doc.objects[out.ref].date = time;
        return true;
    }
    case Amf3Marker::Array:
        return readArray(out, depth);
    case Amf3Marker::Object:
        return readObject(out, depth);
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUint:
    case Amf3Marker::VectorDouble:
        return readNumberVector(out, marker);
    case Amf3Marker::VectorObject:
        return readObjectVector(out, depth);
    case Amf3Marker::Dictionary:
        return readDictionary(out, depth);
    }
    return fail(Amf3Error::UnknownMarker);
}

// Reads the header itself instead of using readReferenceOrInline, because for an inline object the
// bits above the first describe the traits, not a length. 43, for example, means inline object,
// inline traits, dynamic, two sealed names.
bool Amf3Reader::readObject(Amf3Value& out, int depth)
{
    std::uint32_t header;
    if (!readU29(header))
        return false;
    if (!(header & 1)) {
        std::uint32_t index = header >> 1;
        if (index >= m_doc.objects.size())
            return fail(Amf3Error::BadReference);
        out.marker = m_doc.objects[index].marker;
        out.ref = index;
        return true;
    }
    std::uint32_t traitsIndex;
    // The traits were described earlier; the bits above the second are their index.
    if (!(header & 2)) {
        traitsIndex = header >> 2;
        if (traitsIndex >= m_doc.traits.size())
            return fail(Amf3Error::BadReference);
    } else {
        // An externalizable class lays out its own body, so without knowing the class there is no
        // telling where the object ends, and the decode has to stop.
        if (header & 4)
            return fail(Amf3Error::Externalizable);
        Amf3Traits traits;
        traits.dynamic = header & 8;
        std::uint32_t sealedCount = header >> 4;
        // Every name takes at least one byte, so a count beyond the remaining bytes is a lie.
        if (sealedCount > remaining())
            return fail(Amf3Error::Truncated);
        if (!readString(traits.className))
            return false;
        traits.sealedNames.reserve(sealedCount);
        for (std::uint32_t i = 0; i < sealedCount; ++i) {
            std::string_view name;
            if (!readString(name))
                return false;
            traits.sealedNames.push_back(name);
        }
        // The traits enter the table before the members are read, so a nested object of the same
        // class can already refer to them.
        traitsIndex = static_cast<std::uint32_t>(m_doc.traits.size());
        m_doc.traits.push_back(std::move(traits));
    }

    // The object enters the table before its members, so members may refer back to it. Members
    // are gathered aside because reading them may grow the table.
    out.ref = newComplex(Amf3Marker::Object);
    m_doc.objects[out.ref].traits = traitsIndex;
    // The count and the flag are copied because a nested object may add traits and move the table.
    // For the same reason the loop looks up each name by index again.
    std::size_t sealedCount = m_doc.traits[traitsIndex].sealedNames.size();
    bool dynamic = m_doc.traits[traitsIndex].dynamic;
    // Needed besides the check above, which covers inline traits only: a short object may refer to
    // traits with many names, and each sealed member needs at least one byte.
    if (sealedCount > remaining())
        return fail(Amf3Error::Truncated);
    std::vector<Amf3Member> members;
    members.reserve(sealedCount);
    for (std::size_t i = 0; i < sealedCount; ++i) {
        Amf3Member member;
        member.name = m_doc.traits[traitsIndex].sealedNames[i];
        if (!readValue(member.value, depth + 1))
            return false;
        members.push_back(member);
    }
    // Dynamic members come without a count; an empty name ends them.
    while (dynamic) {
        Amf3Member member;
        if (!readString(member.name))
            return false;
        if (member.name.empty())
            break;
        if (!readValue(member.value, depth + 1))
            return false;
        members.push_back(member);
    }
    // Until this point a member that refers back to this object finds its entry, but with no
    // members in it yet.
    m_doc.objects[out.ref].members = std::move(members);
    return true;
}

// The header's count covers the dense part alone. The named part comes first in the input and ends
// with an empty name, even when there are no named members: an array of two values starts with 05
// 01.
bool Amf3Reader::readArray(Amf3Value& out, int depth)
{
    bool isInline;
    std::uint32_t denseCount;
    if (!readReferenceOrInline(out, isInline, denseCount))
        return false;
    if (!isInline)
        return true;
    // Entered before its contents, so that the numbering matches the input's and an element may
    // refer to the array that holds it.
    out.ref = newComplex(Amf3Marker::Array);
    std::vector<Amf3Member> associative;
    for (;;) {
        Amf3Member member;
        if (!readString(member.name))
            return false;
        if (member.name.empty())
            break;
        if (!readValue(member.value, depth + 1))
            return false;
        associative.push_back(member);
    }
    std::vector<Amf3Value> dense;
    if (!readValues(denseCount, depth, dense))
        return false;
    m_doc.objects[out.ref].members = std::move(associative);
    m_doc.objects[out.ref].items = std::move(dense);
    return true;
}

bool Amf3Reader::readNumberVector(Amf3Value& out, Amf3Marker marker)
{
    bool isInline;
    std::uint32_t count;
    if (!readReferenceOrInline(out, isInline, count))
        return false;
    if (!isInline)
        return true;
    std::uint8_t fixed;
    if (!readByte(fixed))
        return false;
    std::size_t width = marker == Amf3Marker::VectorDouble ? 8 : 4;
    // The count has at most 28 bits, so the product is at most 268435455 * 8 = 2147483640 and
    // cannot overflow.
    if (static_cast<std::size_t>(count) * width > remaining())
        return fail(Amf3Error::Truncated);
    std::vector<double> numbers;
    numbers.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (marker == Amf3Marker::VectorDouble) {
            double value = 0;
            readDouble(value); // Cannot fail: the length was checked above.
            numbers.push_back(value);
            continue;
        }
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b)
            bits = (bits << 8) | m_bytes[m_pos++];
        // Both integer kinds fit a double exactly, so one list serves all three. The marker
        // decides the sign: FF FF FF FF is -1 in a VectorInt and 4294967295 in a VectorUint.
        numbers.push_back(marker == Amf3Marker::VectorInt ? static_cast<double>(static_cast<std::int32_t>(bits))
                                                          : static_cast<double>(bits));
    }
    // Numbers cannot refer back to their vector, so the entry can wait until they are all read.
    out.ref = newComplex(marker);
    m_doc.objects[out.ref].fixed = fixed != 0;
    m_doc.objects[out.ref].numbers = std::move(numbers);
    return true;
}

bool Amf3Reader::readObjectVector(Amf3Value& out, int depth)
{
    bool isInline;
    std::uint32_t count;
    if (!readReferenceOrInline(out, isInline, count))
        return false;
    if (!isInline)
        return true;
    std::uint8_t fixed;
    if (!readByte(fixed))
        return false;
    std::string_view typeName;
    if (!readString(typeName))
        return false;
    // Entered before its items, unlike a number vector, since an item may refer to the vector or
    // to entries numbered after it.
    out.ref = newComplex(Amf3Marker::VectorObject);
    m_doc.objects[out.ref].fixed = fixed != 0;
    // The type name is recorded as read; the items are not compared with it.
    m_doc.objects[out.ref].typeName = typeName;
    std::vector<Amf3Value> items;
    if (!readValues(count, depth, items))
        return false;
    m_doc.objects[out.ref].items = std::move(items);
    return true;
}

// `depth` is that of the container, so the items are read one level deeper. The list belongs to
// the caller and not to the object table, which may move while nested values are read.
bool Amf3Reader::readValues(std::size_t count, int depth, std::vector<Amf3Value>& out)
{
    if (count > remaining())
        return fail(Amf3Error::Truncated);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Amf3Value item;
        if (!readValue(item, depth + 1))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

bool Amf3Reader::readDictionary(Amf3Value& out, int depth)
{
    bool isInline;
    std::uint32_t count;
    if (!readReferenceOrInline(out, isInline, count))
        return false;
    if (!isInline)
        return true;
    std::uint8_t weakKeys;
    if (!readByte(weakKeys))
        return false;
    out.ref = newComplex(Amf3Marker::Dictionary);
    m_doc.objects[out.ref].weakKeys = weakKeys != 0;
    std::vector<Amf3Value> items;
    // The count is of pairs, and keys and values alternate in one list: pair i has its key at 2 *
    // i and its value at 2 * i + 1.
    if (!readValues(static_cast<std::size_t>(count) * 2, depth, items))
        return false;
    m_doc.objects[out.ref].items = std::move(items);
    return true;
}

}

// Decodes the single value at `offset`. On success the returned position is just behind it, so a
// caller can go on from there; bytes that follow are no error. References reach only within this
// one value, because the tables start empty.
Amf3DecodeResult amf3Decode(std::span<const std::uint8_t> bytes, std::size_t offset, Amf3Document& document)
{
    document.clear();
    // An offset equal to the size passes this test and is reported as cut short by the first read.
    if (offset > bytes.size())
        return { Amf3Error::Truncated, bytes.size() };
    Amf3Reader reader(bytes, offset, document);
    bool ok;
    try {
        ok = reader.readValue(document.root, 0);
    } catch (const std::bad_alloc&) {
        // Counts are bounded by the input's size, so this only happens for inputs far larger
        // than any record file; it is still an answer, not a crash.
        document.clear();
        return { Amf3Error::Truncated, offset };
    }
    if (!ok) {
        // Only the root is cleared after a fault: the tables still hold what was read before it,
        // possibly with objects whose members were never filled in.
        document.root = {};
        return { reader.error(), reader.position() };
    }
    return { Amf3Error::None, reader.position() };
}

// The texts are lower-case fragments meant to be put into a longer message, and as string literals
// they need no freeing.
const char* amf3ErrorText(Amf3Error error)
{
    switch (error) {
    case Amf3Error::None:
        return "no error";
    case Amf3Error::Truncated:
        return "cut short";
    case Amf3Error::UnknownMarker:
        return "unknown type marker";
    case Amf3Error::BadReference:
        return "reference to an unknown entry";
    case Amf3Error::TooDeep:
        return "nested too deeply";
    case Amf3Error::Externalizable:
        return "externalizable object";
    }
    // Reached only for a number that is none of the values listed above.
    return "unknown error";
}

}
