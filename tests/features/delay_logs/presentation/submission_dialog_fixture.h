/*
 * Opens the submission dialog as a running coroutine, works its controls with simulated clicks and
 * keys, and collects its outcome. `open` keeps the task in `m_shown` and the dialog in `m_dialog`,
 * and the input helpers find their widgets through that dialog. `press` uses up the task, so it
 * needs an `open` before it, and `TearDown` ends a dialog still showing. Files go in through
 * `upload` and `waitUploaded`, and `storedObjects` then reads what reached storage.
 */
#pragma once

// The formal submission dialog and the correspondence library on an offscreen window, over a
// company on the local backend: the file-open and print services are test doubles, the files go
// to the backend's storage.

#include "delay_log_page_company.h"

#include "core/backend/backend_test_client.h"
#include "features/actions/domain/qt_printers.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/delay_logs/presentation/eot_application_dialog.h"
#include "features/delay_logs/presentation/eot_application_fields.h"
#include "features/delay_logs/presentation/eot_application_form.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::testing {

inline const QByteArray kLetterPdf = QByteArrayLiteral("%PDF-1.4\n% a letter\n%%EOF\n");

// The path is only text carried in the result and no file is made there. The content travels as
// bytes.
inline OpenedFile pickedFile(const QString& name, QByteArray bytes = kLetterPdf) {
    return OpenedFile{name, QStringLiteral("/home/qs/letters/") + name, std::move(bytes)};
}

class SubmissionDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(1280, 900);
        m_window.show();
        m_project.id = m_company.project;
        m_project.projectName = QStringLiteral("Delayed job");
        m_project.workspaceId = m_company.workspaceId;
    }
    void TearDown() override {
        // Rejecting comes first, because the task ends only when its dialog does. Running the task
        // next lets the coroutine finish while the window and company still exist.
        if (m_dialog) {
            m_dialog->reject();
        }
        if (m_shown) {
            run(std::move(*m_shown));
        }
        // Cleared last, so a rule set by the test stays in force until the dialog's task has
        // ended.
        m_company.proxy.setRule({});
    }

    delay_logs::EotApplicationDialog* open(delay_logs::DelayEotEvent event, bool isNew = false) {
        // The task is stored before waiting for the dialog, so that `press` or `TearDown` can
        // later await its outcome.
        m_shown.emplace(delay_logs::showEotApplicationDialog(&m_window, std::move(event), isNew, m_project));
        m_dialog = qobject_cast<delay_logs::EotApplicationDialog*>(waitForDialog(&m_window, "eotApplicationDialog"));
        EXPECT_TRUE(m_dialog);
        return m_dialog;
    }
    // Presses a footer or header button and waits for the dialog's outcome.
    delay_logs::SubmissionDialogOutcome press(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        delay_logs::SubmissionDialogOutcome outcome = run(std::move(*m_shown));
        // Moving the task out leaves the optional filled with an empty shell. Without the reset,
        // `TearDown` would try to run it again.
        m_shown.reset();
        return outcome;
    }

    template<typename T>
    T* child(const char* name) const {
        T* found = m_dialog ? m_dialog->findChild<T*>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }
    QLineEdit* lineInput(const char* suffix) const {
        // A suffix of `Title` gives `submissionFieldTitleInput`. The temporary byte array lives
        // until the whole expression ends, so the pointer is valid during the lookup.
        return child<QLineEdit>(QStringLiteral("submissionField%1Input").arg(QLatin1String(suffix)).toLatin1().constData());
    }
    QPlainTextEdit* linesInput(const char* suffix) const {
        return child<QPlainTextEdit>(QStringLiteral("submissionField%1Input").arg(QLatin1String(suffix)).toLatin1().constData());
    }
    // Replaces what a one-line field holds, as a user selecting it all and typing.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Picks `text` in a drop-down with the arrow keys.
    static void pick(QComboBox* combo, const QString& text) {
        const int target = combo->findText(text);
        // `findText` gives -1 for an unknown text, an index the arrow keys could never reach. The
        // assertion leaves this function before the loop would run forever.
        ASSERT_GE(target, 0) << text.toStdString();
        combo->setFocus();
        // Each key press moves one entry, so going from 0 to 3 also selects 1 and 2 on the way,
        // with their change signals.
        while (combo->currentIndex() != target) {
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    QComboBox* choice(const char* name) const {
        return child<QComboBox>(QStringLiteral("%1Choice").arg(QLatin1String(name)).toLatin1().constData());
    }
    void openSections() const {
        for (auto* section : {m_dialog->form()->assessmentSection(), m_dialog->form()->supportingSection()}) {
            // The toggle works both ways, so clicking a section that is already open would close
            // it.
            if (!section->isOpen()) {
                QTest::mouseClick(section->toggle(), Qt::LeftButton);
            }
        }
    }
    void upload(std::vector<OpenedFile> files) const {
        // The answer has to be waiting before the click, since the click is what asks for the
        // files.
        m_files->answer(std::move(files));
        QTest::mouseClick(m_dialog->form()->uploadButton(), Qt::LeftButton);
    }
    bool waitUploaded() const {
        // A closed dialog counts as not uploaded, so the wait then runs out and returns false.
        return waitFor([this] { return m_dialog && !m_dialog->isUploading(); });
    }
    // The project's stored correspondence files.
    QStringList storedObjects() const {
        // The prefix limits the result to this project's folder, and the ordering lets a test
        // compare the names as a list.
        const Json rows = m_company.fixture.sql(
            QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2 ORDER BY name"),
            {QString::fromLatin1(delay_logs::kCorrespondenceBucket), m_company.project + QStringLiteral("/%")});
        QStringList names;
        for (const Json& row : rows) {
            names.append(json::toQString(row["name"].get<std::string>()));
        }
        return names;
    }
    // Puts a file in storage through the repository without the dialog, for tests that need one
    // there beforehand.
    QString storeFile(const QString& segment, const QString& name, const QByteArray& bytes = kLetterPdf) const {
        const delay_logs::ProjectEventCorrespondenceRepository store;
        return run(store.uploadPdf(bytes, segment, name, m_company.project));
    }

    FakeClock m_clock;
    DelayLogPageCompany m_company;
    InstalledDialogs m_installed;
    std::shared_ptr<FakeFileOpenDialog> m_files = FakeFileOpenDialog::install();
    std::shared_ptr<FakeFileSaveDialog> m_saves = FakeFileSaveDialog::install();
    InstalledPrintService m_installedPrinter;
    std::shared_ptr<FakePrintService> m_printer = FakePrintService::install();
    QWidget m_window;
    projects::Project m_project;
    // Clears itself when the dialog is deleted, which `child`, `waitUploaded` and `TearDown` rely
    // on.
    QPointer<delay_logs::EotApplicationDialog> m_dialog;
    std::optional<QCoro::Task<delay_logs::SubmissionDialogOutcome>> m_shown;
};

} // namespace corvane::testing
