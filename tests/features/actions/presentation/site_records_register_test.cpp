/*
 * Drives the site records page end to end as a user would: the quick-add form that makes records
 * and the register that lists them by day. Each test puts rows in through the fixture where it
 * needs them, opens a project address with or without a `section`, and waits for `loaded()` before
 * touching a widget. It then checks widget texts and, for saves, the database row itself. Widgets
 * are looked up again through the helpers, because opening a page or refreshing its list can
 * replace them. A clock that stands still unless a test moves it makes due dates, overdue counts
 * and day headings exact.
 */
#include "project_actions_page_fixture.h"

#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/action_status_select_field.h"
#include "features/actions/presentation/daily_diary_desktop_card.h"
#include "features/actions/presentation/quick_capture_form.h"
#include "support/layout_fit.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// Gives a photo that lives wholly inside the record: a 40 by 30 single-colour PNG in base64,
// behind a `data:` prefix. A test can put it straight into `photo_urls` without uploading a file
// first.
QString siteRecordsInlinePhoto(const QColor& colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The page with a fixed "now" (Monday 2 March 2026, 10:00 in London).
class SiteRecordsRegisterTest : public ProjectActionsPageTest {
protected:
    // Looks the form up on each call and gives null when the page has none at that moment.
    // Conditions that run while the page may be rebuilding therefore test `form()` before using
    // it.
    QuickCaptureForm* form() const { return m_page->findChild<QuickCaptureForm*>(); }
    ActionRegister* shownRegister() const { return m_page->findChild<ActionRegister*>(); }
    // Picks a type as a user would. The ASSERT leaves only this helper, so after an unknown type
    // the calling test still runs on with its old choice, though it is marked as failed.
    void chooseType(const QString& type) const {
        QComboBox* choice = form()->typeChoice();
        const int index = choice->findText(type);
        ASSERT_GE(index, 0) << type.toStdString();
        choice->setCurrentIndex(index);
        // `setCurrentIndex` alone does not raise `activated`, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand. Without it, code listening for that signal
        // would not hear of the new type.
        emit choice->activated(index);
    }
    QDialog* openDuePicker() const {
        QTest::mouseClick(form()->dueButton(), Qt::LeftButton);
        return shownPicker(true);
    }
    // The date picker on show (waiting for it when `wait`), or null.
    QDialog* shownPicker(bool wait) const {
        // `find` captures this by reference, so the last run inside `waitFor` leaves the dialog
        // here. If the wait runs out it is still null, which is why callers assert the result
        // before using it.
        QDialog* shown = nullptr;
        const auto find = [&] {
            for (QDialog* dialog : m_page->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                // Hidden dialogs are passed over, so a picker that was closed but is still a child
                // of the page does not count as shown. If several are visible, the last one found
                // is returned.
                shown = dialog->isVisible() ? dialog : shown;
            }
            return shown != nullptr;
        };
        if (wait) {
            waitFor(find);
        } else {
            // A single look without waiting. Tests use this form inside their own `waitFor` to see
            // a picker disappear, where waiting for one to appear would hold up every check.
            find();
        }
        return shown;
    }

    // Declared before the clock on purpose: members are built in this order, so London is already
    // the zone when the clock's start time, which names no offset, is parsed.
    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-02T10:00:00")).value()};
};

// Each case opens the page afresh, optionally picks a type, and compares three texts that must
// agree: the type shown, the title's label and the add button. An unknown section such as
// "Nonsense" opens with "Action".
TEST_F(SiteRecordsRegisterTest, theCaptureFormIsWordedForTheSectionAndTheChosenType) {
    const struct Case {
        const char* section;
        const char* chosenType; // nullptr: the type the section opens with
        const char* shownType;
        const char* fieldLabel;
        const char* button;
    } cases[] = {
        {"RFIs", nullptr, "RFI", "RFI / query", "Add RFI"},
        // A type listed before the section's row wins.
        {"RFIs", "Site note", "Site note", "Meeting note", "Add note"},
        {"Nonsense", nullptr, "Action", "Action", "Add action"},
        {"Daily Site Diary", nullptr, "Daily site diary", "Work carried out today", "Add diary entry"},
        {"All", "H&S", "H&S", "H&S / incident", "Add H&S"},
        // The type chosen is what will be made, whatever the tab: the RFIs tab once kept saying
        // "RFI / query" and "Add RFI" over an H&S record or an Action.
        {"RFIs", "H&S", "H&S", "H&S / incident", "Add H&S"},
        {"RFIs", "Action", "Action", "Action", "Add action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        open(QStringLiteral("/projects/%1/actions?section=%2").arg(m_projectId, QString::fromUtf8(c.section)));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
        if (c.chosenType) {
            chooseType(QString::fromUtf8(c.chosenType));
        }
        EXPECT_EQ(form()->typeChoice()->currentText(), QString::fromUtf8(c.shownType));
        EXPECT_EQ(form()->titleLabel()->text(), QString::fromUtf8(c.fieldLabel));
        EXPECT_EQ(form()->addButton()->text(), QString::fromUtf8(c.button));
    }
    // The whole list is compared in order, so adding, removing or moving a type fails here until
    // the expected list is changed too. It reads the form left by the last case, as the types
    // offered are not expected to depend on the section.
    QStringList types;
    for (int index = 0; index < form()->typeChoice()->count(); ++index) {
        types << form()->typeChoice()->itemText(index);
    }
    EXPECT_EQ(types, (QStringList{"Site note", "Daily site diary", "RFI", "Action", "Early warning", "Variation", "Weather",
                                  "Photo evidence", "Site survey", "H&S"}));

    // The register tab keeps the type a one-category section set.
    open(QStringLiteral("/projects/%1/actions?section=RFIs").arg(m_projectId));
    // The tab is clicked rather than opened by address, so the same page stays and the type set by
    // the RFIs section must survive the change of tab.
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    QTest::mouseClick(tab(QStringLiteral("All")), Qt::LeftButton);
    EXPECT_EQ(form()->typeChoice()->currentText(), QStringLiteral("RFI"));
}

// Two adds in the RFIs tab make two RFIs: after the first the type fell back to "Action" while the
// label and button still said "Add RFI", so the second was an Action.
TEST_F(SiteRecordsRegisterTest, eachAddInTheRfisTabMakesAnRfi) {
    open(QStringLiteral("/projects/%1/actions?section=RFIs").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // The second pass is the one that matters: its first check sees the type left behind by the
    // first add, before anything new is typed.
    for (const char* title : {"Confirm ceiling detail", "Confirm riser size"}) {
        SCOPED_TRACE(title);
        ASSERT_EQ(form()->typeChoice()->currentText(), QStringLiteral("RFI"));
        EXPECT_EQ(form()->addButton()->text(), QStringLiteral("Add RFI"));
        QTest::keyClicks(form()->titleField(), QString::fromUtf8(title));
        QTest::mouseClick(form()->addButton(), Qt::LeftButton);
        // This project's row: other tests make records of the same title.
        ASSERT_TRUE(waitFor([&] {
            return m_company.fixture.sqlValue(
                       QStringLiteral("SELECT category FROM project_action_items WHERE project_id = $1::uuid AND title = $2"),
                       {m_projectId, QString::fromUtf8(title)}) == QStringLiteral("RFI");
        }, 15000));
        // The row can be in the database before the page has finished its save. Typing must wait
        // until the flag is down and the title is empty, or the second title would be added to the
        // end of the first.
        ASSERT_TRUE(waitFor([&] { return !m_page->quickSaving() && form() && form()->titleField()->text().isEmpty(); }));
    }
    // Both made at the same moment (the clock stands still here), each its own record.
    EXPECT_EQ(m_company.fixture.sqlValue(QStringLiteral("SELECT count(DISTINCT id) FROM project_action_items "
                                                        "WHERE project_id = $1::uuid AND category = 'RFI'"),
                                         {m_projectId}),
              QStringLiteral("2"));
    EXPECT_EQ(form()->typeChoice()->currentText(), QStringLiteral("RFI"));
    EXPECT_EQ(form()->titleLabel()->text(), QStringLiteral("RFI / query"));
}

TEST_F(SiteRecordsRegisterTest, theDueDateFollowsTheTypeAndThePickerAndTypingSurvivesARebuild) {
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // An action falls due seven days after now: 2 March gives 09/03/26. Further down, with the
    // clock at 4 March, it gives 11/03/26.
    EXPECT_EQ(form()->dueButton()->text(), QStringLiteral("Due 09/03/26"));

    // What was typed stays through a rebuild, spaces and length included.
    const QString title = QStringLiteral("  ") + QString(1500, QLatin1Char('x'));
    QTest::keyClicks(form()->titleField(), title);
    QTest::keyClicks(form()->ownerField(), QStringLiteral("Sam"));
    // The clock moves before the type changes, so the next texts show that the date is worked out
    // again from the present moment. Weather takes the day itself, 04/03/26, with a label of its
    // own and no week added.
    m_clock.setNow(DateTime::parse(QStringLiteral("2026-03-04T18:00:00")).value());
    chooseType(QStringLiteral("Weather"));
    EXPECT_EQ(form()->dueButton()->text(), QStringLiteral("Weather date 04/03/26"));
    EXPECT_EQ(form()->titleField()->text(), title);
    EXPECT_EQ(form()->ownerField()->text(), QStringLiteral("Sam"));
    chooseType(QStringLiteral("Action"));
    EXPECT_EQ(form()->dueButton()->text(), QStringLiteral("Due 11/03/26"));

    QDialog* picker = openDuePicker();
    ASSERT_TRUE(picker);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    // The picker opens on the date the button shows, not on today, which is 4 March by now. The
    // two checks after this fix the range a user can reach, from the start of 2020 to the start of
    // 2045.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 11));
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2045, 1, 1));
    // Cancelling must leave the date alone, so the button is read again only once the picker has
    // gone.
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !shownPicker(false); }));
    EXPECT_EQ(form()->dueButton()->text(), QStringLiteral("Due 11/03/26"));

    picker = openDuePicker();
    ASSERT_TRUE(picker);
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 4, 20));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    // Confirming may rebuild the form, so both the form and its button are fetched anew on each
    // try. The picked 20/04/26 replaces the date worked out from the type.
    ASSERT_TRUE(waitFor([&] { return form() && form()->dueButton()->text() == u"Due 20/04/26"; }));

    chooseType(QStringLiteral("Weather"));
    // The rating is checked in two places: the page, which holds the value, and the box, which
    // must show the same one. As with the type, `activated` has to be sent by hand.
    const int ragIndex = form()->ragChoice()->findText(QStringLiteral("Red"));
    form()->ragChoice()->setCurrentIndex(ragIndex);
    emit form()->ragChoice()->activated(ragIndex);
    EXPECT_EQ(m_page->quickRag(), QStringLiteral("Red"));
    EXPECT_EQ(form()->ragChoice()->currentText(), QStringLiteral("Red"));
}

