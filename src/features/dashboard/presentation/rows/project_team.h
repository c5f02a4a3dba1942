#pragma once

// The project team as the dashboard's rows show it: account manager, project manager and
// quantity surveyor, "Unallocated" (in amber) where nobody is named.

#include "features/projects/domain/project.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace corvane::dashboard {

inline constexpr quint32 kUnallocatedAmber = 0xFFB54708;

// A label in a 27-wide slot and the value on one line cut with an ellipsis; exactly
// "Unallocated" is drawn in amber. Tooltip "label · value". Named "projectTeamLine".
class ProjectTeamLine : public QWidget {
    Q_OBJECT

public:
    ProjectTeamLine(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor valueColour() const { return m_valueColour; }

private:
    QString m_label;
    QString m_value;
    QColor m_valueColour;
};

// "Project team" above the AM, PM and QS lines. Named "projectTeamStack".
class ProjectTeamStack : public QWidget {
    Q_OBJECT

public:
    ProjectTeamStack(const projects::Project& project, const std::optional<QString>& accountManager,
                     QWidget* parent = nullptr);

    QList<ProjectTeamLine*> lines() const { return m_lines; }

private:
    QList<ProjectTeamLine*> m_lines;
};

// "PROJECT TEAM" above one text "AM …  ·  PM …  ·  QS …" on at most two lines. Named
// "projectTeamInline".
class ProjectTeamInline : public QWidget {
    Q_OBJECT

public:
    ProjectTeamInline(const projects::Project& project, const std::optional<QString>& accountManager,
                      QWidget* parent = nullptr);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// The inline team text.
QString projectTeamInlineText(const projects::Project& project, const std::optional<QString>& accountManager);

} // namespace corvane::dashboard
