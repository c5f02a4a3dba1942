#pragma once

// The company's programme title and print defaults, edited from a project's programme setup.

#include "features/programme/title_defaults/programme_title_defaults.h"

#include <qcoro/qcorotask.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::programme {

// "Programme defaults" for a company administrator; every other user (or nobody signed in to a
// workspace) gets the short "Company defaults" explanation. Returns once the dialog shown is
// closed; nothing is shown when `context` went away while the member was being read.
QCoro::Task<void> showProgrammeDefaultsDialog(QWidget* context, ProviderContainer& container);

// The administrator's dialog: the title-block texts and print options of the current defaults.
// The logo, accent colour and revision reference are kept as they are.
class ProgrammeDefaultsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 620;

    ProgrammeDefaultsDialog(ProviderContainer& container, QWidget* parent = nullptr);

    // The current defaults with the dialog's texts (blank ones take their fallbacks), switches
    // and choices.
    ProgrammeTitleDefaults edited() const;

private:
    QLineEdit* field(const QString& objectName, const QString& label, const QString& value);
    QComboBox* choice(const QString& objectName, const QStringList& entries, const QString& value);
    QCoro::Task<void> save();

    ProviderContainer& m_container;
    QLineEdit* m_companyName = nullptr;
    QLineEdit* m_subtitle = nullptr;
    QLineEdit* m_pageNote = nullptr;
    QLineEdit* m_projectManagerTitle = nullptr;
    QLineEdit* m_siteManagerTitle = nullptr;
    QComboBox* m_pageSize = nullptr;
    QComboBox* m_orientation = nullptr;
    QCheckBox* m_showProgrammeFocus = nullptr;
    QCheckBox* m_showTradeKey = nullptr;
    QLabel* m_error = nullptr;
    bool m_saving = false;
};

} // namespace corvane::programme
