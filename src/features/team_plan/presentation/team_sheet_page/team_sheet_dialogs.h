/*
 * Declares five Qt dialogs for editing site resources, a person's leave, a choice of weekdays and
 * shift times. Callers await a dialog's static ask(), a coroutine yielding an optional: an empty
 * optional means no answer, while one holding an empty list is a real answer. Dialogs that edit a
 * collection expose it through a reference accessor, and the two forms keep an optional m_result
 * that starts out empty. ask() takes its data by value, so the coroutine frame owns it across
 * suspension; parent is a raw pointer and gets no such protection.
 */
#pragma once

// The Team Plan's maintenance dialogs. Each works on its own copy and answers a choice (or
// nothing on cancel); none of them writes anything.

#include "features/permissions/domain/workspace_member.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

// Forward declarations are enough because widgets are held by pointer here; the domain types are
// held by value and need their full headers.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace corvane::team_plan {

// "Manage site resources": list, search, add, edit, remove, copy the team's e-mails.
class ManageOperativesDialog : public QDialog {
    Q_OBJECT

public:
    ManageOperativesDialog(QList<team_sheet::TeamSheetOperative> resources,
                           QList<permissions::WorkspaceMember> staff, QWidget* parent = nullptr);

    // The reference points into the dialog, so copy the list before the dialog is destroyed.
    const QList<team_sheet::TeamSheetOperative>& items() const { return m_items; }
    QString copyLabel() const;

    static QCoro::Task<std::optional<QList<team_sheet::TeamSheetOperative>>>
    ask(QWidget* parent, QList<team_sheet::TeamSheetOperative> resources,
        QList<permissions::WorkspaceMember> staff);

private:
    void redraw();
    QCoro::Task<void> add();
    // The id is taken by value because a reference could dangle once the coroutine suspends.
    // Unlike an index, it still identifies the entry if m_items changes meanwhile.
    QCoro::Task<void> edit(QString id);
    QCoro::Task<void> copyAllEmails();

    QList<team_sheet::TeamSheetOperative> m_items;
    QList<permissions::WorkspaceMember> m_staff;
    QString m_search;
    QLineEdit* m_searchBox = nullptr;
    QPushButton* m_copy = nullptr;
    QVBoxLayout* m_list = nullptr;
};

// "Add site resource" / "Edit site resource".
class OperativeDetailsDialog : public QDialog {
    Q_OBJECT

public:
    // The resource is optional because one form serves both cases: editing starts from an existing
    // record, adding has none.
    OperativeDetailsDialog(std::optional<team_sheet::TeamSheetOperative> resource, QString newId,
                           QWidget* parent = nullptr);

    // Returns a copy, so the answer outlives the dialog, unlike the reference accessors of the
    // list dialogs.
    std::optional<team_sheet::TeamSheetOperative> result() const { return m_result; }

    static QCoro::Task<std::optional<team_sheet::TeamSheetOperative>>
    ask(QWidget* parent, std::optional<team_sheet::TeamSheetOperative> resource, QString newId);

private:
    void setType(const QString& type);
    void save();

    std::optional<team_sheet::TeamSheetOperative> m_resource;
    QString m_newId;
    QString m_resourceType;
    QComboBox* m_type = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_job = nullptr;
    QLineEdit* m_location = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_agencyName = nullptr;
    QLineEdit* m_agencyContact = nullptr;
    QLineEdit* m_agencyPhone = nullptr;
    QLineEdit* m_agencyEmail = nullptr;
    QLabel* m_phoneLabel = nullptr;
    QLabel* m_emailLabel = nullptr;
    QWidget* m_agency = nullptr;
    std::optional<team_sheet::TeamSheetOperative> m_result;
};

// "Holiday and sickness - " + the person: the person's annual and sick leave periods.
class OperativeLeaveDialog : public QDialog {
    Q_OBJECT

public:
    OperativeLeaveDialog(QString personName, QList<team_sheet::ResourceLeavePeriod> periods,
                         QWidget* parent = nullptr);

    const QList<team_sheet::ResourceLeavePeriod>& periods() const { return m_periods; }

    static QCoro::Task<std::optional<QList<team_sheet::ResourceLeavePeriod>>>
    ask(QWidget* parent, QString personName, QList<team_sheet::ResourceLeavePeriod> periods);

private:
    void redraw();
    // One routine covers both kinds of leave; the flag selects sick rather than annual.
    QCoro::Task<void> addPeriod(bool sick);

    QString m_personName;
    QList<team_sheet::ResourceLeavePeriod> m_periods;
    QVBoxLayout* m_tiles = nullptr;
};

// A week's days for one person, chosen among the allowed ones: the training days of the week.
class StatusDaysDialog : public QDialog {
    Q_OBJECT

public:
    // Name the fields when filling this in: the four strings share one type and so do the two sets
    // of days, so the compiler cannot notice a swap. The selected days are the starting choice,
    // the allowed days its limit.
    struct Request {
        QString title;
        QString saveLabel;
        QString note;
        QString personName;
        team_sheet::TeamSheetDays allowed;
        team_sheet::TeamSheetDays selected;
    };
    explicit StatusDaysDialog(Request request, QWidget* parent = nullptr);

    const team_sheet::TeamSheetDays& selected() const { return m_selected; }

    // None when cancelled or dismissed.
    static QCoro::Task<std::optional<team_sheet::TeamSheetDays>> ask(QWidget* parent, Request request);

private:
    void redraw();

    team_sheet::TeamSheetDays m_allowed;
    team_sheet::TeamSheetDays m_selected;
    // One slot for each day of the week, indexes 0 to 6. The braces make all seven pointers null;
    // without them they would be indeterminate until assigned.
    std::array<QPushButton*, 7> m_chips{};
};

// "Standard working hours": the day and night shift times.
class StandardHoursDialog : public QDialog {
    Q_OBJECT

public:
    // A const reference is enough here because a constructor cannot suspend, whereas ask() below
    // copies the hours into its frame.
    StandardHoursDialog(const team_sheet::TeamSheetHoursSettings& hours, QWidget* parent = nullptr);

    std::optional<team_sheet::TeamSheetHoursSettings> result() const { return m_result; }

    static QCoro::Task<std::optional<team_sheet::TeamSheetHoursSettings>>
    ask(QWidget* parent, team_sheet::TeamSheetHoursSettings hours);

private:
    void save();

    QLineEdit* m_dayStart = nullptr;
    QLineEdit* m_dayEnd = nullptr;
    QLineEdit* m_nightStart = nullptr;
    QLineEdit* m_nightEnd = nullptr;
    std::optional<team_sheet::TeamSheetHoursSettings> m_result;
};

} // namespace corvane::team_plan
