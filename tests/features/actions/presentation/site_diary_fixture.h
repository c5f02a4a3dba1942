#pragma once

// The site records page of a fresh project at a fixed "now" (Monday 2 March 2026, 14:37 in
// London), with photo picks scripted and helpers that read records back from their rows.

#include "project_actions_page_fixture.h"

#include "features/actions/presentation/daily_diary_dialog.h"
#include "features/actions/presentation/editor_form_pieces.h"
#include "features/actions/presentation/quick_capture_form.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>

#include <ostream>

#include "support/qstring_printer.h"

namespace corvane::actions {

inline PickedImage diaryJpeg(const QColor& colour) {
    return corvane::testing::plainJpeg(colour, QSize(48, 32), QStringLiteral("site.jpg"));
}

class SiteDiaryPageTest : public ProjectActionsPageTest {
protected:
    void SetUp() override {
        ProjectActionsPageTest::SetUp();
        ImagePicker::install(m_picker);
    }
    void TearDown() override { ImagePicker::install(nullptr); }

    ProjectActionsPage* openRecords() {
        ProjectActionsPage* page = open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
        EXPECT_TRUE(corvane::testing::waitFor([&] { return loaded(); }));
        return page;
    }
    // Opens every day group of the register, as a user clicks their headers.
    void expandAllDays() const {
        for (RecordDateHeader* header : m_page->findChildren<RecordDateHeader*>()) {
            if (!header->isExpanded()) {
                QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(12, header->height() / 2));
            }
        }
    }
    QuickCaptureForm* form() const { return m_page->findChild<QuickCaptureForm*>(); }
    void chooseQuickType(const QString& type) const {
        QComboBox* choice = form()->typeChoice();
        const int index = choice->findText(type);
        ASSERT_GE(index, 0) << type.toStdString();
        choice->setCurrentIndex(index);
        emit choice->activated(index);
    }
    // Chooses the diary type in the quick-add bar, types `quickTitle` and presses its add button.
    DailyDiaryDialog* startNewEntry(const QString& quickTitle = {}) {
        chooseQuickType(QStringLiteral("Daily site diary"));
        if (!quickTitle.isEmpty()) {
            form()->titleField()->setFocus();
            QTest::keyClicks(form()->titleField(), quickTitle);
        }
        QTest::mouseClick(form()->addButton(), Qt::LeftButton);
        return shownDiaryDialog();
    }
    DailyDiaryDialog* shownDiaryDialog() {
        return qobject_cast<DailyDiaryDialog*>(corvane::testing::waitForDialog(&m_host, "dailyDiaryDialog"));
    }
    static void type(DailyDiaryDialog* dialog, const QString& key, const QString& text) {
        LinesTextEdit* field = dialog->promptField(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    static QString shown(DailyDiaryDialog* dialog, const QString& key) { return dialog->promptField(key)->toPlainText(); }
    static void press(QDialog* dialog, const char* name) {
        QPushButton* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Opens the diary date row's chooser and confirms `day` in it.
    void chooseDiaryDay(DailyDiaryDialog* dialog, const QDate& day) {
        QTest::mouseClick(dialog->dateButton(), Qt::LeftButton);
        QDialog* picker = corvane::testing::waitForDialog(dialog, "corvaneDatePicker");
        ASSERT_TRUE(picker);
        picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(day);
        press(picker, "datePickerConfirm");
        ASSERT_TRUE(corvane::testing::waitFor([&] { return !picker || !picker->isVisible(); }));
    }

    QList<Json> rows(const QString& where = QStringLiteral("TRUE")) const {
        const Json found = m_company.fixture.sql(
            QStringLiteral("SELECT to_jsonb(p) AS row FROM project_action_items p WHERE project_id = $1::uuid AND (%1) "
                           "ORDER BY created_at, reference")
                .arg(where),
            {m_projectId});
        QList<Json> out;
        for (const Json& row : found) {
            out << row["row"];
        }
        return out;
    }
    std::optional<Json> diaryRow() const {
        const QList<Json> found = rows(QStringLiteral("category = 'Daily site diary'"));
        return found.size() == 1 ? std::optional<Json>(found.front()) : std::nullopt;
    }
    // The project's records as the page's source holds them (empty while it loads).
    QList<ProjectActionItem> shownRecords() {
        const AsyncValue<QList<ProjectActionItem>> value = m_container.read(projectActionItemsProvider(m_projectId));
        return value.hasData() ? value.value() : QList<ProjectActionItem>();
    }
    // Until the page's list is exactly these records (a list fetched before they were made is gone).
    bool waitUntilShown(const QStringList& ids) {
        return corvane::testing::waitFor([&] {
            QStringList shown;
            for (const ProjectActionItem& item : shownRecords()) {
                shown << item.id;
            }
            shown.sort();
            QStringList wanted = ids;
            wanted.sort();
            return shown == wanted;
        });
    }
    // Until the rows hold `count` diaries and the page's list shows those very rows, so the save
    // has ended.
    bool waitForDiaryRows(int count) {
        return corvane::testing::waitFor([&] {
            const QList<Json> found = rows(QStringLiteral("category = 'Daily site diary'"));
            if (found.size() != count) {
                return false;
            }
            QStringList ids;
            for (const Json& row : found) {
                ids << QString::fromStdString(text(row, "id"));
            }
            QStringList shown;
            for (const ProjectActionItem& item : shownRecords()) {
                if (item.category == u"Daily site diary") {
                    shown << item.id;
                }
            }
            ids.sort();
            shown.sort();
            return shown == ids;
        });
    }
    static std::string text(const Json& row, const char* key) {
        const Json& value = row[key];
        return value.is_string() ? value.get<std::string>() : std::string();
    }
    // Key order aside, as the backend's JSON columns keep no order.
    static nlohmann::json unordered(const Json& value) { return nlohmann::json::parse(value.dump()); }
    static const Json& diaryMeta(const Json& row) {
        static const Json none = Json::object();
        const Json& journal = row["client_journal"];
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            if ((*it)["type"] == "daily-site-diary-meta") {
                return *it;
            }
        }
        return none;
    }

    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-02T14:37:00")).value()};
    std::shared_ptr<corvane::testing::ScriptedPhotoPicker> m_picker = std::make_shared<corvane::testing::ScriptedPhotoPicker>();
};

} // namespace corvane::actions
