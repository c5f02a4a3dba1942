/*
 * Shows whether a summary is the active one and lets the user change its colour. The owner pushes
 * state in through setSummary, which restyles both controls; clicks travel out only as signals. A
 * chosen colour is reported but not stored here, so the cell keeps showing the old one until the
 * owner calls setSummary again. At most one colour dialog is open at a time, and it starts from
 * the colour last set.
 */
#include "features/programme/presentation/planner_chart/summary_selection_cell.h"

#include "core/theme/portal_theme.h"
#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/planner_chart/summary_pastel_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace corvane::programme {

namespace {

// The round button filled with the summary's colour, ringed in its accent, with a palette mark.
class SummaryColourButton : public QAbstractButton {
public:
    explicit SummaryColourButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("summary-colour-button"));
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Summary colour"));
    }
    void setColour(quint32 colour) {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QColor shadow = QColor::fromRgba(m_colour);
        shadow.setAlphaF(0.35 * 0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        // The shadow circle spans 4 to 30 px down while the filled one ends at 26.75, so only a
        // thin crescent shows beneath it. Its alpha is 0.35 × 0.5 = 0.175.
        painter.drawEllipse(QRectF(2, 4, 26, 26));
        painter.setPen(QPen(QColor::fromRgba(sectionAccentColor(m_colour)), 1.5));
        painter.setBrush(QColor::fromRgba(m_colour));
        painter.drawEllipse(QRectF(1.5, 0.75, 26, 26));
        painter.drawPixmap(QPointF(7, 6.5), rowToolPixmap(RowToolIcon::palette, QColor::fromRgba(labelColourFor(m_colour)), 15));
    }

private:
    quint32 m_colour = 0;
};

} // namespace

SummarySelectionCell::SummarySelectionCell(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("summary-selection-cell"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(5);
    m_chip = new QPushButton(this);
    m_chip->setObjectName(QStringLiteral("summary-active-chip"));
    m_chip->setCursor(Qt::PointingHandCursor);
    m_chip->setMinimumWidth(0);
    // Ignoring the size hint, together with the zero minimum width, lets the chip shrink below its
    // text in a narrow column; the stretch of 1 gives it the width the colour button leaves over.
    m_chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(m_chip, 1);
    auto* colourButton = new SummaryColourButton(this);
    m_colourButton = colourButton;
    layout->addWidget(colourButton);
    connect(m_chip, &QPushButton::clicked, this, &SummarySelectionCell::selectRequested);
    connect(colourButton, &QAbstractButton::clicked, this, &SummarySelectionCell::openDialog);
}

void SummarySelectionCell::setSummary(bool active, quint32 colour) {
    m_colour = colour;
    // The cast holds because the constructor stores nothing but a SummaryColourButton in this
    // member; the header knows only the base class, as the button type is private to this source.
    static_cast<SummaryColourButton*>(m_colourButton)->setColour(colour);
    // Unset, the chip has no fill of its own: its grey reads on the summary's band behind it.
    const QColor ink = active ? QColor::fromRgba(0xFF6C63FF)
                              : PortalTheme::readableText(QColor::fromRgba(0xFF64748B), QColor::fromRgba(sectionBandColor(colour)));
    m_chip->setText(active ? QStringLiteral("Active") : QStringLiteral("Set active"));
    m_chip->setIcon(rowToolIcon(active ? RowToolIcon::checkCircle : RowToolIcon::radioEmpty, ink, 16));
    m_chip->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px;"
                       " font-size: 11px; font-weight: 900; padding: 5px 8px; text-align: left; }")
            .arg(ink.name(),
                 active ? QStringLiteral("#EDEBFF") : QStringLiteral("transparent"),
                 active ? QStringLiteral("#6C63FF") : QStringLiteral("#D8DEEA")));
}

void SummarySelectionCell::openDialog() {
    // The pointer is a QPointer, so it also turns null if the dialog is destroyed without
    // finishing, and the button works again.
    if (m_dialog) {
        return;
    }
    auto* dialog = new SummaryPastelDialog(m_colour, this);
    m_dialog = dialog;
    dialog->setModal(true);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // The answer is copied out first. Deletion is deferred because the dialog is still
        // emitting this signal, and the pointer is cleared before colourChosen goes out, so a
        // receiver already sees isAsking() as false.
        const std::optional<quint32> answer = dialog->answer();
        dialog->deleteLater();
        m_dialog = nullptr;
        if (answer) {
            emit colourChosen(*answer);
        }
    });
    // open() returns at once, so the result can arrive only through the finished handler connected
    // above.
    dialog->open();
}

bool SummarySelectionCell::isAsking() const {
    return m_dialog != nullptr;
}

SummaryPastelDialog* SummarySelectionCell::dialog() const {
    return m_dialog;
}

} // namespace corvane::programme
