#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}

namespace platform {

// Reads a number the way chart descriptions write them: decimal ("12", "-0.5", "1e3") or, after a
// "0x" prefix, hexadecimal ("0xFF8800"); white space around it is allowed. Nothing for any other
// text, the empty text included.
VK_API std::optional<double> parseXmlNumber(std::string_view text);
// The same text as a 32-bit unsigned value: the number cut to a whole one and taken modulo 2^32
// (so "-1" is 0xFFFFFFFF); `fallback` for a text that is no number.
VK_API std::uint32_t parseXmlUnsigned(std::string_view text, std::uint32_t fallback = 0);

// One element of a parsed document. A handle: cheap to copy, keeping its document alive. An
// element that was not found is empty: it answers no name, no text and no children.
class VK_API XmlElement {
public:
    XmlElement() = default;

    bool empty() const { return !m_node; }
    explicit operator bool() const { return m_node != nullptr; }

    std::string name() const;
    // The element's own text (its first text or CDATA child), as written: not trimmed.
    std::string text() const;

    // The first child element of that name, or the element down a path of names ("config/pie").
    XmlElement child(std::string_view name) const;
    XmlElement path(std::string_view path) const;
    // The child elements of that name, in document order; all child elements for an empty name.
    std::vector<XmlElement> children(std::string_view name = {}) const;

    bool hasAttribute(std::string_view name) const;
    std::optional<std::string> attribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback) const;

    // Attribute and element texts as numbers (see `parseXmlNumber`): nothing when missing or
    // unreadable, or `fallback` in the second form.
    std::optional<double> attributeNumber(std::string_view name) const;
    double attributeNumber(std::string_view name, double fallback) const;
    std::uint32_t attributeUnsigned(std::string_view name, std::uint32_t fallback = 0) const;
    std::optional<double> textNumber() const;
    double textNumber(double fallback) const;
    std::uint32_t textUnsigned(std::uint32_t fallback = 0) const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node)
        : m_document(std::move(document))
        , m_node(node)
    {
    }

    std::shared_ptr<const pugi::xml_document> m_document;
    pugi::xml_node_struct* m_node = nullptr;
};

// A parsed XML text. Texts keep their characters as written: entities and character references
// are decoded, but line ends and white space in attributes are left alone (a carriage return in a
// label stays a carriage return). Texts written without escaping are taken kindly: a lone "&" or an
// unknown entity stays as written. No DTD is read and no external entity is ever fetched.
class VK_API XmlDocument {
public:
    // Nothing, and one line on stderr, for a text that is not well-formed XML.
    static std::optional<XmlDocument> parse(std::string_view text);

    // The root element.
    XmlElement root() const;

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> document)
        : m_document(std::move(document))
    {
    }

    std::shared_ptr<const pugi::xml_document> m_document;
};

} // namespace platform