TEST_F(SiteRecordsRegisterTest, addIsDisabledWhileAQuickAddSaves) {
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_TRUE(form()->addButton()->isEnabled());
    // The page's flag is set directly, so the button's state is tested without a real save or any
    // timing. It is the same flag the RFI test waits on after an add.
    m_page->setQuickSaving(true);
    EXPECT_FALSE(form()->addButton()->isEnabled());
    m_page->setQuickSaving(false);
    // Without a title the add does nothing.
    QTest::mouseClick(form()->addButton(), Qt::LeftButton);
    // The click is delivered before `mouseClick` returns, so a flag still down here means that the
    // press did not start a save.
    EXPECT_FALSE(m_page->quickSaving());
}

// Two records feed all four cases: a note with no due date given and an action due on 20 February,
// ten days before the fixed now and so overdue. The "All" view counts both but shows no overdue
// pill, while "RFIs" has no records and still shows its zero counts and filter bar.
TEST_F(SiteRecordsRegisterTest, theRegisterHeadingAndCountsFollowTheSection) {
    insertRecord(QStringLiteral("Minutes"), QStringLiteral("Site note"));
    insertRecord(QStringLiteral("Issue drawing"), QStringLiteral("Action"), Json{{"due_at", "2026-02-20T09:00:00Z"}});
    const struct Case {
        const char* section;
        const char* heading;
        const char* pills;
        bool filterBar;
        const char* empty;
    } cases[] = {
        {"All", "Record register", "2 total", false, ""},
        {"RFIs", "RFIs", "0 total|0 overdue", true, "No RFIs captured yet"},
        {"Actions", "Actions", "1 total|1 overdue", true, ""},
        {"Meeting Notes", "Meeting Notes", "1 total", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        open(QStringLiteral("/projects/%1/actions?section=%2").arg(m_projectId, QString::fromUtf8(c.section)));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
        ActionRegister* shown = shownRegister();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->heading(), QString::fromUtf8(c.heading));
        QStringList pills;
        for (auto* pill : shown->findChildren<SmallPill*>()) {
            // Day headers count in words such as "2 records". Pills with that wording are left
            // out, so the joined text holds only the register's own totals.
            if (!pill->text().contains(QStringLiteral(" record"))) {
                pills << pill->text();
            }
        }
        EXPECT_EQ(pills.join(QLatin1Char('|')), QString::fromUtf8(c.pills));
        EXPECT_EQ(shown->findChild<RegisterFilterBar*>() != nullptr, c.filterBar);
        // No such label means the register has something to list. The missing label is turned into
        // an empty string so that it matches the "" in the table.
        auto* empty = shown->findChild<QLabel*>(QStringLiteral("emptyActionsHeading"));
        EXPECT_EQ(empty ? empty->text() : QString(), QString::fromUtf8(c.empty));
    }
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(shownRegister()->description(),
              QStringLiteral("Daily Site Diary entries, meeting notes, RFIs, actions and evidence in one searchable record set."));
}

