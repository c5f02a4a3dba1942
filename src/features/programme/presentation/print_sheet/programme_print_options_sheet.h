#pragma once

// "Print Preview": the sheet from which the planner previews or downloads the programme of works
// with the header texts, print range, logos, header panels, table columns, page size and
// orientation chosen for this print only. Nothing chosen is stored; the next opening starts from
// the planner's values and the company defaults again.
//
//     co_await showProgrammePrintOptionsSheet(page, arguments);   // completes when it is closed

#include "features/programme/presentation/print_sheet/programme_print_issuing.h"
#include "features/programme/presentation/print_sheet/programme_print_sheet_state.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QHash>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::programme {

class ProgrammePrintOptionsSheet final : public CorvaneModalSheet {
    Q_OBJECT

public:
    ProgrammePrintOptionsSheet(QWidget* context, ProgrammePrintSheetArguments arguments,
                               ProgrammePrintOutputs outputs = defaultProgrammePrintOutputs());

    const ProgrammePrintSheetState& state() const { return m_state; }
    bool isBusy() const { return m_busy; }

    // Asks the register for the next free revision; taken only by a field the user left alone.
    QCoro::Task<void> loadSuggestedRevision();
    QCoro::Task<void> pickDate(bool start);
    QCoro::Task<void> pickClientLogo();
    QCoro::Task<void> buildPdf(bool preview);

private:
    QWidget* buildContent();
    QLineEdit* field(ProgrammePrintText text, const QString& hint, const char* name);
    QWidget* readOnlyField(const QString& value, const QString& hint, const char* name);
    QWidget* managerSection(const ProgrammePrintManager& manager, const char* namePrefix);
    QWidget* switchRow(ProgrammePrintSwitch option, const QString& title, const QString& explanation, const char* name);
    QCheckBox* columnToggle(ProgrammePrintSwitch option, const QString& label, const char* name);
    QPushButton* segment(const QString& label, const char* name);
    // Shows the state in every widget without reporting the writes back as user edits.
    void showState();

    ProgrammePrintSheetState m_state;
    ProgrammePrintOutputs m_outputs;
    QHash<ProgrammePrintText, QLineEdit*> m_fields;
    QHash<ProgrammePrintSwitch, QAbstractButton*> m_switches;
    QHash<reports::ProgrammePageSize, QPushButton*> m_sizes;
    QPushButton* m_landscape = nullptr;
    QPushButton* m_portrait = nullptr;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    QLabel* m_companyBadge = nullptr;
    QLabel* m_companyLogoText = nullptr;
    QLabel* m_clientLogoText = nullptr;
    QPushButton* m_removeClientLogo = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_download = nullptr;
    bool m_showing = false;
    bool m_busy = false;
};

// Opens the sheet over `context` as a modal bottom sheet and completes once it has closed; the
// sheet is deleted afterwards. The sheet has no result.
QCoro::Task<void> showProgrammePrintOptionsSheet(QWidget* context, ProgrammePrintSheetArguments arguments,
                                                 ProgrammePrintOutputs outputs = defaultProgrammePrintOutputs());

} // namespace corvane::programme
