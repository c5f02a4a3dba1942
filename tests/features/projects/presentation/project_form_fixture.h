#pragma once

// A company on the local backend whose owner opens the project form on a shown window, and the
// moves a user makes in it: typing, choosing, clicking, picking dates, answering prompts.

#include "features/projects/data/projects_company.h"
#include "features/projects/presentation/project_form_sheet.h"
#include "features/workspaces/data/workspace_member_session.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::testing {

inline void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// What a user does to pick entry `index` of a dropdown.
inline void chooseEntry(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void chooseEntry(QComboBox* box, const QString& text) {
    chooseEntry(box, box->findText(text));
}

struct FormCompany : ProjectsCompany {
    workspaces::Workspace workspace{workspaceId, QStringLiteral("Acme"), {}, {}};
    ProviderContainer container;
    QWidget window;
    std::unique_ptr<projects::ProjectFormSheet> sheet;
    int saverCalls = 0;
    // The saver the form gets; none: one that only counts its calls.
    projects::ProjectFormSaver realSaver;

    FormCompany() {
        actAsWorkspaceMember(container, *client, owner, workspace);
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(1200, 900);
        window.show();
    }
    ~FormCompany() { sheet.reset(); }

    void setCompanyMode(const QString& mode) const {
        fixture.sql(
            QStringLiteral(
                "INSERT INTO workspace_procurement_preferences (workspace_id, mode) VALUES ($1::uuid, $2) "
                "ON CONFLICT (workspace_id) DO UPDATE SET mode = EXCLUDED.mode RETURNING mode"),
            {workspaceId, mode});
    }

    projects::Project project(const QString& name, const Json& columns = Json::object()) {
        const QString id = fixture.createProject(workspaceId, name, columns);
        return run(repository.getProject(id));
    }

    projects::ProjectFormSheet& open(projects::ProjectFormOptions options) {
        if (!options.project && !options.workspaceId) {
            options.workspaceId = workspaceId;
        }
        projects::ProjectFormSaver saver = [this](QPointer<projects::ProjectFormSheet>) -> QCoro::Task<void> {
            ++saverCalls;
            co_return;
        };
        if (realSaver) {
            saver = realSaver;
        }
        sheet = std::make_unique<projects::ProjectFormSheet>(container, std::move(options), saver, &window);
        sheet->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return *sheet;
    }

    // Opened and done reading what it reads when it opens.
    projects::ProjectFormSheet& openSettled(projects::ProjectFormOptions options) {
        auto& form = open(std::move(options));
        EXPECT_TRUE(waitFor([&] { return !form.controller().loadingProcurementDefault(); }));
        waitFor([] { return false; }, 300);
        return form;
    }

    QLineEdit* box(projects::ProjectFormField which) const { return sheet->field(which); }

    // Clicks save and gives what the snack bar then says ("" when the checks passed).
    QString saveAndRead() {
        const int calls = saverCalls;
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        waitFor([&] { return !snackBarText(sheet.get()).isEmpty() || saverCalls > calls; }, 5000);
        const QString said = snackBarText(sheet.get());
        if (auto* bar = sheet->findChild<QWidget*>(QStringLiteral("snackBar"))) {
            delete bar;
        }
        return said;
    }

    // Clicks a date button and confirms `date` in the picker (or cancels it for none).
    void pick(projects::ProjectFormDate which, std::optional<QDate> date) {
        QTest::mouseClick(sheet->dateButton(which), Qt::LeftButton);
        // An earlier picker may linger hidden until its deletion; take the one shown.
        QDialog* picker = nullptr;
        waitFor([&] {
            for (QDialog* shown : sheet->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                if (shown->isVisible()) {
                    picker = shown;
                }
            }
            return picker != nullptr;
        });
        ASSERT_NE(picker, nullptr);
        if (date) {
            picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(*date);
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")),
                              Qt::LeftButton);
        } else {
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")),
                              Qt::LeftButton);
        }
        QPointer<QDialog> gone(picker);
        waitFor([&] { return !gone || !gone->isVisible(); });
    }

    QString dateText(projects::ProjectFormDate which) const { return sheet->dateButton(which)->text(); }
};

} // namespace corvane::testing
