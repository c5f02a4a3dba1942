#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>

#include <functional>

namespace corvane::actions {

// The drop-down labelled "Status" of a record card: the seven statuses in menu order, the field
// tinted with the shown status's colour. It shows the status it was given (when one of the seven,
// else "Open") and keeps no choice of its own: a pick calls `onChosen` with the status and the
// field goes on showing the given status until the page rebuilds it with the saved record. The
// callback may rebuild the card, but must delete this field later (deleteLater), not inside it.
// Named "actionStatusSelectField".
class ActionStatusSelectField : public QComboBox {
    Q_OBJECT

public:
    ActionStatusSelectField(const QString& status, std::function<void(const QString&)> onChosen,
                            QWidget* parent = nullptr);

    QString shownStatus() const;
    QColor statusColour() const;
    // The open menu's background: dark navy in the dark theme, else the panel background.
    QColor menuBackground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shownIndex = 0;
    std::function<void(const QString&)> m_onChosen;
};

} // namespace corvane::actions
