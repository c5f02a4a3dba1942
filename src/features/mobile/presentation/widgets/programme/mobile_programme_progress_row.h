#pragma once

#include "features/mobile/domain/mobile_programme.h"
#include "features/mobile/domain/mobile_programme_adjustments.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QSlider;
class QVariantAnimation;

namespace corvane::mobile {

class MobilePrimaryButton;

// Whole percentage typed on a white field with "%" after it, taken once the edit ends (Return or
// leaving the field) and shown snapped to 5. Text that is no whole number gives the field back its
// value; a value set from outside replaces the text only when it differs from the last one and
// nothing is being typed.
class MobileProgrammeProgressInput : public QLineEdit {
    Q_OBJECT

public:
    MobileProgrammeProgressInput(int value, std::function<void(int)> onChanged, QColor textColour,
                                 QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value, QColor textColour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyStyle();
    void finishEdit();

    int m_value = 0;
    QColor m_textColour;
    std::function<void(int)> m_onChanged;
    // Typed since the edit began: only an edit that ends (Return or leaving the field) is taken.
    bool m_edited = false;
};

// A small label over a large coloured value.
class MobileProgressBadge : public QWidget {
    Q_OBJECT

public:
    MobileProgressBadge(const QString& label, const QString& value, QColor colour, QWidget* parent = nullptr);
    void setValue(const QString& value, QColor colour);
    QString valueText() const;

private:
    QLabel* m_value = nullptr;
};

// One programme row: status, figures, dates, 5 % slider and field, its date move and two buttons.
class MobileProgrammeProgressRow : public QFrame {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(double)> progressChanged;
        std::function<void()> addPhoto;
        std::function<void()> reviewPhotos;
        std::function<void()> adjustDates;
    };

    MobileProgrammeProgressRow(MobileProgrammeTask row, Callbacks callbacks, QWidget* parent = nullptr);

    // Shows the row's current figures; the widgets stay, so typing keeps its focus.
    void show(double progress, int photoCount,
              const std::optional<MobileProgrammeDateAdjustment>& adjustment);
    using QFrame::show;

    const MobileProgrammeTask& row() const { return m_row; }
    QColor bandColour() const { return m_band; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MobileProgrammeTask m_row;
    Callbacks m_callbacks;
    QColor m_band;
    int m_photoCount = 0;
    QLabel* m_status = nullptr;
    MobileProgressBadge* m_actual = nullptr;
    QLabel* m_dates = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_sliderLabel = nullptr;
    MobileProgrammeProgressInput* m_input = nullptr;
    QFrame* m_note = nullptr;
    QLabel* m_noteSummary = nullptr;
    QLabel* m_noteDetail = nullptr;
    MobilePrimaryButton* m_photos = nullptr;
};

// A section's heading: title, "<n> of <total> rows complete" and a chevron turning when open.
class MobileProgrammeSummaryToggle : public QAbstractButton {
    Q_OBJECT

public:
    MobileProgrammeSummaryToggle(const QString& title, int rowCount, int completeCount, bool expanded,
                                 std::function<void()> onTap, QWidget* parent = nullptr);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void setCounts(int rowCount, int completeCount);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_line;
    bool m_expanded = false;
    qreal m_turn = 0;
    QVariantAnimation* m_animation = nullptr;
};

// Planned, actual and variance over the whole programme, one 54 px panel.
class MobileProgrammePositionSummary : public QFrame {
    Q_OBJECT

public:
    MobileProgrammePositionSummary(double plannedTotal, double actualTotal, QWidget* parent = nullptr);
    void setTotals(double plannedTotal, double actualTotal);

private:
    MobileProgressBadge* m_planned = nullptr;
    MobileProgressBadge* m_actual = nullptr;
    MobileProgressBadge* m_variance = nullptr;
};

// "Programme", "Labour & Team" and "Procurement" side by side.
class MobileProgrammeAreaButtons : public QWidget {
    Q_OBJECT

public:
    MobileProgrammeAreaButtons(bool labourSelected, bool procurementSelected,
                               std::function<void()> onProcurement, std::function<void(bool)> onArea,
                               QWidget* parent = nullptr);
    void setSelected(bool labourSelected, bool procurementSelected);

private:
    QList<QAbstractButton*> m_buttons;
};

} // namespace corvane::mobile
