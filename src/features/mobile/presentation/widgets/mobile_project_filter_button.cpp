/*
 * Builds a push button whose whole look is a style sheet worked out once in the constructor from
 * the colour, the selected flag and the form. A tap only calls the given action and does not alter
 * the selection, so showing another state takes a new button.
 */
#include "features/mobile/presentation/widgets/mobile_project_filter_button.h"

namespace corvane::mobile {

namespace {

// The alpha runs from 0 to 255, so 56 gives a tint of about 22 %.
QString rgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

} // namespace

MobileProjectFilterButton::MobileProjectFilterButton(QString label, QColor colour, bool selected, std::function<void()> onTap,
                                                     bool compact, QWidget* parent)
    : QPushButton(label, parent), m_colour(colour), m_selected(selected) {
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    // Selection is otherwise shown by colour alone, so the accessible name carries it in words.
    setAccessibleName(label + (selected ? QStringLiteral(", selected") : QString()));
    if (compact) {
        const int height = 34;
        const QString fill = selected ? rgba(colour, 56) : QStringLiteral("rgba(255,255,255,10)");
        const QString border = selected ? rgba(colour, 200) : QStringLiteral("rgba(255,255,255,26)");
        // Each arg() call fills the lowest-numbered places left, so the calls must keep the order
        // of the numbers. The last one fills both %6 places, and equal minimum and maximum fix the
        // height: 32 of content plus two 1 px borders is 34. The radius of 17, half of that,
        // rounds the ends fully.
        setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: %4px; "
                                     "font-size: 13px; font-weight: 800; padding: 0 10px; min-height: %6px; max-height: %6px; } "
                                     "QPushButton:hover { background: %5; }")
                          .arg(colour.name(), fill, border)
                          .arg(height / 2)
                          .arg(rgba(colour, selected ? 72 : 28))
                          // The style sheet's height counts the content only, inside the border.
                          .arg(height - 2));
    } else {
        // The project list's form: at least 48 high, corners 12; selected 26 % fill and a 1.6 px
        // border at 85 % (drawn 2 px), else 12 % and 1 px at 40 %.
        const int borderWidth = selected ? 2 : 1;
        // The minimum height leaves out the border, 44 when selected and 46 when not, so both
        // states come to 48 and selecting does not shift the layout.
        setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: %3px solid %4; border-radius: 12px; "
                                     "font-family: \"Inter\"; font-size: 15px; font-weight: 900; padding: 0 8px; "
                                     "min-height: %5px; } QPushButton:hover { background: %6; }")
                          .arg(colour.name(), rgba(colour, selected ? 66 : 31))
                          .arg(borderWidth)
                          .arg(rgba(colour, selected ? 217 : 102))
                          .arg(48 - 2 * borderWidth)
                          .arg(rgba(colour, selected ? 80 : 46)));
    }
    // With no action the button still looks enabled, but a tap does nothing.
    if (onTap) {
        connect(this, &QPushButton::clicked, this, [onTap] { onTap(); });
    }
}

} // namespace corvane::mobile
