#pragma once

// The heading, the header cell and the project-status band of every dashboard breakdown table.

#include "features/projects/domain/project_status.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;

namespace corvane::dashboard {

// What heads a breakdown dialog: its title and subtitle, each named and styled, and a close button
// of the title's colour.
struct BreakdownHeading {
    QString title;
    QString titleName;
    QString titleStyle;
    QString subtitle;
    // Empty: the subtitle has no name.
    QString subtitleName;
    QString subtitleStyle;
    bool subtitleWraps = false;
    QString closeName;
    QColor closeColour;
    QMargins margins;
    // None: the layout's own spacing.
    std::optional<int> spacing;
};

// The heading row, its widgets made in `card`; the close button rejects `dialog`.
QHBoxLayout* breakdownDialogHeading(const BreakdownHeading& heading, QWidget* card, QDialog* dialog);

// A one-pixel rule across the dialog.
QFrame* breakdownDivider(const QColor& colour, QWidget* parent);

// One column's header text: black, 11 points, weight 900, one line cut with an ellipsis.
QWidget* breakdownHeaderCell(const QString& text, QWidget* parent = nullptr);

// The band opening one status group: the status colour at 8 % behind an 8-pixel dot in the colour,
// the status label and "1 project" / "n projects". Named "breakdownStatusHeader".
class BreakdownStatusHeader : public QWidget {
    Q_OBJECT

public:
    BreakdownStatusHeader(projects::ProjectStatus status, int count, QWidget* parent = nullptr);

    projects::ProjectStatus status() const { return m_status; }
    QString label() const;
    QString countText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    projects::ProjectStatus m_status;
    QLabel* m_label = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace corvane::dashboard
