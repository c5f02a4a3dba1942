#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <array>

namespace corvane {

// How a shown value was obtained; pages tint their figures by kind.
enum class CorvaneValueKind { manual, calculated, linked, attention, locked };

inline constexpr std::array<CorvaneValueKind, 5> kCorvaneValueKinds = {
    CorvaneValueKind::manual, CorvaneValueKind::calculated, CorvaneValueKind::linked, CorvaneValueKind::attention,
    CorvaneValueKind::locked};

struct CorvaneValueKindStyle {
    QColor fill;
    QString icon; // the glyph drawn in the swatch
    QString label;
    QString explanation;
};

CorvaneValueKindStyle corvaneValueKindStyle(CorvaneValueKind kind);

// The "Value key" pill; a press opens a menu with one row per kind, none of them choosable.
class CorvaneValueKeyButton : public QPushButton {
    Q_OBJECT

public:
    explicit CorvaneValueKeyButton(bool dark, QWidget* parent = nullptr);

    // Opens the menu under the button (a click does the same).
    void openKey();

private:
    bool m_dark;
};

// The tooltip text of a figure: the label, a line break, the calculation and, when the trimmed
// source is not empty, a line break, "Source: " and the trimmed source.
QString corvaneCalculationTooltipText(const QString& label, const QString& calculation, const QString& source);

// Shows `child` with that tooltip.
class CorvaneCalculationTooltip : public QWidget {
    Q_OBJECT

public:
    CorvaneCalculationTooltip(QString label, QString calculation, QString source, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }

private:
    QWidget* m_child;
};

} // namespace corvane
