#pragma once

// A CVR page without its window, over the local backend, and what a test needs to work its
// dialogs as a user: find the one shown, read its labels, click its buttons, choose in pickers.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/cvr/presentation/cvr_page_controller.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::cvr::testing {

using corvane::testing::awaitTask;
using corvane::testing::StatementPageCompany;
using corvane::testing::waitFor;

inline CvrCostLine cvrTestLine(const QString& id, CvrSection section, const QString& description,
                               qint64 budgetPence = 0) {
    CvrCostLine line;
    line.id = id;
    line.section = section;
    line.description = description;
    line.originalBudget = CvrMoney::fromPence(budgetPence);
    return line;
}

class CvrDialogTestPage : public ::testing::Test {
protected:
    CvrDialogTestPage() {
        m_window.resize(1100, 760);
        m_window.show();
    }
    ~CvrDialogTestPage() override {
        m_controller.reset();
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    CvrPageController& open(const QString& projectId, CvrPageController::Options options = {}) {
        options.window = &m_window;
        m_controller = std::make_unique<CvrPageController>(projectId, std::move(options));
        QObject::connect(m_controller.get(), &CvrPageController::messageRequested,
                         [this](const QString& text) { m_messages << text; });
        awaitTask(m_controller->ensureLoaded(m_company.loadProject(projectId)));
        return *m_controller;
    }
    // The shown dialog of that name; fails the wait when none comes.
    QDialog* dialogNamed(const QString& name) {
        QDialog* found = nullptr;
        waitFor([&] {
            found = nullptr;
            for (QDialog* each : m_window.findChildren<QDialog*>(name)) {
                if (each->isVisible()) {
                    found = each;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    static void waitForNoDialog() {
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    }
    static QString textOf(QWidget* within, const QString& name) {
        auto* label = within->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }
    static void click(QWidget* within, const QString& name) {
        auto* button = within->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Chooses the item of that text with the keyboard, as a user tabbing through the form does.
    static void choose(QComboBox* picker, const QString& text) {
        const int target = picker->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        picker->setFocus();
        while (picker->currentIndex() != target) {
            QTest::keyClick(picker, picker->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    void shoot(QDialog* dialog, const QString& name) {
        corvane::testing::saveScreenshotOver(&m_window, dialog, name);
    }

    StatementPageCompany m_company;
    QWidget m_window;
    std::unique_ptr<CvrPageController> m_controller;
    QStringList m_messages;
};

} // namespace corvane::cvr::testing
