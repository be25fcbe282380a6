#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The type markers of the AMF3 encoding, one byte in front of every value.
enum class Amf3Marker : std::uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUint = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

// The range of the encoding's 29-bit signed integer type.
inline constexpr std::int32_t kAmf3IntegerMax = (1 << 28) - 1;
inline constexpr std::int32_t kAmf3IntegerMin = -(1 << 28);

// The class description of an object: its class name, the names of its sealed members in the
// order their values follow, and whether dynamic members follow them.
struct Amf3TraitsInfo {
    std::string className;
    std::vector<std::string> sealedNames;
    bool dynamic = false;
};

// Writes values in the AMF3 encoding behind the bytes already in `out`. A writer starts with
// empty string and traits reference tables, so every writer makes a value that stands on its own;
// use a fresh writer for every record. Strings and traits seen before are written as references.
class VK_API Amf3Writer {
public:
    explicit Amf3Writer(std::vector<std::uint8_t>& out)
        : m_out(out)
    {
    }

    void writeUndefined();
    void writeNull();
    void writeBoolean(bool value);
    // An integer outside the 29-bit range is written as a double, as the encoding asks.
    void writeInteger(std::int32_t value);
    void writeDouble(double value);
    void writeString(std::string_view value);
    void writeIntVector(std::span<const std::int32_t> values, bool fixed = false);

    // Starts an object. The values of the sealed members follow in the order of the traits; for
    // dynamic traits, any number of writeMemberName() and value pairs follow, then
    // endDynamicMembers().
    void beginObject(const Amf3TraitsInfo& traits);
    void writeMemberName(std::string_view name);
    void endDynamicMembers();

    // Starts a vector of objects; `count` values follow.
    void beginObjectVector(std::size_t count, std::string_view typeName, bool fixed = false);

private:
    void writeByte(std::uint8_t byte) { m_out.push_back(byte); }
    void writeU29(std::uint32_t value);
    void writeStringBody(std::string_view value);

    std::vector<std::uint8_t>& m_out;
    std::vector<std::string> m_strings;
    std::vector<Amf3TraitsInfo> m_traits;
};

// A decoded value. Scalars are held in place; strings are views into the decoded bytes, which
// must outlive the value; every other kind of value lives in the document's object table and is
// named by its index there, so references (also circular ones) cost nothing.
struct Amf3Value {
    Amf3Marker marker = Amf3Marker::Undefined;
    std::int32_t integer = 0;
    double number = 0;
    std::string_view text;
    std::uint32_t ref = 0;

    bool isNumber() const { return marker == Amf3Marker::Integer || marker == Amf3Marker::Double; }
    double toNumber() const { return marker == Amf3Marker::Integer ? integer : number; }
    bool isComplex() const;
};

struct Amf3Member {
    std::string_view name;
    Amf3Value value;
};

struct Amf3Traits {
    std::string_view className;
    std::vector<std::string_view> sealedNames;
    bool dynamic = false;
};

// One entry of the object table: an object, array, vector, dictionary, date, XML text or byte
// array. Only the fields of its kind are used.
struct Amf3Complex {
    Amf3Marker marker = Amf3Marker::Object;
    std::uint32_t traits = 0; // Object: index into the traits table.
    std::vector<Amf3Member> members; // Object: sealed members, then dynamic ones; Array: associative part.
    std::vector<Amf3Value> items; // Array: dense part; VectorObject: elements; Dictionary: key, value, ...
    std::vector<double> numbers; // VectorInt, VectorUint, VectorDouble: elements (all exact as doubles).
    std::string_view bytes; // Xml, XmlDocument, ByteArray.
    std::string_view typeName; // VectorObject.
    double date = 0; // Date: milliseconds since the Unix epoch.
    bool fixed = false; // Vectors.
    bool weakKeys = false; // Dictionary.
};

// The result of decoding one value: its root and the reference tables that it filled.
class VK_API Amf3Document {
public:
    Amf3Value root;
    std::vector<Amf3Complex> objects;
    std::vector<Amf3Traits> traits;
    std::vector<std::string_view> strings;

    void clear();
    // The table entry of a complex value, or nullptr for a scalar.
    const Amf3Complex* complex(const Amf3Value& value) const;
    // The object behind a value, or nullptr when the value is not an object.
    const Amf3Complex* object(const Amf3Value& value) const;
    // The last member of that name of an object (a later one overrides an earlier one), or nullptr.
    const Amf3Value* member(const Amf3Complex& object, std::string_view name) const;
};

enum class Amf3Error {
    None,
    Truncated, // A value or length runs past the end of the bytes.
    UnknownMarker, // A type marker that the encoding does not define.
    BadReference, // A reference to a string, traits or object not yet seen.
    TooDeep, // Values nested deeper than any record of ours could be.
    Externalizable, // An object that encodes itself in a form only its class knows.
};

struct Amf3DecodeResult {
    Amf3Error error = Amf3Error::None;
    // Where decoding ended: behind the value on success, where the fault lies otherwise.
    std::size_t end = 0;

    bool ok() const { return error == Amf3Error::None; }
};

// Values may nest this deep; deeper input is refused rather than risking the stack.
inline constexpr int kAmf3MaxDepth = 128;

// Decodes one value starting at `offset` with empty reference tables into `document`, which is
// cleared first (reusing its memory). Never throws; any bytes give a result.
VK_API Amf3DecodeResult amf3Decode(std::span<const std::uint8_t> bytes, std::size_t offset, Amf3Document& document);

VK_API const char* amf3ErrorText(Amf3Error error);

}