TEST_F(SiteRecordsRegisterTest, daysAreNewestFirstCollapsedAndMakeTheirCardsWhenOpened) {
    // Inserted out of order so that the order on screen has to come from `raised_at`. London is on
    // UTC in February, so 23:30Z on the 28th stays on that Saturday, which then holds two records.
    insertRecord(QStringLiteral("Older"), QStringLiteral("Action"), Json{{"raised_at", "2026-02-26T09:00:00Z"}});
    insertRecord(QStringLiteral("Late note"), QStringLiteral("Site note"), Json{{"raised_at", "2026-02-28T23:30:00Z"}});
    insertRecord(QStringLiteral("Early RFI"), QStringLiteral("RFI"), Json{{"raised_at", "2026-02-28T08:00:00Z"}});
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    QList<RecordDateGroupSection*> days = shownRegister()->days();
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0]->header()->headingText(), QStringLiteral("Saturday 28.02.2026"));
    EXPECT_EQ(days[0]->header()->countText(), QStringLiteral("2 records"));
    EXPECT_EQ(days[1]->header()->headingText(), QStringLiteral("Thursday 26.02.2026"));
    EXPECT_EQ(days[1]->header()->countText(), QStringLiteral("1 record"));
    // Closed days have no cards at all, not hidden ones. Code that searches for a card must open
    // its day first.
    EXPECT_TRUE(m_page->findChildren<ActionRowCard*>().isEmpty());
    for (RecordDateGroupSection* day : days) {
        EXPECT_FALSE(day->isExpanded());
        ASSERT_TRUE(day->header()->pdfButton());
        EXPECT_EQ(day->header()->pdfButton()->toolTip(), QStringLiteral("Export this week only"));
    }

    // A press on the header, away from its button, opens that day only.
    QTest::mouseClick(days[0]->header(), Qt::LeftButton, {}, QPoint(20, days[0]->header()->height() / 2));
    EXPECT_TRUE(days[0]->isExpanded());
    EXPECT_FALSE(days[1]->isExpanded());
    QStringList titles;
    for (ActionRowCard* card : m_page->findChildren<ActionRowCard*>()) {
        titles << card->item().title;
    }
    // Days run newest first, but within this day the 08:00 record comes before the 23:30 one,
    // although it was inserted after it.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Early RFI"), QStringLiteral("Late note")}));

    // A status chosen on a card is saved; the refreshed list keeps the day open.
    ActionStatusSelectField* field = m_page->findChildren<ActionRowCard*>().front()->statusField();
    // The first card is "Early RFI", as the titles above show. Only the signal is sent, with the
    // index of "Closed", so the save has to work from the index it carries.
    const int closedIndex = field->findText(QStringLiteral("Closed"));
    emit field->activated(closedIndex);
    ASSERT_TRUE(waitFor([&] {
        // The register is fetched again on each try because the refresh may replace its widgets,
        // and the emptiness checks keep `[0]` and `back()` valid meanwhile. The closed record is
        // expected at the back of the day's cards. The cast is unchecked and relies on this day
        // holding no diary, whose card is of another type.
        auto* shown = shownRegister();
        return shown && !shown->days().isEmpty() && shown->days()[0]->isExpanded() && !shown->days()[0]->cards().isEmpty() &&
               static_cast<ActionRowCard*>(shown->days()[0]->cards().back())->item().status == u"Closed";
    }));
    EXPECT_EQ(m_company.fixture.sqlValue(QStringLiteral("SELECT status FROM project_action_items WHERE project_id = $1 AND title = 'Early RFI'"),
                                         {m_projectId}),
              QStringLiteral("Closed"));

    // A register without a day export (a survey report's) offers no day PDF.
    ActionRegister plain(m_page->findChild<ActionRegister*>()->days()[0]->group().items, recordSectionForLabel(QStringLiteral("All")), {});
    // The empty last argument is what leaves the button out. The items come from the day opened
    // above, so there is a day to check.
    for (RecordDateGroupSection* day : plain.days()) {
        EXPECT_FALSE(day->header()->pdfButton());
    }
}

