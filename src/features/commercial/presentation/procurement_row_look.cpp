/*
 * Paints schedule lines and their trade cells through style sheets and fades a row whose fill has
 * changed. Callers run startRebuild() first and then show() for each row; show() compares the new
 * fill with the one recorded under the same row id in the previous build and either paints at once
 * or starts an animation.
 */
#include "features/commercial/presentation/procurement_row_look.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace corvane::commercial {

namespace {

void paintRowFill(QWidget* line, QWidget* tradeCell, const QColor& tradeBorder, const QColor& fill) {
    line->setProperty("fill", fill);
    // The selector uses the object name, and a colon there would start a pseudo-state. "row:7" is
    // therefore written as "row\:7".
    line->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-bottom: 1px solid #E2E8F0; }")
                            .arg(QString(line->objectName()).replace(u':', QStringLiteral("\\:")), fill.name()));
    if (tradeCell) {
        tradeCell->setProperty("fill", fill);
        tradeCell->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-left: 3px solid %3; }")
                                     .arg(tradeCell->objectName(), fill.name(), tradeBorder.name()));
    }
}

} // namespace

QColor ProcurementRowLooks::fillFor(bool placed) {
    return placed ? QColor(0xF0, 0xFD, 0xF4) : QColor(Qt::white);
}

void ProcurementRowLooks::show(const QString& rowId, QWidget* line, QWidget* tradeCell, const QColor& tradeBorder,
                               const QColor& fill) {
    const QColor before = m_previous.value(rowId);
    // The target is recorded, not the colour in mid-fade, so a rebuild during a fade compares with
    // the final fill.
    m_shown.insert(rowId, fill);
    // An id missing from the hash gives an invalid colour, which marks a row with nothing to fade
    // from.
    if (!before.isValid() || before == fill) {
        paintRowFill(line, tradeCell, tradeBorder, fill);
        return;
    }
    // The new widgets start in the old colour, so the new one does not flash before the first
    // animation step.
    paintRowFill(line, tradeCell, tradeBorder, before);
    // Owned by the line, so a rebuild during the fade ends it with the widgets it paints.
    auto* fade = new QVariantAnimation(line);
    fade->setDuration(int(kDuration.count()));
    fade->setStartValue(before);
    fade->setEndValue(fill);
    QPointer<QWidget> cell(tradeCell);
    QObject::connect(fade, &QVariantAnimation::valueChanged, line, [line, cell, tradeBorder](const QVariant& value) {
        paintRowFill(line, cell, tradeBorder, value.value<QColor>());
    });
    QObject::connect(fade, &QVariantAnimation::finished, line,
                     [line, cell, tradeBorder, fill] { paintRowFill(line, cell, tradeBorder, fill); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace corvane::commercial
