#pragma once

// The small panels both views of the labour model page show.
#include <QColor>
#include <QDate>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;

namespace corvane::labour {

// A 50 × 50 tile of the icon in the accent colour (on the accent at 15 %) beside a title over a text.
class LabourIntroPanel : public QFrame {
    Q_OBJECT
public:
    LabourIntroPanel(const QString& glyph, const QString& title, const QString& text, const QColor& accent,
                     QWidget* parent = nullptr);
};

// A title over a subtitle with an action at their right, or under them below 600 px.
class LabourTableHeading : public QWidget {
    Q_OBJECT
public:
    LabourTableHeading(const QString& title, const QString& subtitle, QWidget* action, QWidget* parent = nullptr);
    bool actionBeside() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_layout = nullptr;
};

// A centred row of a grey icon and the message, for empty lists.
class LabourEmptyState : public QWidget {
    Q_OBJECT
public:
    LabourEmptyState(const QString& glyph, const QString& message, QWidget* parent = nullptr);
};

// An icon, a small label and a large value in a card at least 190 px wide; with an explanation,
// hovering shows the label, a line break and the explanation.
class LabourMetric : public QFrame {
    Q_OBJECT
public:
    LabourMetric(const QString& glyph, const QString& label, const QString& value,
                 const std::optional<QString>& explanation = std::nullopt, QWidget* parent = nullptr);
};

// A caption over a text box carrying the same label, the hint and a prefix ("£ "). A numeric
// field filters nothing: the dialogs read what was typed.
class LabourDialogField : public QWidget {
    Q_OBJECT
public:
    LabourDialogField(const QString& label, const QString& text, const std::optional<QString>& hint = std::nullopt,
                      bool numeric = false, const std::optional<QString>& prefix = std::nullopt, QWidget* parent = nullptr);
    QString text() const;
    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field = nullptr;
};

// A bordered tile: the label over the week as "d MMMM yyyy", ending in an edit icon when it can
// be picked (a click runs the pick action) and a lock icon when it cannot.
class LabourWeekPicker : public QFrame {
    Q_OBJECT
public:
    LabourWeekPicker(const QString& label, const QDate& week, std::function<void()> pick = {}, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_pick;
};

} // namespace corvane::labour
