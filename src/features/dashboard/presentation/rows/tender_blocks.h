#pragma once

// The small display blocks of a tender row: stage pill, return position, proposed value,
// readiness, likelihood of securing and the provisional pill.

#include "core/time/date_time.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include <QLabel>

namespace corvane::dashboard {

class RowText;

inline constexpr quint32 kTenderBlue = 0xFF1570EF;
inline constexpr quint32 kTenderOrange = 0xFFF79009;

// The status split at every "_", each piece's first character upper-cased, joined with single
// blanks: "approved_to_contact" reads "Approved To Contact", "a__b" reads "A  B".
QString tenderStageLabel(const QString& status);
// The readiness fraction clamped to 0..1, as a whole percentage rounded half away from zero.
int tenderReadinessPercent(double progress);
// "12.4%" (one decimal), or "Not set" without a margin.
QString tenderMarginText(const std::optional<double>& margin);

// A fully rounded pill of the stage label in white on one line: blue for "submitted", orange for
// any other status. A label longer than the pill's room is drawn smaller, never cut. Named
// "compactTenderStagePill".
class CompactTenderStagePill : public QWidget {
    Q_OBJECT

public:
    explicit CompactTenderStagePill(const QString& status, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor fillColour() const { return m_fill; }
    // The factor the label is drawn at: 1 when it fits, smaller when scaled down.
    double textScale() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_fill;
};

// The heading, the return date and time ("d MMM yyyy · HH:mm" local, or "Not set") and the note
// in its colour on at most two lines. Named "tenderReturnStack".
class TenderReturnStack : public QWidget {
    Q_OBJECT

public:
    TenderReturnStack(const std::optional<DateTime>& returnDate, const QString& note, QColor noteColour,
                      const QString& heading, QWidget* parent = nullptr);

    QString heading() const;
    QString dateText() const;
    RowText* note() const { return m_note; }

private:
    QLabel* m_heading;
    QLabel* m_date;
    RowText* m_note;
};

// "PROPOSED PROJECT VALUE", the tender value and "Proposed margin · …". Named
// "submittedTenderValueStack".
class SubmittedTenderValueStack : public QWidget {
    Q_OBJECT

public:
    explicit SubmittedTenderValueStack(const preconstruction::PreconstructionTenderSummary& tender,
                                       QWidget* parent = nullptr);

    QString valueText() const;
    QString marginText() const;

private:
    QLabel* m_value;
    QLabel* m_margin;
};

// A 7-high rounded bar filled to a fraction (0..1). Named "tenderMeterBar".
class TenderMeterBar : public QWidget {
    Q_OBJECT

public:
    explicit TenderMeterBar(double fraction, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
};

// A caption, a bar and a percentage text: readiness or likelihood of securing.
class TenderMeterStack : public QWidget {
    Q_OBJECT

public:
    TenderMeterStack(const QString& caption, double fraction, const QString& percentText, QWidget* parent = nullptr);

    QString caption() const;
    TenderMeterBar* bar() const { return m_bar; }
    QString percentText() const;

private:
    QLabel* m_caption;
    TenderMeterBar* m_bar;
    QLabel* m_percent;
};

// "Readiness": the progress clamped to 0..1 and its rounded percentage. Named "tenderProgressStack".
TenderMeterStack* tenderProgressStack(double progress, QWidget* parent);
// "Likelihood of securing": the percentage clamped to 0..100, or an empty bar and "Not set".
// Named "tenderLikelihoodStack".
TenderMeterStack* tenderLikelihoodStack(const std::optional<int>& likelihood, QWidget* parent);

// The pale amber "PROVISIONAL" pill. Named "tenderPill".
class TenderPill : public QLabel {
    Q_OBJECT

public:
    explicit TenderPill(QWidget* parent = nullptr);
};

} // namespace corvane::dashboard