// Three records on one day cover the sources of the first answer: saved answers in the journal,
// else the details, else the title. "Title only" is a site note by category, and its
// `daily-site-diary` tag is enough to give it a diary card.
TEST_F(SiteRecordsRegisterTest, aDiaryCardShowsItsAnswersOrFallsBackAndCountsEveryPhotoEntry) {
    const QString red = siteRecordsInlinePhoto(Qt::red);
    const QString blue = siteRecordsInlinePhoto(Qt::blue);
    insertRecord(QStringLiteral("Slab poured"), QStringLiteral("Daily site diary"),
                 Json{{"raised_at", "2026-03-01T09:00:00Z"}, {"details", "Poured level 1 slab"},
                      {"photo_urls", Json::array({red.toStdString(), "project-actions/p1/photo.jpg", blue.toStdString()})}});
    insertRecord(QStringLiteral("Title only"), QStringLiteral("Site note"),
                 Json{{"raised_at", "2026-03-01T10:00:00Z"}, {"tags", Json::array({"daily-site-diary"})}});
    insertRecord(QStringLiteral("Answered"), QStringLiteral("Daily site diary"),
                 Json{{"raised_at", "2026-03-01T11:00:00Z"},
                      {"client_journal", Json::array({Json{{"type", "daily-site-diary-meta"},
                                                           {"answers", Json{{"work_carried_out", "  Block work  "}, {"areas", "   "}}}}})}});
    open(QStringLiteral("/projects/%1/actions?section=Daily%20Site%20Diary").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    ASSERT_EQ(shownRegister()->days().size(), 1);
    EXPECT_TRUE(m_page->findChildren<DailyDiaryDesktopCard*>().isEmpty());
    shownRegister()->days()[0]->setExpanded(true);

    QMap<QString, DailyDiaryDesktopCard*> cards;
    for (DailyDiaryDesktopCard* card : m_page->findChildren<DailyDiaryDesktopCard*>()) {
        cards.insert(card->item().title, card);
    }
    // Cards are keyed by title, so titles must differ. The count is asserted first because
    // `QMap`'s `[]` would quietly add a null card for a missing title, and the lines below use the
    // result at once.
    ASSERT_EQ(cards.size(), 3);
    const auto answers = [](DailyDiaryDesktopCard* card) {
        QStringList shown;
        for (DailyDiaryAnswerRow* row : card->answerRows()) {
            shown << row->answer();
        }
        return shown;
    };
    const QString none = QStringLiteral("Nothing recorded");
    EXPECT_EQ(cards["Slab poured"]->answerRows().front()->label(), QStringLiteral("Work carried out today"));
    // A card has nine answer rows whether or not they were filled in. A fallback text goes only
    // into the first, and the other eight read "Nothing recorded".
    EXPECT_EQ(answers(cards["Slab poured"]), (QStringList{QStringLiteral("Poured level 1 slab"), none, none, none, none, none, none, none, none}));
    EXPECT_EQ(answers(cards["Title only"]), (QStringList{QStringLiteral("Title only"), none, none, none, none, none, none, none, none}));
    // Answers are trimmed for display: "  Block work  " loses its outer spaces, and the areas
    // answer, three spaces, counts as not answered.
    EXPECT_EQ(answers(cards["Answered"]).mid(0, 2), (QStringList{QStringLiteral("Block work"), none}));
    EXPECT_FALSE(cards["Answered"]->answerRows()[1]->isAnswered());

    ASSERT_TRUE(cards["Slab poured"]->photoHeading());
    EXPECT_EQ(cards["Slab poured"]->photoHeading()->text(), QStringLiteral("Photo evidence \u00B7 3"));
    // The heading counts all three entries of `photo_urls`, but only the two inline images become
    // thumbnails. The stored path adds to the count and not to the strip.
    EXPECT_EQ(cards["Slab poured"]->photoStrip()->thumbs().size(), 2);
    EXPECT_FALSE(cards["Title only"]->photoHeading());

    // A diary record is edited in the diary's own dialog.
    QTest::mouseClick(cards["Answered"]->editButton(), Qt::LeftButton);
    QDialog* diary = corvane::testing::waitForDialog(&m_host, "dailyDiaryDialog");
    ASSERT_TRUE(diary);
    // The dialog shows the answer as it was saved, outer spaces included, unlike the trimmed text
    // on the card.
    EXPECT_EQ(diary->findChild<QPlainTextEdit*>(QStringLiteral("dailyDiaryPrompt_work_carried_out"))->toPlainText(),
              QStringLiteral("  Block work  "));
    QTest::mouseClick(diary->findChild<QPushButton*>(QStringLiteral("dailyDiaryCancel")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !diary || !diary->isVisible(); }));
    EXPECT_EQ(cards["Answered"]->deleteButton()->toolTip(), QStringLiteral("Delete diary"));
}

