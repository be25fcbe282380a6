/*
 * Shows a value tag only while two independent conditions hold, each set on its own and combined
 * anew after every change.
 */
#include "report/charts/Tag.h"

#include "report/charts/ChartText.h"
#include "report/charts/CommonFunctions.h"

namespace charts {

Tag::Tag(int index, const std::string& text, const platform::TextFormat& format, bool serieShown, bool fits)
    : m_index(index)
    , m_text(text)
    , m_textShowed(fits)
    , m_serieShowed(serieShown)
{
    setName("tag" + std::to_string(index));
    CommonFunctions::fillText(*this, text, format);
    setFilters({ readableHalo() });
    // Applies the two flags stored above; with the default arguments a new tag starts hidden,
    // since it does not yet count as fitting.
    updateVisibility();
}

Tag::~Tag() = default;

void Tag::setTextShowed(bool v)
{
    m_textShowed = v;
    updateVisibility();
}

void Tag::setSerieShowed(bool v)
{
    m_serieShowed = v;
    updateVisibility();
}

void Tag::updateVisibility() { setVisible(m_textShowed && m_serieShowed); }

} // namespace charts
