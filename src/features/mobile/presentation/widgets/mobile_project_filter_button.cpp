#include "features/mobile/presentation/widgets/mobile_project_filter_button.h"

namespace corvane::mobile {

namespace {

QString rgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

} // namespace

MobileProjectFilterButton::MobileProjectFilterButton(QString label, QColor colour, bool selected, std::function<void()> onTap,
                                                     bool compact, QWidget* parent)
    : QPushButton(label, parent), m_colour(colour), m_selected(selected) {
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    setAccessibleName(label + (selected ? QStringLiteral(", selected") : QString()));
    const int height = compact ? 34 : 44;
    const QString fill = selected ? rgba(colour, 56) : QStringLiteral("rgba(255,255,255,10)");
    const QString border = selected ? rgba(colour, 200) : QStringLiteral("rgba(255,255,255,26)");
    setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: %4px; "
                                 "font-size: %5px; font-weight: 800; padding: 0 10px; min-height: %7px; max-height: %7px; } "
                                 "QPushButton:hover { background: %6; }")
                      .arg(colour.name(), fill, border)
                      .arg(height / 2)
                      .arg(compact ? 13 : 15)
                      .arg(rgba(colour, selected ? 72 : 28))
                      // The style sheet's height counts the content only, inside the 1 px border.
                      .arg(height - 2));
    if (onTap) {
        connect(this, &QPushButton::clicked, this, [onTap] { onTap(); });
    }
}

} // namespace corvane::mobile
