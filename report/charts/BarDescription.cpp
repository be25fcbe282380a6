/*
 * Converts between plain chart data and the XML text that BarChart draws from. The writer puts
 * common settings first, then one bar per value and one mark per y label; the parser reads the
 * same elements back and fills gaps with defaults. Element and attribute names must therefore
 * match in both functions.
 */
#include "report/charts/BarDescription.h"

#include "platform/Xml.h"
#include "report/charts/ChartText.h"

namespace charts {

using platform::XmlElement;

std::string writeBarDescription(const std::string& title, const std::string& subtitle, const std::string& ylabel,
    const BarData& data, const std::string& color, int spacing, int width)
{
    std::string x = "<?xml version=\"1.0\"?><BarChart><settings>";
    x += "<barSpacing>" + std::to_string(spacing) + "</barSpacing>";
    x += "<barWidth>" + std::to_string(width) + "</barWidth>";
    x += "<displayXLabels>yes</displayXLabels>";
    x += "<title>" + xmlEscape(title) + "</title>";
    x += "<subtitle>" + xmlEscape(subtitle) + "</subtitle>";
    x += "<ylabel>" + xmlEscape(ylabel) + "</ylabel></settings>";
    std::string colorText = xmlEscape(color);
    for (std::size_t i = 0; i < data.values.size(); ++i) {
        // A value without a label gets an empty one. The conditional makes a temporary string,
        // which the const reference keeps alive for this pass.
        const std::string& label = i < data.xlabels.size() ? data.xlabels[i] : std::string();
        // The width is left empty on purpose: the parser then falls back to barWidth, so the width
        // is stated once.
        x += "<bar color=\"" + colorText + "\" width=\"\" xLabel=\"" + xmlEscape(label) + "\">"
            + shortestNumber(data.values[i]) + "</bar>";
    }
    x += "<yMarks>";
    for (const std::string& mark : data.ylabels) {
        std::string escaped = xmlEscape(mark);
        x += "<mark label=\"" + escaped + "\">" + escaped + "</mark>";
    }
    x += "</yMarks></BarChart>";
    return x;
}

// Only text that is not XML fails; a number that cannot be read becomes 0.
std::optional<BarDescription> parseBarDescription(std::string_view text)
{
    auto document = platform::XmlDocument::parse(text);
    if (!document)
        return std::nullopt;
    XmlElement root = document->root();
    BarDescription d;
    XmlElement settings = root.child("settings");
    d.settings.barSpacing = settings.child("barSpacing").textNumber(0);
    d.settings.barWidth = settings.child("barWidth").textNumber(0);
    d.settings.displayXLabels = settings.child("displayXLabels").text();
    d.settings.title = settings.child("title").text();
    d.settings.subtitle = settings.child("subtitle").text();
    d.settings.ylabel = settings.child("ylabel").text();

    for (const XmlElement& b : root.children("bar")) {
        BarDescription::Bar bar;
        bar.valueText = b.text();
        bar.value = b.textNumber(0);
        // Keeps the lower 24 bits, so 0x1FF0000 becomes 0xFF0000.
        bar.color = b.attributeUnsigned("color", 0) & 0xFFFFFF;
        // A width that is empty, missing or no number gives the bar the common width.
        bar.width = b.attributeNumber("width").value_or(d.settings.barWidth);
        // The negation also catches NaN, whether the width is the bar's own or the common one.
        if (!(bar.width >= 0))
            bar.width = 0;
        bar.xLabel = b.attribute("xLabel", " ");
        d.bars.push_back(std::move(bar));
    }
    for (const XmlElement& m : root.child("yMarks").children("mark"))
        d.marks.push_back({ m.attribute("label", ""), m.textNumber(0) });
    return d;
}

} // namespace charts