// The capture row keeps every field and its add button whole on the smallest window the portal
// serves as on a wide one.
TEST_F(SiteRecordsRegisterTest, theCaptureRowFitsFrom960x640) {
    for (const QSize size : {QSize(960, 640), QSize(1280, 720)}) {
        // The window is resized before the page opens, so the page is laid out for that size from
        // the start.
        m_host.resize(size);
        for (const char* section : {"All", "RFIs"}) {
            open(QStringLiteral("/projects/%1/actions?section=%2").arg(m_projectId, QString::fromLatin1(section)));
            ASSERT_TRUE(waitFor([&] { return loaded(); }));
            // Gives pending layout and paint events time to run. Measuring earlier could report
            // faults from sizes that are not final.
            QTest::qWait(50);
            // Size and section are both part of the name, as in
            // `site-records-capture-row-960x640-All`, so the four pictures do not overwrite each
            // other.
            const QString name = QStringLiteral("site-records-capture-row-%1x%2-%3").arg(size.width()).arg(size.height()).arg(QString::fromLatin1(section));
            corvane::testing::saveScreenshot(&m_host, name);
            // Nothing of the page is pushed past the window's edge, and the row's texts read whole.
            QStringList faults = corvane::testing::clippedOnTheRight(m_page);
            faults << corvane::testing::cutOrElidedText(form());
            EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << "\n" << faults.join(u'\n').toStdString();
        }
    }
}

