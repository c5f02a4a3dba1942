#pragma once
// The dialogs of a master programme row's own edits: moving the programme, the project status,
// deletion, the PO status and the LOI and PO values. Each returns the user's choice and writes
// nothing; the page controller writes.
#include "features/programme/domain/purchase_order_status.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::master_programme {

// What the move question shows: the shift in calendar days (never 0) and the dates it gives.
struct ProgrammeMoveQuestion {
    QString projectName;
    int shift = 0;
    QDate newStart;
    QDate newCompletion;
};

// "<name> will move by 14 days later.", a blank line, "Start: dd MMM yyyy", "Completion: …", a
// blank line and the closing sentence.
QString programmeMoveMessage(const ProgrammeMoveQuestion& question);
// "<name> moved 1 day earlier."
QString programmeMovedReport(const QString& projectName, int shift);

// The PO status dialog's choice: a status to set, or the id of the statement to remove
// ("loi-works" or "main-works").
using PurchaseOrderStatusAction = std::variant<programme::PurchaseOrderStatus, QString>;

// What the PO status dialog offers: the current status, and a removal entry for each value held.
struct PurchaseOrderStatusChoices {
    programme::PurchaseOrderStatus current = programme::PurchaseOrderStatus::AwaitingPo;
    bool hasLetterOfIntentValue = false;
    bool hasPurchaseOrderValue = false;
};

enum class AuthorisationKind { LetterOfIntent, PurchaseOrder };

// What a value dialog closes with: the trimmed job number and a value above 0.
struct AuthorisedValueEntry {
    QString jobNumber;
    projects::ProjectNumber value = qint64(0);
};

struct MasterProgrammeRowDialogs {
    // The application's date picker: initial, first and last dates, help text.
    std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial, QDate first, QDate last,
                                                    QString help)>
        pickDate;
    std::function<QCoro::Task<bool>(QWidget* context, ProgrammeMoveQuestion question)> confirmMove;
    std::function<QCoro::Task<std::optional<projects::ProjectStatus>>(QWidget* context,
                                                                      projects::ProjectStatus current)>
        projectStatus;
    std::function<QCoro::Task<bool>(QWidget* context, QString projectName)> confirmDelete;
    std::function<QCoro::Task<std::optional<PurchaseOrderStatusAction>>(QWidget* context,
                                                                        PurchaseOrderStatusChoices choices)>
        purchaseOrderStatus;
    std::function<QCoro::Task<std::optional<AuthorisedValueEntry>>(
        QWidget* context, projects::Project project, AuthorisationKind kind)>
        authorisedValue;
    // "LOI" or "PO".
    std::function<QCoro::Task<bool>(QWidget* context, QString kind)> confirmAuthorisationRemoval;
};

MasterProgrammeRowDialogs standardMasterProgrammeRowDialogs();

// "Change project status": the five statuses, the current one ticked and outlined in its colour.
// Its colours follow the page's theme.
class ProjectStatusDialog : public QDialog {
    Q_OBJECT

public:
    ProjectStatusDialog(projects::ProjectStatus current, QWidget* parent);
    QAbstractButton* entry(projects::ProjectStatus status) const;
    QPushButton* cancelButton() const { return m_cancel; }
    std::optional<projects::ProjectStatus> chosen() const { return m_chosen; }

    static QCoro::Task<std::optional<projects::ProjectStatus>> ask(QWidget* context,
                                                                   projects::ProjectStatus current);

private:
    QList<QAbstractButton*> m_entries;
    QPushButton* m_cancel = nullptr;
    std::optional<projects::ProjectStatus> m_chosen;
};

// "Update PO status": the three statuses with radio marks in their colours, then a red removal
// entry for each value the project holds.
class PurchaseOrderStatusDialog : public QDialog {
    Q_OBJECT

public:
    PurchaseOrderStatusDialog(PurchaseOrderStatusChoices choices, QWidget* parent);
    QAbstractButton* statusEntry(programme::PurchaseOrderStatus status) const;
    // Null when the project holds no such value.
    QAbstractButton* removalEntry(const QString& statementId) const;
    std::optional<PurchaseOrderStatusAction> chosen() const { return m_chosen; }

    static QCoro::Task<std::optional<PurchaseOrderStatusAction>> ask(QWidget* context,
                                                                     PurchaseOrderStatusChoices choices);

private:
    QAbstractButton* addEntry(const QString& name, const QString& text, const QPixmap& mark,
                              const QColor& textColour, const PurchaseOrderStatusAction& action);

    QList<QAbstractButton*> m_statusEntries;
    QAbstractButton* m_removeLoi = nullptr;
    QAbstractButton* m_removePo = nullptr;
    std::optional<PurchaseOrderStatusAction> m_chosen;
};

// "Enter LOI value" / "Enter PO value": job number and value side by side, always light.
class AuthorisedValueDialog : public QDialog {
    Q_OBJECT

public:
    AuthorisedValueDialog(const projects::Project& project, AuthorisationKind kind, QWidget* parent);
    QLineEdit* jobNumberField() const { return m_jobNumber; }
    QLineEdit* valueField() const { return m_value; }
    QLabel* jobNumberError() const { return m_jobNumberError; }
    QLabel* valueError() const { return m_valueError; }
    QLabel* message() const { return m_message; }
    QLabel* valueLabel() const { return m_valueLabel; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    std::optional<AuthorisedValueEntry> entry() const { return m_entry; }

    static QCoro::Task<std::optional<AuthorisedValueEntry>> ask(QWidget* context, projects::Project project,
                                                                AuthorisationKind kind);

private:
    void trySave();

    QLineEdit* m_jobNumber = nullptr;
    QLineEdit* m_value = nullptr;
    QLabel* m_jobNumberError = nullptr;
    QLabel* m_valueError = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_valueLabel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    std::optional<AuthorisedValueEntry> m_entry;
};

} // namespace corvane::master_programme
