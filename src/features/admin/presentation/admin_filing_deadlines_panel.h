#pragma once

// The console's filing deadlines: the panel listing the operating company's statutory due dates
// with their reminder dates, each row's actions, and the editor that adds or changes one.

#include "features/admin/data/admin_filing_deadlines.h"

#include "core/state/async_value.h"

#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::admin {

struct AdminDashboardSummary;

// Adds (no deadline given) or edits one deadline. Its id is made once, so Save pressed again
// after a lost answer writes the same row. While saving every control is off and the editor
// cannot be closed. A successful save drops the panel's list and closes the editor.
class FilingDeadlineEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 430;
    static constexpr int kTitleLength = 120;

    // `container` must outlive the editor.
    FilingDeadlineEditor(ProviderContainer& container, std::optional<FilingDeadline> deadline,
                         QWidget* parent = nullptr);

    bool isNew() const { return !m_deadline.has_value(); }
    bool isSaving() const { return m_saving; }
    // The stored id, or one made the first time it is asked for.
    QString deadlineId();
    QString kind() const { return m_kind; }
    std::optional<QDate> dueOn() const { return m_dueOn; }

    QLabel* titleLabel() const { return m_title; }
    QComboBox* kindBox() const { return m_kindBox; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLineEdit* nameField() const { return m_name; }
    QLabel* nameError() const { return m_nameError; }
    QPushButton* dueDateButton() const { return m_dueButton; }
    QLabel* reminderLine() const { return m_reminder; }
    QLabel* errorLine() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

    QCoro::Task<void> chooseDueDate();
    QCoro::Task<void> save();

public slots:
    void reject() override;

private:
    void takeKind();
    void clearStaleNameError();
    void setDueOn(const QDate& date);
    void setSaving(bool saving);
    void showError(const QString& text);

    ProviderContainer& m_container;
    std::optional<FilingDeadline> m_deadline;
    QString m_id;
    QString m_kind;
    std::optional<QDate> m_dueOn;
    bool m_saving = false;
    QLabel* m_title = nullptr;
    QComboBox* m_kindBox = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    QPushButton* m_dueButton = nullptr;
    QLabel* m_reminder = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// One deadline: its icon, title, due line and actions menu. The menu is off while the row's
// completion change runs, until the list has loaded again.
class FilingDeadlineRow : public QFrame {
    Q_OBJECT

public:
    // `container` must outlive the row.
    FilingDeadlineRow(ProviderContainer& container, const FilingDeadline& deadline,
                      QWidget* parent = nullptr);

    const FilingDeadline& deadline() const { return m_deadline; }
    void setDeadline(const FilingDeadline& deadline);
    bool isBusy() const { return m_busy; }

    QLabel* iconLabel() const { return m_icon; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* dueLine() const { return m_due; }
    QToolButton* actionsButton() const { return m_actions; }
    QMenu* actionsMenu() const { return m_menu; }

    // Marks the deadline complete or reopens it, then waits for the reloaded list.
    QCoro::Task<void> toggleComplete();

signals:
    void editRequested(const FilingDeadline& deadline);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setBusy(bool busy);
    void showDeadline();

    ProviderContainer& m_container;
    FilingDeadline m_deadline;
    bool m_busy = false;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_due = nullptr;
    QToolButton* m_actions = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_toggle = nullptr;
};

// The console's panel between the accounting and website activity panels.
class AdminFilingDeadlinesPanel : public QFrame {
    Q_OBJECT

public:
    // `container` must outlive the panel.
    explicit AdminFilingDeadlinesPanel(ProviderContainer& container, QWidget* parent = nullptr);

    QPushButton* addButton() const { return m_add; }
    // "Email reminders go to …", shown only to the operator's account.
    QLabel* operatorLine() const { return m_operatorLine; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* retryButton() const { return m_retry; }
    QLabel* emptyLine() const { return m_empty; }
    // The rows in the order shown.
    QList<FilingDeadlineRow*> rows() const;

    // Opens the editor over the console, for `deadline` or a new one; returns once it closed.
    QCoro::Task<void> openEditor(std::optional<FilingDeadline> deadline);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showList(const AsyncValue<QList<FilingDeadline>>& list);
    void showOperatorLine();
    void showOnly(QWidget* shown);

    ProviderContainer& m_container;
    QPushButton* m_add = nullptr;
    QLabel* m_about = nullptr;
    QLabel* m_operatorLine = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    std::map<QString, FilingDeadlineRow*> m_rows;
};

// The console's deadlines slot (AdminDashboardPage::Options::deadlinesPanel); reads no summary.
QWidget* buildFilingDeadlinesPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                                   QWidget* parent);

} // namespace corvane::admin