// Checks only that each picture was saved, not what it shows. The themes share the same two rows,
// both raised on 1 March, so the register has a single day.
TEST_F(SiteRecordsRegisterTest, screenshotsOfTheCaptureFormAndAnOpenDiaryDay) {
    insertRecord(QStringLiteral("Slab poured"), QStringLiteral("Daily site diary"),
                 Json{{"raised_at", "2026-03-01T09:00:00Z"}, {"details", "Poured level 1 slab"},
                      {"photo_urls", Json::array({siteRecordsInlinePhoto(QColor(0x38, 0xBD, 0xF8)).toStdString(),
                                                  siteRecordsInlinePhoto(QColor(0xF5, 0x9E, 0x0B)).toStdString()})}});
    insertRecord(QStringLiteral("Confirm ceiling detail"), QStringLiteral("RFI"), Json{{"raised_at", "2026-03-01T08:00:00Z"}});
    m_host.resize(1280, 720);
    for (const auto& [theme, themeName] : {std::pair{CorvaneTheme::light(), "light"}, {CorvaneTheme::dark(), "dark"}}) {
        // The theme goes on the host before the page is opened, so the page is built under it.
        CorvaneTheme::apply(&m_host, theme);
        open(QStringLiteral("/projects/%1/actions?section=RFIs").arg(m_projectId));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
        // The title is typed but not added, so the dark round starts from the same records as the
        // light one.
        QTest::keyClicks(form()->titleField(), QStringLiteral("Confirm bulkhead setting-out"));
        QTest::qWait(50);
        EXPECT_FALSE(corvane::testing::saveScreenshot(&m_host, QStringLiteral("site-records-capture-form-1280x720-%1-portal")
                                                                    .arg(QString::fromLatin1(themeName)))
                         .isEmpty());

        open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
        shownRegister()->days()[0]->setExpanded(true);
        auto* scroll = m_page->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        // Opening the day has just made its cards. They need a moment to be laid out, or the
        // scroll below would aim at a position that is not final; the second wait lets the
        // scrolled view be drawn.
        QTest::qWait(50);
        scroll->ensureWidgetVisible(m_page->findChild<DailyDiaryDesktopCard*>(), 0, 0);
        QTest::qWait(50);
        EXPECT_FALSE(corvane::testing::saveScreenshot(&m_host, QStringLiteral("site-records-diary-day-1280x720-%1-portal")
                                                                    .arg(QString::fromLatin1(themeName)))
                         .isEmpty());
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
