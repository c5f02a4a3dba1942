#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane {

// A one-line label that cuts its text with an ellipsis to the width it is given; text() keeps
// the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    // The text as drawn at the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One step of a tender's pre-construction workflow: from 760 px wide a 64 px row with the step's
// icon tile, number, title, description, status pill, status control and an arrow; narrower, a
// list row with the tile, number and title over description and status, and the status control.
class PreconstructionWorkflowRow : public QWidget {
    Q_OBJECT

public:
    struct Step {
        int stepNumber = 0;
        QString title;
        QString description;
        // A glyph for the step's icon.
        QString icon;
        bool isComplete = false;
        bool isNotRequired = false;
        std::optional<QString> statusLabel;
    };

    static constexpr int kWideWidth = 760;

    // `statusButton` (may be none) is the caller's status control; the row only places it.
    PreconstructionWorkflowRow(Step step, QWidget* statusButton, std::function<void()> onTap,
                               QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    // The status text of the layout in use.
    QString statusText() const;
    // The step number as shown ("07").
    QString numberText() const;
    QWidget* statusButton() const { return m_statusButton; }

    // Status texts of the two layouts: the wide one knows "Not required", the narrow one does not.
    static QString wideStatusText(const Step& step);
    static QString narrowStatusText(const Step& step);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build(bool wide);

    Step m_step;
    QPointer<QWidget> m_statusButton;
    std::function<void()> m_onTap;
    bool m_wide = true;
    QWidget* m_content = nullptr;
    QString m_statusText;
};

} // namespace corvane
