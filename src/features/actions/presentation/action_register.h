#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/domain/record_sections.h"
#include "features/actions/presentation/record_card_callbacks.h"

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The register of the open section: its heading and counts, the status filters of the workflow
// sections, and the records day by day, each day a block that starts collapsed and makes its
// cards only once opened.
namespace corvane::actions {

using RecordStatusChange = std::function<void(const ProjectActionItem&, const QString&)>;
using RecordDayExport = std::function<void(const QDate&, const QList<ProjectActionItem>&)>;

// What the page hands the register: formats, callbacks and the days it keeps open.
struct ActionRegisterInputs {
    QString statusFilter = QStringLiteral("All");
    QString dateFormat = QStringLiteral("dd MMM yyyy");
    RecordMoneyFormat money;
    std::function<void(const QString&)> onStatusFilter;
    RecordCardAction onEdit;
    RecordCardAction onDelete;
    RecordStatusChange onStatusChanged;
    // None: the day headers carry no "PDF" button.
    RecordDayExport onExportDay;
    // The days open before this build, and where a day's opening or closing is reported.
    QSet<QDate> expandedDays;
    std::function<void(const QDate&, bool)> onDayToggled;
};

class RecordDateGroupSection;

// Named "actionRegister"; drawn in the light theme inside its own panel.
class ActionRegister : public QWidget {
    Q_OBJECT

public:
    ActionRegister(const QList<ProjectActionItem>& records, const RecordSection& section, ActionRegisterInputs inputs,
                   QWidget* parent = nullptr);

    QString heading() const;
    QString description() const;
    QList<RecordDateGroupSection*> days() const { return m_days; }

private:
    QLabel* m_heading = nullptr;
    QLabel* m_description = nullptr;
    QList<RecordDateGroupSection*> m_days;
};

class RecordDateHeader;

// One day of the register: its header and, while expanded, its records' cards (diary records as
// diary cards). Named "recordDateGroup".
class RecordDateGroupSection : public QWidget {
    Q_OBJECT

public:
    RecordDateGroupSection(const ProjectRecordDateGroup& group, const QColor& accent,
                           std::shared_ptr<const ActionRegisterInputs> inputs, bool expanded, QWidget* parent = nullptr);

    const ProjectRecordDateGroup& group() const { return m_group; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    RecordDateHeader* header() const { return m_header; }
    // The cards made for the day (none while collapsed).
    QList<QWidget*> cards() const { return m_cards; }

private:
    void buildCards();

    ProjectRecordDateGroup m_group;
    QColor m_accent;
    std::shared_ptr<const ActionRegisterInputs> m_inputs;
    bool m_expanded;
    QVBoxLayout* m_column = nullptr;
    RecordDateHeader* m_header = nullptr;
    QList<QWidget*> m_cards;
};

// The strip over a day: a bar in the section colour, the day's heading, "n record(s)", the
// day's "PDF" when given, and the open/closed arrow; a press outside the button flips the day.
// Named "recordDateHeader".
class RecordDateHeader : public QFrame {
    Q_OBJECT

public:
    RecordDateHeader(const QDate& day, int count, const QColor& accent, bool expanded, std::function<void()> onToggle,
                     std::function<void()> onPdf, QWidget* parent = nullptr);

    QString headingText() const;
    QString countText() const;
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Null when the register has no day export.
    QPushButton* pdfButton() const { return m_pdf; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accent;
    std::function<void()> m_onToggle;
    QLabel* m_heading = nullptr;
    class SmallPill* m_count = nullptr;
    QPushButton* m_pdf = nullptr;
    QLabel* m_arrow = nullptr;
    bool m_expanded = false;
};

} // namespace corvane::actions
