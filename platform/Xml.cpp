/*
 * Wraps pugixml in read-only element handles and strict number parsing. XmlDocument::parse loads
 * the text into a shared document, and each element found from its root is built from that
 * document and a raw node pointer. Lookups that fail give a null element, on which further lookups
 * are allowed and find nothing, so chains need no checks between steps. The numeric getters go
 * through parseXmlNumber, directly or by way of parseXmlUnsigned.
 */
#include "platform/Xml.h"

#include "platform/Hex.h"
#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <pugixml.hpp>

namespace platform {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

pugi::xml_node node(pugi::xml_node_struct* p) { return pugi::xml_node(p); }

} // namespace

// The whole text must be one number, apart from white space around it: " -0x1F " gives -31, while
// "12px" and an empty text give nothing.
std::optional<double> parseXmlNumber(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // The sign is taken off first because from_chars refuses a leading plus and the hex branch
    // expects its prefix at the front. A second sign fails the digit check below.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;

    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double value = 0;
        for (char c : text.substr(2)) {
            int d = hexDigitValue(c);
            if (d < 0)
                return std::nullopt;
            // Summing in a double means long hex values lose precision instead of wrapping round.
            value = value * 16 + d;
        }
        return negative ? -value : value;
    }

    // from_chars also knows "inf" and "nan", which are no numbers here.
    if (!(text.front() == '.' || (text.front() >= '0' && text.front() <= '9')))
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return std::nullopt;
    // A magnitude too large or too small is still a number: infinity or zero, as the exponent's
    // sign tells.
    if (error == std::errc::result_out_of_range) {
        std::size_t e = text.find_first_of("eE");
        value = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] != '-' ? HUGE_VAL : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Wraps modulo 2^32 after dropping the fraction: "-1" gives 4294967295 and "4294967297.9" gives 1.
// The fallback is for text that is no number; an infinite value gives 0.
std::uint32_t parseXmlUnsigned(std::string_view text, std::uint32_t fallback)
{
    std::optional<double> value = parseXmlNumber(text);
    if (!value)
        return fallback;
    if (!std::isfinite(*value))
        return 0;
    // fmod keeps the sign of its input, so a negative remainder is moved up by 2^32. Converting a
    // double outside the target's range would be undefined behaviour.
    double whole = std::fmod(std::trunc(*value), 4294967296.0);
    if (whole < 0)
        whole += 4294967296.0;
    return static_cast<std::uint32_t>(whole);
}

std::string XmlElement::name() const { return m_node ? node(m_node).name() : ""; }

// Gives the first text or CDATA node directly inside the element; text within child elements is
// not gathered.
std::string XmlElement::text() const { return m_node ? node(m_node).child_value() : ""; }

// Looks at direct children only and takes the first match in document order.
XmlElement XmlElement::child(std::string_view name) const
{
    if (!m_node)
        return {};
    for (pugi::xml_node c = node(m_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && name == c.name())
            return XmlElement(m_document, c.internal_object());
    }
    return {};
}

// Empty steps are skipped, so "/a//b" works like "a/b" and an empty path gives this element
// itself. The walk stops at the first missing step with a null element.
XmlElement XmlElement::path(std::string_view path) const
{
    XmlElement at = *this;
    while (at && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        if (!step.empty())
            at = at.child(step);
        // npos + 1 would wrap to 0 and repeat the last step, so the end is handled apart.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// An empty name matches all child elements; text nodes are left out.
std::vector<XmlElement> XmlElement::children(std::string_view name) const
{
    std::vector<XmlElement> out;
    if (!m_node)
        return out;
    for (pugi::xml_node c = node(m_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && (name.empty() || name == c.name()))
            out.push_back(XmlElement(m_document, c.internal_object()));
    }
    return out;
}

bool XmlElement::hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

// An attribute that is present but empty gives an empty string, not nullopt, so the string
// overload with a fallback returns "" for it.
std::optional<std::string> XmlElement::attribute(std::string_view name) const
{
    if (!m_node)
        return std::nullopt;
    for (pugi::xml_attribute a = node(m_node).first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name())
            return std::string(a.value());
    }
    return std::nullopt;
}

std::string XmlElement::attribute(std::string_view name, std::string_view fallback) const
{
    std::optional<std::string> value = attribute(name);
    return value ? *value : std::string(fallback);
}

// A missing attribute and one that is not a number both give nullopt, and so both lead to the
// fallback in the overload below.
std::optional<double> XmlElement::attributeNumber(std::string_view name) const
{
    std::optional<std::string> value = attribute(name);
    return value ? parseXmlNumber(*value) : std::nullopt;
}

double XmlElement::attributeNumber(std::string_view name, double fallback) const
{
    return attributeNumber(name).value_or(fallback);
}

std::uint32_t XmlElement::attributeUnsigned(std::string_view name, std::uint32_t fallback) const
{
    std::optional<std::string> value = attribute(name);
    return value ? parseXmlUnsigned(*value, fallback) : fallback;
}

std::optional<double> XmlElement::textNumber() const
{
    if (!m_node)
        return std::nullopt;
    return parseXmlNumber(text());
}

double XmlElement::textNumber(double fallback) const { return textNumber().value_or(fallback); }

std::uint32_t XmlElement::textUnsigned(std::uint32_t fallback) const
{
    return m_node ? parseXmlUnsigned(text(), fallback) : fallback;
}

// load_buffer works on its own copy, so `text` need not outlive the call. Entities are expanded
// and CDATA is kept, while text nodes of white space alone are dropped.
std::optional<XmlDocument> XmlDocument::parse(std::string_view text)
{
    auto document = std::make_shared<pugi::xml_document>();
    // Without parse_eol and parse_wconv_attribute, line ends and white space inside attributes come
    // through unchanged.
    pugi::xml_parse_result result
        = document->load_buffer(text.data(), text.size(), pugi::parse_cdata | pugi::parse_escapes, pugi::encoding_auto);
    if (!result || !document->document_element()) {
        platform::logf("xml: cannot parse: %s at offset %lld", result ? "no root element" : result.description(),
            static_cast<long long>(result.offset));
        return std::nullopt;
    }
    return XmlDocument(std::move(document));
}

// A document from parse has a root element, since parse refuses text without one.
XmlElement XmlDocument::root() const
{
    return XmlElement(m_document, m_document->document_element().internal_object());
}

} // namespace platform
