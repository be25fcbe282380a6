/*
 * Reads the XML text of a pie-chart description into plain structs in a single pass.
 * parsePieDescription parses the whole text first, then copies the attributes of the config
 * elements, the paragraphs and the series through four small readers, which settle what a missing
 * attribute counts as. Values are taken over without range checks, so a radius of 0 or a negative
 * series value reaches the caller unchanged.
 */
#include "report/charts/PieDescription.h"

#include "platform/Xml.h"

namespace charts {

using platform::XmlElement;

namespace {

// The four kinds of attribute a description holds.
double number(const XmlElement& e, std::string_view name) { return e.attributeNumber(name, 0); }
std::uint32_t unsignedValue(const XmlElement& e, std::string_view name) { return e.attributeUnsigned(name, 0); }
// Only the exact text "false" switches a flag off. A missing attribute reads as "", which differs
// from "false" and so counts as true, and so do "0" and "False".
bool flag(const XmlElement& e, std::string_view name) { return e.attribute(name, "") != "false"; }
std::string text(const XmlElement& e, std::string_view name) { return e.attribute(name, ""); }

} // namespace

std::optional<PieDescription> parsePieDescription(std::string_view xml)
{
    auto document = platform::XmlDocument::parse(xml);
    // Leaves before any field is filled in, so the caller gets either a description read to its
    // end or nothing, not a half-read one.
    if (!document)
        return std::nullopt;
    XmlElement root = document->root();
    PieDescription d;
    PieConfig& c = d.config;

    // The paths used here start below the root element, which is why the root's own name plays no
    // part.
    XmlElement pie = root.path("config/pie");
    c.radius = number(pie, "radius");
    c.x = number(pie, "x");
    c.y = number(pie, "y");

    XmlElement legends = root.path("config/legends");
    c.legend.visible = flag(legends, "visible");
    c.legend.x = number(legends, "x");
    c.legend.y = number(legends, "y");
    c.legend.width = number(legends, "width");
    c.legend.square = number(legends, "square");
    c.legend.textSize = unsignedValue(legends, "textSize");
    c.legend.textColor = unsignedValue(legends, "textColor");
    c.legend.backColor = unsignedValue(legends, "backColor");
    c.legend.backAlpha = number(legends, "backAlpha");
    c.legend.borderColor = unsignedValue(legends, "borderColor");
    c.legend.borderThick = number(legends, "borderThick");
    c.legend.borderAlpha = number(legends, "borderAlpha");
    c.legend.legendBackColor = unsignedValue(legends, "legendBackColor");

    XmlElement tooltip = root.path("config/tooltip");
    c.tooltip.size = unsignedValue(tooltip, "size");
    c.tooltip.showName = flag(tooltip, "showName");
    c.tooltip.showPercent = flag(tooltip, "showPercent");
    c.tooltip.xmargin = number(tooltip, "xmargin");
    c.tooltip.ymargin = number(tooltip, "ymargin");
    c.tooltip.valueDecimals = unsignedValue(tooltip, "valueDecimals");
    c.tooltip.percentDecimals = unsignedValue(tooltip, "percentDecimals");

    XmlElement tag = root.path("config/tag");
    c.tag.size = unsignedValue(tag, "size");
    c.tag.distance = number(tag, "distance");
    c.tag.valueDecimals = unsignedValue(tag, "valueDecimals");

    XmlElement animation = root.path("config/animation");
    c.animation.openTime = number(animation, "openTime");
    c.animation.moveTime = number(animation, "moveTime");
    c.animation.synchronized = flag(animation, "synchronized");

    for (const XmlElement& p : root.child("texts").children("paragraph")) {
        // The braces fill PieParagraph by position, so this order has to follow the order of the
        // struct's fields.
        d.paragraphs.push_back({ text(p, "align"), flag(p, "bold"), unsignedValue(p, "size"), unsignedValue(p, "color"),
            number(p, "x"), number(p, "y"), number(p, "width"), text(p, "text") });
    }
    for (const XmlElement& s : root.child("series").children("serie")) {
        // Also filled by position. Six colours of the same type stand in a row here, so two
        // swapped ones would still compile and only show as wrong colours on the chart.
        d.series.push_back({ text(s, "name"), unsignedValue(s, "borderColor"), unsignedValue(s, "innerColor"),
            unsignedValue(s, "outerColor"), unsignedValue(s, "tooltipBackColor"), unsignedValue(s, "tooltipTextColor"),
            unsignedValue(s, "tagColor"), number(s, "value") });
    }
    return d;
}

} // namespace charts
