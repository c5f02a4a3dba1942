#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace corvane::programme {

class SummaryPastelDialog;

// A summary row's summary cell: the "Active" / "Set active" chip, which asks to select the
// summary, and the round colour button ("Summary colour"), which opens the pastel dialog and
// reports a chosen colour.
class SummarySelectionCell : public QWidget {
    Q_OBJECT

public:
    explicit SummarySelectionCell(QWidget* parent = nullptr);

    void setSummary(bool active, quint32 colour);
    QPushButton* chip() const { return m_chip; }
    QAbstractButton* colourButton() const { return m_colourButton; }
    bool isAsking() const;
    SummaryPastelDialog* dialog() const;

signals:
    void selectRequested();
    void colourChosen(quint32 colour);

private:
    void openDialog();

    QPushButton* m_chip;
    QAbstractButton* m_colourButton;
    quint32 m_colour = 0;
    QPointer<SummaryPastelDialog> m_dialog;
};

} // namespace corvane::programme
