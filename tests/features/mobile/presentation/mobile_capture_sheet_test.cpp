// The site visit capture sheet on the local backend, used as a user at phone and desktop sizes:
// its fields by category, the optional section, its checks and its saves online and offline, with
// a stand-in for the change-control pieces a variation needs.
#include "features/mobile/presentation/mobile_capture_sheet.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/speech/speech_recogniser.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_photo_picker.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshotOver;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// The change-control pieces as a test scripts them.
struct FakeVariationCapture {
    // The list is read when the sheet asks for it, so a test can change it between two openings
    // without registering the hooks again.
    std::vector<commercial::ProjectFinancialStatement> statements;
    // What the chooser answers; none = cancelled.
    std::optional<QString> choice;
    bool appendFails = false;
    // Counts how often the chooser opened. It goes up before any waiting, so a test can tell that
    // the chooser is up while its answer is still held back.
    int choices = 0;
    int appends = 0;
    // None means either that no line was appended or that one was appended without a statement;
    // appends tells the two apart.
    std::optional<QString> appendedStatement;
    // While set, the chooser waits for it.
    std::shared_ptr<bool> holdChooser;

    // The hooks keep a pointer to this object and read its fields when called. A test may
    // therefore change choice or appendFails after registering, but the object has to live as long
    // as a sheet can still call them.
    MobileVariationCapture hook() {
        MobileVariationCapture capture;
        capture.financialStatements = [this](ProviderContainer&, projects::Project) -> QCoro::Task<std::vector<commercial::ProjectFinancialStatement>> {
            const std::vector<commercial::ProjectFinancialStatement> copy = statements;
            co_return copy;
        };
        capture.chooseFinancialStatement = [this](QWidget*, std::vector<commercial::ProjectFinancialStatement>)
            -> QCoro::Task<std::optional<QString>> {
            ++choices;
            // The local copy keeps the flag alive for this call even if the test puts another flag
            // in the field while the chooser is waiting.
            std::shared_ptr<bool> hold = holdChooser;
            while (hold && *hold) {
                // Sleeping hands control back to the event loop, so the test's own waits and
                // clicks run while the chooser is held.
                co_await QCoro::sleepFor(10ms);
            }
            // The answer is read after the wait, so the value that counts is the one set when the
            // chooser is let go.
            const std::optional<QString> answer = choice;
            co_return answer;
        };
        capture.appendPendingVariation = [this](ProviderContainer&, projects::Project, actions::ProjectActionItem,
                                                std::optional<QString> statementId) -> QCoro::Task<QString> {
            // The call is counted and its statement noted before the possible throw, so a test of
            // the failure can still show that the append was reached exactly once.
            ++appends;
            appendedStatement = statementId;
            if (appendFails) {
                throw std::runtime_error("statement save refused");
            }
            co_return QStringLiteral("Variation item 3");
        };
        // The whole editor is one button. The sheet shows it under the name
        // mobileCaptureResources, so pressing that name adds an empty labour line and reports the
        // change.
        capture.resourcesEditor = [](MobileVariationResourceLines* lines, std::function<void()> changed, QWidget* parent) {
            auto* add = new QPushButton(QStringLiteral("Add labour"), parent);
            QObject::connect(add, &QPushButton::clicked, add, [lines, changed] {
                lines->labour << MobileVariationResourceDraft{};
                changed();
            });
            return add;
        };
        return capture;
    }
};

// The row's tags without the replay mark the record store adds to every insert.
std::string captureTags(const Json& row) {
    Json tags = Json::array();
    for (const Json& tag : row["tags"]) {
        if (tag.get<std::string>().rfind("offline-write:", 0) != 0) {
            tags.push_back(tag);
        }
    }
    return tags.dump();
}

commercial::ProjectFinancialStatement statement(const char* id, const char* name) {
    commercial::ProjectFinancialStatement s;
    s.id = QString::fromLatin1(id);
    s.name = QString::fromLatin1(name);
    return s;
}

class MobileCaptureSheetTest : public ::testing::Test {
protected:
    // Every test starts with closed and freshly initialised preferences, no variation hooks, and
    // its own owner, workspace and project. The site manager's name set here is what later appears
    // as raised_by on records and created_by_name on estimates. The connectivity override is made
    // before the queue is read from the container and initialised.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        clearMobileVariationCapture();
        m_owner = m_fixture.createUser(QStringLiteral("capture"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_projectId = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                              Json{{"status", "Active"}, {"site_manager_name", "Sam Site"}});
        m_client = client(BackendEnvironment::get().url);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    // The window goes first, while the container, the client and the backend project its sheet
    // works with still exist. Deleting a null m_host does nothing, which a test relies on when it
    // has already deleted the window itself.
    void TearDown() override {
        delete m_host;
        // Objects waiting on deleteLater are destroyed here and now, not at some later turn of the
        // event loop when the fixture is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearMobileVariationCapture();
        ImagePicker::install(nullptr);
        closeAppPreferencesForTesting();
    }

    // The address is a parameter so that a test can build a client whose service does not answer
    // while the key stays the same.
    static std::unique_ptr<backend::SupabaseClient> client(const QString& url) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        return std::make_unique<backend::SupabaseClient>(options);
    }

    // The row is read again for each opening, so the sheet gets the project as the database holds
    // it at that moment.
    projects::Project project() const {
        const Json rows = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_projectId});
        return projects::Project::fromJson(rows.at(0));
    }

    // Opens the sheet over a window of `size` as the visit report does.
    void open(QSize size, ProviderContainer* container = nullptr, QList<actions::ProjectActionItem> records = {}) {
        // A test may open several sheets in turn. The previous window goes first and the closed
        // flag is reset before the new task starts, or closed() would report the sheet before.
        delete m_host;
        m_closed = false;
        m_host = new QWidget();
        m_host->setObjectName(QStringLiteral("host"));
        m_host->setStyleSheet(QStringLiteral("QWidget#host { background: #0B1228; }"));
        m_host->resize(size);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // The lambda captures nothing and takes all it needs as parameters. Parameters are copied
        // into the coroutine's frame, whereas captures would live in the temporary closure, which
        // is gone once the sheet first suspends. The flag is set only after the awaited sheet has
        // ended.
        m_task = [](QWidget* context, ProviderContainer* on, projects::Project shown, QList<actions::ProjectActionItem> given,
                    bool* closed) -> QCoro::Task<void> {
            co_await showMobileCaptureSheet(context, *on, shown, given, QStringLiteral("report-1"));
            *closed = true;
        }(m_host, container ? container : &m_container, project(), records, &m_closed);
        m_dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
        ASSERT_NE(m_dialog, nullptr);
        m_sheet = m_dialog->findChild<MobileCaptureSheet*>();
        ASSERT_NE(m_sheet, nullptr);
        // Clicks are sent to widget positions, so the sheet must be visible and laid out before a
        // test goes on.
        ASSERT_TRUE(waitFor([&] { return m_sheet->isVisible() && m_sheet->width() > 100; }));
    }

    // Hidden widgets are passed over, so a null result means that nothing of this name can be
    // seen, even if a hidden field of that name exists. The checks for fields shown by category
    // rest on this.
    template<typename T = QWidget> T* find(const QString& name) const {
        for (T* found : m_dialog->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    bool shown(const QString& name) const { return find(name) != nullptr; }

    // Text arrives as key presses, so the sheet reacts as it does to a user. The keys go in at the
    // cursor and replace nothing; a test that wants a fresh value empties the field with setText
    // first.
    void type(const QString& field, const QString& text) {
        auto* box = find<MobileTextField>(field);
        ASSERT_NE(box, nullptr) << field.toStdString();
        if (box->lineEdit()) {
            box->lineEdit()->setFocus();
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            box->textEdit()->setFocus();
            QTest::keyClicks(box->textEdit(), text);
        }
        QApplication::processEvents();
    }
    QString hint(const QString& field) const {
        auto* box = find<MobileTextField>(field);
        if (!box) {
            // A marker that is no real hint keeps a hidden field apart from a visible field with
            // an empty hint.
            return QStringLiteral("<hidden>");
        }
        return box->lineEdit() ? box->lineEdit()->placeholderText() : box->textEdit()->placeholderText();
    }
    QString textOf(const QString& field) const {
        // Hidden fields are searched too, unlike in find, so a test can check that a value
        // outlives a switch to a category that does not show its field.
        auto* box = m_dialog->findChild<MobileTextField*>(field);
        return box ? box->text() : QString();
    }
    // Steps through the drop-down with the keyboard from where it stands, as a user would, until it
    // shows `text`; the entry already shown is chosen again from the list.
    void choose(const QString& name, const QString& text) {
        auto* box = find<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        box->setFocus();
        // Arrow keys cannot choose the entry that is already current, so the signal for picking it
        // again from the list is emitted directly.
        if (box->currentIndex() == target) {
            emit box->activated(target);
        }
        // Each key press moves one entry, so the sheet passes through the categories in between.
        // Going from the first entry to the fourth, for example, also selects the second and third
        // on the way.
        while (box->currentIndex() != target) {
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(box->currentText(), text);
        QApplication::processEvents();
    }
    void click(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // The click goes to a visible button as a real mouse event, so a disabled button ignores
        // it just as it would for a user.
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void save() { click(QStringLiteral("mobileCaptureSave")); }
    QString saveLabel() const { return find<QAbstractButton>(QStringLiteral("mobileCaptureSave"))->text(); }
    QString inlineMessage() const {
        auto* message = find<MobileInlineSaveMessage>(QStringLiteral("mobileInlineSaveMessage"));
        // An empty string means that no message is showing, which is what tests waiting for a
        // failure poll for.
        return message ? message->messageLabel()->text() : QString();
    }
    // Whether a snack bar showing `text` is up (a bar replacing another may come a moment later).
    bool snackBarShows(const QString& text) const {
        // Snack bars are looked for in all top-level windows, since a bar need not be a child of
        // the sheet. The wait ends after three seconds, so a bar that never comes gives false.
        return waitFor([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                for (QLabel* bar : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
                    if (bar->isVisible() && bar->text() == text) {
                        return true;
                    }
                }
            }
            return false;
        }, 3000);
    }
    QString dueDateText() const {
        auto* date = find<MobileDateSelect>(QStringLiteral("mobileCaptureDueDate"));
        // A hidden date field gives an empty text, the same value the category table expects for a
        // site note.
        return date ? date->valueText() : QString();
    }
    // The colour of the badge the sheet's header shows.
    QString badgeColour() const {
        auto* header = m_dialog->findChild<QWidget*>(QStringLiteral("mobileSheetHeader"));
        for (MobileIconBadge* badge : header->findChildren<MobileIconBadge*>()) {
            if (badge->isVisible()) {
                return badge->colour().name(QColor::HexRgb).toUpper();
            }
        }
        return {};
    }
    QString toggleText() const {
        auto* toggle = find<QAbstractButton>(QStringLiteral("mobileOptionalDetailsToggle"));
        return toggle ? toggle->text() : QString();
    }
    // Scrolls the sheet to `name`, as a user does before looking at it.
    void reveal(const QString& name) {
        auto* scroll = m_dialog->findChild<QScrollArea*>(QStringLiteral("mobileSheetScroll"));
        QWidget* target = find(name);
        if (scroll && target) {
            scroll->ensureWidgetVisible(target, 0, 24);
        }
        QApplication::processEvents();
    }
    // The flag is set by the task that awaits the sheet, so true means the sheet has ended, not
    // merely that it was hidden. The long limit allows for the requests a save makes to the
    // backend.
    bool closed() { return waitFor([&] { return m_closed; }, 20000); }
    void shoot(const QString& name) {
        // Widgets the sheet has replaced are destroyed before the picture is taken, so they cannot
        // show up in it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        saveScreenshotOver(m_host, m_dialog, name);
    }

    Json rows() const {
        // The order by creation time makes index 0 the first record saved, which tests that save
        // twice depend on.
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid ORDER BY created_at"),
                             {m_projectId});
    }
    Json estimates() const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM variation_internal_resource_estimates WHERE project_id = $1::uuid"),
                             {m_projectId});
    }
    // A variation titled `title`, saved.
    void enterVariation(const QString& title) {
        // Only the category and the title are filled in here; the caller presses save when the
        // rest of its setup is done.
        choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Variation"));
        type(QStringLiteral("mobileCaptureTitle"), title);
    }

    // Members are destroyed in reverse order, so the folder for application data, declared first,
    // outlives everything that may still write to it.
    corvane::testing::TempAppData m_appData;
    // Time stands still unless a test advances it. The start on 1 May at 09:00 makes a due date
    // seven days ahead read 08 May 2026.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_projectId;
    std::unique_ptr<backend::SupabaseClient> m_client;
    // Declared after the client it was given by reference, so it is destroyed first and never
    // holds a client that is already gone.
    ProviderContainer m_container;
    // Shared with the container through the override, so changing the kinds here changes what the
    // queue and the sheet see of the network.
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    QWidget* m_host = nullptr;
    QDialog* m_dialog = nullptr;
    MobileCaptureSheet* m_sheet = nullptr;
    // Holds the coroutine that awaits the open sheet. It writes m_closed through a pointer into
    // this fixture.
    QCoro::Task<void> m_task;
    bool m_closed = false;
};

TEST_F(MobileCaptureSheetTest, newSheetIsASiteNoteWithoutDueDateAndEachCategoryShowsItsFields) {
    struct Case {
        QString category;
        QString title;
        QString details;
        // An empty routing text or due label means that the control must not be shown at all; the
        // lookups below give an empty string for a hidden control.
        QString routing;
        QString dueLabel;
        bool potentialEvent;
        bool score;
        bool owner;
    };
    const QString variationLine = QStringLiteral("This record will be saved to Variation Review, not duplicated in Site Notes.");
    const QString eventLine =
        QStringLiteral("This record will be saved to the shared Project Event Register, not duplicated in Site Notes.");
    const QList<Case> cases{
        {"Action", "Action required", "Say the action, location and what needs doing.", {}, "Action due by", false, false, true},
        {"RFI", "Information needed", "Say the question and who needs to answer.", {}, "Response required by", false, false, true},
        {"Variation", "Variation summary", "Say what changed, who requested it and the instruction.", variationLine,
         "Approval required by", false, false, true},
        {"H&S / incident", "H&S observation / incident / inspection",
         "Say if this is an observation, accident/injury or inspection score, plus action taken.", {}, "Close-out required by",
         false, true, true},
        {"Potential event", "Potential event summary", "Record the event or risk, potential impact and action taken.", eventLine,
         "Review / response due", true, false, true},
        {"Site note", "Short note title", "Say the site note in one sentence.", {}, {}, false, false, false},
    };
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        open(size);
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("mobileSheetTitle"))->text(), QStringLiteral("Site meeting notes"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("mobileCaptureCategory"))->currentText(), QStringLiteral("Site note"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("mobileCaptureRag"))->currentText(), QStringLiteral("Amber"));
        EXPECT_EQ(badgeColour(), QStringLiteral("#22C55E"));
        EXPECT_EQ(hint(QStringLiteral("mobileCaptureTitle")), QStringLiteral("Short note title"));
        EXPECT_EQ(hint(QStringLiteral("mobileCaptureDetails")), QStringLiteral("Say the site note in one sentence."));
        EXPECT_FALSE(shown(QStringLiteral("mobileCaptureDueDate"))) << "a site note needs no due date";
        EXPECT_FALSE(shown(QStringLiteral("mobileCaptureOwner")));
        EXPECT_FALSE(shown(QStringLiteral("mobileCaptureOptional")));
        EXPECT_EQ(toggleText(), QStringLiteral("Add evidence, impact or photos"));
        EXPECT_EQ(saveLabel(), QStringLiteral("Save site note"));
        shoot(QStringLiteral("mobile-capture-site-note") + suffix);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.category.toStdString());
            choose(QStringLiteral("mobileCaptureCategory"), c.category);
            EXPECT_EQ(hint(QStringLiteral("mobileCaptureTitle")), c.title);
            // The drop-down says "H&S / incident" but colours are looked up by the stored
            // category, which is "H&S". The other labels are the same as their stored values.
            const QString value = c.category == QStringLiteral("H&S / incident") ? QStringLiteral("H&S") : c.category;
            EXPECT_EQ(badgeColour(), colourForCategory(value).toUpper());
            EXPECT_EQ(hint(QStringLiteral("mobileCaptureDetails")), c.details);
            auto* routing = find<QLabel>(QStringLiteral("mobileCaptureRouting"));
            EXPECT_EQ(routing ? routing->text() : QString(), c.routing);
            auto* due = find<MobileDateSelect>(QStringLiteral("mobileCaptureDueDate"));
            EXPECT_EQ(due ? due->text() : QString(), c.dueLabel);
            EXPECT_EQ(dueDateText(), c.dueLabel.isEmpty() ? QString() : QStringLiteral("08 May 2026")) << "a week from now";
            EXPECT_EQ(shown(QStringLiteral("mobileCapturePotentialEvent")), c.potentialEvent);
            EXPECT_EQ(shown(QStringLiteral("mobileCaptureScore")), c.score);
            EXPECT_EQ(shown(QStringLiteral("mobileCaptureOwner")), c.owner);
            if (c.potentialEvent) {
                EXPECT_EQ(find<QComboBox>(QStringLiteral("mobileCaptureContractType"))->placeholderText(),
                          QStringLiteral("Choose contract type"));
                EXPECT_EQ(find<QComboBox>(QStringLiteral("mobileCaptureNotificationType"))->currentText(),
                          QStringLiteral("General client risk notification"));
                EXPECT_EQ(find<QComboBox>(QStringLiteral("mobileCaptureCommunicationStatus"))->currentText(),
                          QStringLiteral("Logged only"));
                EXPECT_EQ(find<QLabel>(QStringLiteral("mobileCaptureLoggedOnlyNote"))->text(),
                          QStringLiteral("\u201CLogged only\u201D means the event is recorded internally and the client has not "
                                         "yet been notified."));
            }
            // The health and safety category is left out because it stacks the two controls, which
            // the next block checks.
            if (c.owner && !c.score) {
                auto* rag = find<QWidget>(QStringLiteral("mobileCaptureRag"));
                auto* owner = find<QWidget>(QStringLiteral("mobileCaptureOwner"));
                // The row is laid out again by a posted layout request after the choice.
                waitFor([&] { return rag->y() == owner->y() && std::abs(rag->width() - owner->width()) <= 2; });
                EXPECT_EQ(rag->y(), owner->y()) << "side by side";
                EXPECT_LE(std::abs(rag->width() - owner->width()), 2) << "in equal widths";
            }
            if (c.score) {
                EXPECT_LT(find<QWidget>(QStringLiteral("mobileCaptureOwner"))->y(), find<QWidget>(QStringLiteral("mobileCaptureRag"))->y())
                    << "the assessor above the RAG";
                EXPECT_EQ(hint(QStringLiteral("mobileCaptureOwner")), QStringLiteral("Assessor / incident reporter"));
            }
            // The first word becomes the file name: "Potential event" gives "potential", and "H&S
            // / incident" gives "h&s" and then "hs", without the ampersand.
            QString name = c.category.section(QLatin1Char(' '), 0, 0).toLower().remove(QLatin1Char('&'));
            shoot(QStringLiteral("mobile-capture-%1%2").arg(name, suffix));
        }
    }
}

TEST_F(MobileCaptureSheetTest, categoryChangeResetsTheDueDateCollapsesAndKeepsWhatWasEntered) {
    open({390, 844});
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Action"));
    EXPECT_EQ(dueDateText(), QStringLiteral("08 May 2026")) << "seven days from the choice";
    // 604800 seconds are 7 x 86400, so the date keeps the time of day, 09:00, as well as the day.
    EXPECT_EQ(m_sheet->controller()->entry().dueDate, m_clock.now().addSeconds(604800));

    // Fifty hours later it is 3 May at 11:00. Choosing the current category again must not move
    // the date to 10 May; only a real change of category does.
    m_clock.advance(std::chrono::hours(50));
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Action"));
    EXPECT_EQ(dueDateText(), QStringLiteral("08 May 2026")) << "the same category keeps its date";
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Potential event"));
    type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("Crane stood down"));
    click(QStringLiteral("mobileOptionalDetailsToggle"));
    ASSERT_TRUE(shown(QStringLiteral("mobileCaptureDelayDays")));
    // The delay is entered while its field is on show. From here on it is content of the optional
    // section, so the section has to stay open even in categories that hide the field.
    type(QStringLiteral("mobileCaptureDelayDays"), QStringLiteral("3"));
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Action"));
    EXPECT_EQ(dueDateText(), QStringLiteral("10 May 2026")) << "reset from the later moment";
    EXPECT_EQ(textOf(QStringLiteral("mobileCaptureTitle")), QStringLiteral("Crane stood down"));
    EXPECT_TRUE(shown(QStringLiteral("mobileCaptureOptional"))) << "it holds delay days, so it stays";
    EXPECT_FALSE(shown(QStringLiteral("mobileCaptureDelayDays"))) << "delay days are a potential event's";
    EXPECT_EQ(toggleText(), QStringLiteral("Added impact"));

    // A site note has neither a due date nor a delay field. The save must drop the date that the
    // Action category had set, yet still write the three days typed earlier.
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Site note"));
    save();
    ASSERT_TRUE(closed());
    const Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["category"], "Site note");
    EXPECT_EQ(saved[0]["delay_days_claimed"], 3) << "a hidden value is saved";
    EXPECT_TRUE(saved[0]["due_at"].is_null());
    // The sheet was opened with no earlier records, so numbering starts at 001.
    EXPECT_EQ(saved[0]["reference"], "SN-001");
}

// A delay or cost that does not read is refused where it was typed and nothing is saved until it
// reads; "ten" days or "£1,250" were once saved as 0.
TEST_F(MobileCaptureSheetTest, unreadableDelayOrCostIsRefusedInPlaceAndNothingIsSavedUntilItReads) {
    open({390, 844});
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Potential event"));
    choose(QStringLiteral("mobileCaptureContractType"), QStringLiteral("NEC"));
    type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("Crane stood down"));
    click(QStringLiteral("mobileOptionalDetailsToggle"));
    const QString delayError = QStringLiteral("mobileCaptureDelayDaysError");
    const QString costError = QStringLiteral("mobileCaptureCostImpactError");
    EXPECT_FALSE(shown(delayError));
    EXPECT_FALSE(shown(costError));

    struct Case {
        const char* delay;
        const char* cost;
        bool delayRefused;
        bool costRefused;
    };
    // The three rows refuse the delay alone, both fields, and the cost alone. In the second row
    // the delay is the one reported, so it is checked before the cost.
    for (const Case& c : QList<Case>{{"ten", "", true, false}, {"3.5", "\u00a31,250x", true, true}, {"4", "ten", false, true}}) {
        // Typing adds to what is there, so both fields are emptied first. Without this the second
        // round would read "ten3.5".
        find<MobileTextField>(QStringLiteral("mobileCaptureDelayDays"))->setText({});
        find<MobileTextField>(QStringLiteral("mobileCaptureCostImpact"))->setText({});
        type(QStringLiteral("mobileCaptureDelayDays"), QString::fromUtf8(c.delay));
        type(QStringLiteral("mobileCaptureCostImpact"), QString::fromUtf8(c.cost));
        EXPECT_EQ(shown(delayError), c.delayRefused) << c.delay;
        EXPECT_EQ(shown(costError), c.costRefused) << c.cost;
        save();
        EXPECT_EQ(inlineMessage(), c.delayRefused ? QStringLiteral("Delay days: Enter a whole number of days, for example 5")
                                                  : QStringLiteral("Cost impact: Enter the cost in pounds, for example 1,250.50"));
        // Each refused save must leave the table empty; a row written with 0 in place of the
        // unreadable value would be caught here.
        EXPECT_EQ(rows().size(), 0u) << c.delay << " | " << c.cost;
        EXPECT_FALSE(m_closed);
    }
    ASSERT_NE(find<QLabel>(costError), nullptr);
    EXPECT_EQ(find<QLabel>(costError)->text(), QStringLiteral("Enter the cost in pounds, for example 1,250.50"));
    reveal(costError);
    shoot(QStringLiteral("mobile-capture-refused-cost-390x844"));

    // Switched to a category without the fields, the refused one stays in view to be mended.
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Action"));
    // The Action category has no cost field of its own. Hiding the field while it still blocks the
    // save would leave the user with an error they could not reach.
    EXPECT_TRUE(shown(costError));
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Potential event"));

    find<MobileTextField>(QStringLiteral("mobileCaptureCostImpact"))->setText({});
    // The pound sign and the thousands comma are accepted, so the text is read as 1250.5. The
    // delay of 4 comes from the last round above and is saved along with it.
    type(QStringLiteral("mobileCaptureCostImpact"), QString::fromUtf8("\u00a31,250.50"));
    EXPECT_FALSE(shown(costError));
    save();
    ASSERT_TRUE(closed());
    const Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["delay_days_claimed"], 4);
    EXPECT_EQ(saved[0]["cost_impact"].dump(), "1250.5");
}

TEST_F(MobileCaptureSheetTest, aCostWithThousandsCommasAndNoPenceIsSavedWhole) {
    open({390, 844});
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Potential event"));
    choose(QStringLiteral("mobileCaptureContractType"), QStringLiteral("JCT"));
    type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("Late drawings"));
    click(QStringLiteral("mobileOptionalDetailsToggle"));
    // The comma must be taken as a thousands separator. Taken as a decimal mark, it would save
    // 1.25 in place of 1250.
    type(QStringLiteral("mobileCaptureCostImpact"), QStringLiteral("1,250"));
    save();
    ASSERT_TRUE(closed());
    const Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["cost_impact"].dump(), "1250");
    EXPECT_EQ(saved[0]["delay_days_claimed"], 0) << "left blank";
}

TEST_F(MobileCaptureSheetTest, optionalSectionCannotCollapseWhileItHoldsAPhoto) {
    auto picker = std::make_shared<corvane::testing::ScriptedPhotoPicker>();
    // Each press on the add button uses up one entry: two pictures for the first press and none
    // for the second, like a library closed without a choice. The wide window gets its single
    // picture from the entry added inside the loop.
    picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkCyan, {1600, 1200}, QStringLiteral("/tmp/a.jpg")),
                             corvane::testing::plainJpeg(Qt::darkYellow, {800, 800}, QStringLiteral("/tmp/b.jpg"))});
    picker->picks.push_back({});
    ImagePicker::install(picker);
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        if (size.width() == 1280) {
            picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkCyan, {1600, 1200}, QStringLiteral("/tmp/a.jpg"))});
        }
        open(size);
        click(QStringLiteral("mobileOptionalDetailsToggle"));
        ASSERT_TRUE(shown(QStringLiteral("mobileCaptureOptional")));
        EXPECT_EQ(hint(QStringLiteral("mobileCaptureEvidence")), QStringLiteral("Evidence notes / email references"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("mobilePhotoPickerCount"))->text(), QStringLiteral("No photos attached"));
        click(QStringLiteral("mobilePhotoPickerAdd"));
        const int wanted = size.width() == 390 ? 2 : 1;
        // Picked photos are prepared before they join the entry, so the count is reached some time
        // after the click.
        ASSERT_TRUE(waitFor([&] { return m_sheet->controller()->entry().photos.size() == wanted; }));
        ASSERT_TRUE(waitFor([&] { return find<QLabel>(QStringLiteral("mobilePhotoPickerCount")) != nullptr; }));
        EXPECT_EQ(find<QLabel>(QStringLiteral("mobilePhotoPickerCount"))->text(),
                  wanted == 2 ? QStringLiteral("2 photos attached") : QStringLiteral("1 photo attached"));
        EXPECT_TRUE(m_sheet->controller()->entry().photos.first().startsWith(QStringLiteral("data:image/jpeg;base64,")));
        auto* thumbnail = find<QAbstractButton>(QStringLiteral("mobilePhotoPickerThumbnail-1"));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->height(), MobilePhotoPicker::kStripHeight);
        reveal(QStringLiteral("mobilePhotoPicker"));
        shoot(QStringLiteral("mobile-capture-expanded-%1x%2").arg(size.width()).arg(size.height()));

        // The click asks for the section to close while it still holds a photo. It stays open for
        // now, but the request is remembered: when the last photo goes, the section disappears
        // without another click.
        click(QStringLiteral("mobileOptionalDetailsToggle"));
        EXPECT_TRUE(shown(QStringLiteral("mobileCaptureOptional"))) << "a photo keeps it open";
        EXPECT_EQ(toggleText(), wanted == 2 ? QStringLiteral("Added 2 photos") : QStringLiteral("Added 1 photo"));
        if (wanted == 2) {
            click(QStringLiteral("mobilePhotoPickerAdd")); // the library gives nothing
            QTest::qWait(100);
            EXPECT_EQ(m_sheet->controller()->entry().photos.size(), 2);
            // Pressing a thumbnail removes its photo. The second goes before the first, so the
            // numbering of the one that remains does not shift.
            click(QStringLiteral("mobilePhotoPickerThumbnail-2"));
        }
        ASSERT_TRUE(waitFor([&] { return find<QAbstractButton>(QStringLiteral("mobilePhotoPickerThumbnail-1")) != nullptr; }));
        click(QStringLiteral("mobilePhotoPickerThumbnail-1"));
        EXPECT_TRUE(m_sheet->controller()->entry().photos.isEmpty());
        EXPECT_FALSE(shown(QStringLiteral("mobileCaptureOptional"))) << "collapsed and empty";
    }
}

TEST_F(MobileCaptureSheetTest, photosPickedAfterTheSheetClosedAreDropped) {
    open({390, 844});
    // Both flags are shared with the pick, which goes on running after the sheet is gone. One lets
    // it finish and the other tells the test that it has.
    auto release = std::make_shared<bool>(false);
    auto finished = std::make_shared<bool>(false);
    m_sheet->controller()->setPhotoPick([release, finished](QWidget*) -> QCoro::Task<QStringList> {
        while (!*release) {
            co_await QCoro::sleepFor(10ms);
        }
        *finished = true;
        const QStringList photos{QStringLiteral("data:image/jpeg;base64,AAAA")};
        co_return photos;
    });
    click(QStringLiteral("mobileOptionalDetailsToggle"));
    click(QStringLiteral("mobilePhotoPickerAdd"));
    click(QStringLiteral("mobileSheetClose"));
    ASSERT_TRUE(closed());
    // The closed sheet is really destroyed here, so the photos arrive when there is no sheet left
    // to take them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    *release = true;
    ASSERT_TRUE(waitFor([&] { return *finished; }));
    // The pick sets its flag before it returns its photos, so the code awaiting it needs a little
    // more time to run. Touching the destroyed sheet would then show up inside this test.
    QTest::qWait(50);
    EXPECT_EQ(rows().size(), 0u);
}

TEST_F(MobileCaptureSheetTest, checksStopTheSaveAndKeepEveryValue) {
    open({390, 844});
    type(QStringLiteral("mobileCaptureDetails"), QStringLiteral("Scaffold tie missing at grid C"));
    // Three spaces count as no title, so the save stops with the message and sends nothing.
    type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("   "));
    save();
    EXPECT_EQ(inlineMessage(), QStringLiteral("Enter a title before saving the site note."));
    reveal(QStringLiteral("mobileCaptureSave"));
    shoot(QStringLiteral("mobile-capture-inline-message-390x844"));

    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("H&S / incident"));
    // The field still holds the three spaces from before, and the new text follows them. The
    // record's title is "Toolbox talk", so the blanks are trimmed off on saving.
    type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("Toolbox talk"));
    // The two scores lie just outside either end of the range from 0 to 100.
    for (const char* score : {"101", "-1"}) {
        find<MobileTextField>(QStringLiteral("mobileCaptureScore"))->setText({});
        type(QStringLiteral("mobileCaptureScore"), QString::fromLatin1(score));
        save();
        EXPECT_TRUE(snackBarShows(QStringLiteral("H&S score must be between 0 and 100."))) << score;
    }
    // The score of -1 is still in its hidden field, yet the message is about the contract type.
    // The score is therefore checked only in the category that shows it.
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Potential event"));
    save();
    EXPECT_TRUE(snackBarShows(QStringLiteral("Choose the contract type first.")));
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_FALSE(m_closed);
    EXPECT_EQ(textOf(QStringLiteral("mobileCaptureDetails")), QStringLiteral("Scaffold tie missing at grid C"));
    EXPECT_EQ(textOf(QStringLiteral("mobileCaptureScore")), QStringLiteral("-1"));

    // A score that is no number is no error; it is only left out.
    choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("H&S / incident"));
    find<MobileTextField>(QStringLiteral("mobileCaptureScore"))->setText({});
    // The number is read out of the text: "85 %" is stored as the number 85 in the journal entry
    // checked below.
    type(QStringLiteral("mobileCaptureScore"), QStringLiteral("85 %"));
    type(QStringLiteral("mobileCaptureOwner"), QStringLiteral("Jo Inspector"));
    save();
    ASSERT_TRUE(closed());
    const Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["title"], "Toolbox talk");
    EXPECT_EQ(saved[0]["client_journal"].dump(),
              R"([{"type":"health-safety-meta","score":85,"assessor_or_reporter":"Jo Inspector"}])");
}

TEST_F(MobileCaptureSheetTest, eachCategorySavesOnlineAndADoublePressSavesOnce) {
    FakeVariationCapture fake;
    fake.statements = {statement("main-works", "Main works")};
    // With exactly one statement on offer, a variation is tied to it without opening the chooser.
    registerMobileVariationCapture(fake.hook());
    struct Case {
        QString label;
        QString category;
        QString reference;
    };
    const QList<Case> cases{{"Site note", "Site note", "SN-002"}, {"Action", "Action", "ACT-001"}, {"RFI", "RFI", "RFI-001"},
                            {"Variation", "Variation", "VAR-001"}, {"Potential event", "Potential event", "PE-001"},
                            {"H&S / incident", "H&S", "HS-001"}};
    // An earlier record numbered SN-001 is handed to every sheet. Only the site note counts on
    // from it and becomes SN-002; the other categories have prefixes of their own and begin at
    // 001.
    actions::ProjectActionItem earlier;
    earlier.id = QStringLiteral("x");
    earlier.reference = QStringLiteral("SN-001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        m_clock.advance(1s);
        open({390, 844}, nullptr, {earlier});
        choose(QStringLiteral("mobileCaptureCategory"), c.label);
        type(QStringLiteral("mobileCaptureTitle"), c.category + QStringLiteral(" raised"));
        if (c.category == QStringLiteral("Potential event")) {
            choose(QStringLiteral("mobileCaptureContractType"), QStringLiteral("NEC"));
        }
        auto* button = find<QAbstractButton>(QStringLiteral("mobileCaptureSave"));
        // The two clicks follow each other with no wait between them, so the second arrives while
        // the first save is still under way and has to be ignored.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(closed());
        const Json saved = m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE category = $1 AND project_id = $2::uuid"),
                                         {c.category, m_projectId});
        ASSERT_EQ(saved.size(), 1u) << "one row for two presses";
        EXPECT_EQ(saved[0]["reference"], c.reference.toStdString());
        EXPECT_EQ(saved[0]["source"], "Mobile site capture");
        EXPECT_EQ(saved[0]["raised_by"], "Sam Site");
        // Only the end of the tag list is compared, because a variation has a statement tag in
        // front of it. The report id is the one open() passes to the sheet.
        EXPECT_TRUE(QString::fromStdString(captureTags(saved[0])).endsWith(QStringLiteral("\"site-report:report-1\"]")));
        EXPECT_EQ(saved[0]["raised_at"], "2026-05-01");
        if (c.category == QStringLiteral("Variation")) {
            // The text returned by the append hook is written back to the saved record, which
            // links the record to its line in the statement.
            EXPECT_EQ(saved[0]["linked_commercial_reference"], "Variation item 3");
            EXPECT_EQ(saved[0]["tags"][1], "financial-statement:main-works");
            EXPECT_EQ(fake.choices, 0) << "one statement is taken without asking";
            EXPECT_EQ(fake.appends, 1);
        }
    }
    // Nothing is left in the queue, so each record reached the backend directly and not as a write
    // to be sent later.
    EXPECT_EQ(m_queue->pendingCount(), 0);
}

TEST_F(MobileCaptureSheetTest, siteNoteWithTheServiceUnreachableClosesAsAQueuedWrite) {
    auto unreachable = client(QStringLiteral("http://127.0.0.1:9"));
    // This container has its own queue, so the pending write is counted apart from the fixture's.
    // It is declared after the client it uses and is therefore destroyed before it.
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, *unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    open({390, 844}, &offline);
    type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("Gate left open"));
    save();
    ASSERT_TRUE(closed());
    ASSERT_EQ(queue->pendingCount(), 1);
    EXPECT_EQ(queue->pendingWrites().first().item.title, QStringLiteral("Gate left open"));
    EXPECT_EQ(queue->pendingWrites().first().type, actions::OfflineActionWriteType::Create);
    EXPECT_EQ(rows().size(), 0u);
    // The sheet works with the container that is local to this test, so the window must go before
    // that container does. Setting the pointer to null keeps TearDown from deleting the window
    // again.
    delete m_host;
    m_host = nullptr;
}

TEST_F(MobileCaptureSheetTest, variationStatementsAreTakenOrAskedForAndACancelSavesNothing) {
    FakeVariationCapture fake;
    registerMobileVariationCapture(fake.hook());

    open({390, 844});
    enterVariation(QStringLiteral("No statement"));
    // With no statements at all the chooser stays closed and the record is saved without a
    // statement tag. The line is still appended, with none as its statement.
    save();
    ASSERT_TRUE(closed());
    Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(captureTags(saved[0]), R"(["mobile","site-report:report-1"])");
    EXPECT_EQ(fake.appendedStatement, std::nullopt);

    fake.statements = {statement("loi-works", "LOI works"), statement("main-works", "Main works")};
    fake.choice = std::nullopt;
    // Holding the chooser open gives the test time to press save a second time while the first
    // press is still waiting for an answer.
    fake.holdChooser = std::make_shared<bool>(true);
    m_clock.advance(1s);
    open({390, 844});
    enterVariation(QStringLiteral("Two statements"));
    save();
    ASSERT_TRUE(waitFor([&] { return fake.choices == 1; }));
    EXPECT_EQ(saveLabel(), QStringLiteral("Save site note")) << "the saving flag comes after the choice";
    save();
    *fake.holdChooser = false;
    // Once the flag is lowered the chooser answers none, and the sheet has to become usable again
    // with everything still filled in.
    ASSERT_TRUE(waitFor([&] { return !m_sheet->controller()->busy(); }));
    EXPECT_EQ(fake.choices, 1) << "a second press while choosing does nothing";
    EXPECT_FALSE(m_closed);
    EXPECT_EQ(rows().size(), 1u) << "cancelled: nothing saved";
    EXPECT_EQ(textOf(QStringLiteral("mobileCaptureTitle")), QStringLiteral("Two statements"));

    fake.choice = QStringLiteral("main-works");
    // The flag is still set in the fake but is now false, so the chooser answers at once. It is
    // the second time it opens, as the cancelled answer was not kept.
    save();
    ASSERT_TRUE(closed());
    saved = rows();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(captureTags(saved[1]), R"(["mobile","financial-statement:main-works","site-report:report-1"])");
    EXPECT_EQ(fake.appendedStatement, QStringLiteral("main-works"));
    EXPECT_EQ(fake.choices, 2);
}

TEST_F(MobileCaptureSheetTest, estimateIsWrittenOnlyWithADescribedLineOrNotes) {
    FakeVariationCapture fake;
    registerMobileVariationCapture(fake.hook());
    struct Case {
        const char* name;
        QList<MobileVariationResourceDraft> labour;
        QString notes;
        bool written;
    };
    // A description of spaces alone counts as no description, so such a line must neither cause an
    // estimate nor appear in one.
    MobileVariationResourceDraft blank;
    blank.description = QStringLiteral("   ");
    MobileVariationResourceDraft bricklayer;
    bricklayer.description = QStringLiteral(" Bricklayer ");
    bricklayer.quantity = QStringLiteral("2");
    bricklayer.hoursPerPerson = QStringLiteral("1,5");
    const QList<Case> cases{{"blank lines, blank notes", {blank, blank}, QStringLiteral("  "), false},
                            {"blank line with notes", {blank}, QStringLiteral("Crane hire to be priced"), true},
                            {"described line", {blank, bricklayer}, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The estimates of the previous round belong to the same project and would be counted
        // again. RETURNING makes the delete give back rows, as a select does.
        m_fixture.sql(QStringLiteral("DELETE FROM variation_internal_resource_estimates WHERE project_id = $1::uuid RETURNING id"),
                      {m_projectId});
        m_clock.advance(1s);
        open({390, 844});
        enterVariation(QString::fromLatin1(c.name));
        click(QStringLiteral("mobileCaptureResources")); // the editor's "Add labour"
        // This replaces the line the button has just added, so the outcome depends only on the
        // lines and notes of the case.
        m_sheet->controller()->resourceLines().labour = c.labour;
        m_sheet->controller()->resourceLines().notes = c.notes;
        save();
        ASSERT_TRUE(closed());
        const Json rowsNow = estimates();
        ASSERT_EQ(rowsNow.size(), c.written ? 1u : 0u);
        if (c.written) {
            // Titles are compared without regard to case, so the record is found even if the
            // capitals of the saved title differ from those typed.
            const Json record = m_fixture.sql(QStringLiteral("SELECT id FROM project_action_items WHERE lower(title) = lower($1) AND project_id = $2::uuid"),
                                              {QString::fromLatin1(c.name), m_projectId});
            ASSERT_EQ(record.size(), 1u) << rows().dump();
            EXPECT_EQ(rowsNow[0]["source_action_key"], record[0]["id"]);
            EXPECT_EQ(rowsNow[0]["created_by_name"], "Sam Site");
            // Notes alone give an estimate with no items. In the last case two lines go in and one
            // comes out, since only " Bricklayer " has a description.
            EXPECT_EQ(rowsNow[0]["items"].size(), c.labour.size() == 2 ? 1u : 0u) << "blank descriptions left out";
        }
    }
}

TEST_F(MobileCaptureSheetTest, failingStatementLineTakesBackTheRecordAndTheEstimate) {
    FakeVariationCapture fake;
    fake.appendFails = true;
    registerMobileVariationCapture(fake.hook());
    open({390, 844});
    enterVariation(QStringLiteral("Extra lintel"));
    type(QStringLiteral("mobileCaptureDetails"), QStringLiteral("Client asked on site"));
    // The described line makes the sheet write an estimate, so the test also covers taking that
    // estimate back, not only the record.
    MobileVariationResourceDraft line;
    line.description = QStringLiteral("Steel lintel");
    m_sheet->controller()->resourceLines().material = {line};
    save();
    // The message comes only after the save has run its course, including the removal of what was
    // written, so the tables can be read right after it.
    ASSERT_TRUE(waitFor([&] { return !inlineMessage().isEmpty(); }, 20000));
    EXPECT_EQ(inlineMessage(), QStringLiteral("The site note could not be saved. Check your connection and try again."));
    EXPECT_EQ(saveLabel(), QStringLiteral("Save site note"));
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_EQ(estimates().size(), 0u);
    EXPECT_EQ(fake.appends, 1);
    EXPECT_FALSE(m_closed);
    EXPECT_EQ(textOf(QStringLiteral("mobileCaptureTitle")), QStringLiteral("Extra lintel"));
    EXPECT_EQ(textOf(QStringLiteral("mobileCaptureDetails")), QStringLiteral("Client asked on site"));
    // The resource lines belong to what was entered, so they have to survive the failure as the
    // title and details do.
    EXPECT_EQ(m_sheet->controller()->resourceLines().material.size(), 1);
    reveal(QStringLiteral("mobileCaptureSave"));
    shoot(QStringLiteral("mobile-capture-save-failed-390x844"));

    // Without the change-control pieces a variation cannot reach the statement at all.
    clearMobileVariationCapture();
    m_clock.advance(1s);
    open({390, 844});
    enterVariation(QStringLiteral("No statement pieces"));
    save();
    ASSERT_TRUE(waitFor([&] { return !inlineMessage().isEmpty(); }, 20000));
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_FALSE(shown(QStringLiteral("mobileCaptureResources")));
}

TEST_F(MobileCaptureSheetTest, offlineVariationWhoseStatementLineFailsLeavesNothingQueued) {
    FakeVariationCapture fake;
    fake.appendFails = true;
    registerMobileVariationCapture(fake.hook());
    // With no connection the new record goes to the queue, and the append then fails. If the
    // queued record stayed behind, it would be sent later without its statement line.
    m_network->setKinds({ConnectionKind::None});
    open({390, 844});
    enterVariation(QStringLiteral("Offline variation"));
    save();
    ASSERT_TRUE(waitFor([&] { return !inlineMessage().isEmpty(); }, 20000));
    EXPECT_EQ(m_queue->pendingCount(), 0) << "the queued create is taken back";

    m_network->setKinds({ConnectionKind::Wifi});
    auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
    // An empty queue might still hide a write kept elsewhere, so the connection comes back and a
    // flush is forced. It must send nothing, and the table must stay empty.
    EXPECT_EQ(async::runToCompletion(repository->flushPendingWrites(std::nullopt, true), 30s), 0);
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_FALSE(m_closed);
}

TEST_F(MobileCaptureSheetTest, failingLinkBackStillClosesTheSheet) {
    FakeVariationCapture fake;
    registerMobileVariationCapture(fake.hook());
    // This project's link-backs only: the table is shared with the tests running beside this one.
    const QString refusal = QStringLiteral("test_refuse_link_back_") + QString(m_projectId).remove(QLatin1Char('-'));
    // The trigger fires on updates only, so inserting the record still works. It refuses just the
    // later update that fills in the commercial reference, and only for this project.
    m_fixture.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.linked_commercial_reference IS NOT NULL AND NEW.project_id::text = '%2' THEN RAISE EXCEPTION 'link-back refused'; "
        "END IF; RETURN NEW; END $$;"
        "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
        "CREATE TRIGGER %1 BEFORE UPDATE ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                          .arg(refusal, m_projectId));
    open({390, 844});
    enterVariation(QStringLiteral("Linked later"));
    save();
    // The outcome is kept in a variable so that the trigger is dropped before the assertion. A
    // failed ASSERT leaves the test at once and would leave the trigger on the shared table.
    const bool wasClosed = closed();
    m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();").arg(refusal));
    ASSERT_TRUE(wasClosed);
    const Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    // The record and its statement line stay although the link between them is missing. Taking the
    // record back now would leave a line in the statement with nothing behind it.
    EXPECT_TRUE(saved[0]["linked_commercial_reference"].is_null());
    EXPECT_EQ(fake.appends, 1);
    EXPECT_EQ(m_queue->pendingCount(), 0);
}

// Dictation as the device's recogniser would give it: listening at once, words when told.
class DictatingRecogniser final : public SpeechRecogniser {
public:
    // Set by initialize and called by listen and stop, so initialize has to run first; calling an
    // empty std::function throws.
    std::function<void(QString)> onStatus;
    std::function<void(QString)> onResult;

    QCoro::Task<bool> initialize(std::function<void(QString)>, std::function<void(QString)> status) override {
        // Only the status callback, the second one, is kept. The first is ignored.
        onStatus = std::move(status);
        co_return true;
    }
    QCoro::Task<void> listen(SpeechListenOptions, std::function<void(QString)> result) override {
        // The result callback is stored and not called, so no words arrive until the test sends
        // them. The listening status is reported straight away.
        onResult = std::move(result);
        onStatus(QStringLiteral("listening"));
        co_return;
    }
    QCoro::Task<void> stop() override {
        onStatus(QStringLiteral("notListening"));
        co_return;
    }
    QCoro::Task<void> cancel() override { co_return; }
};

TEST_F(MobileCaptureSheetTest, theDetailsFieldTakesDictationAtItsCursor) {
    auto speech = std::make_shared<DictatingRecogniser>();
    // The recogniser is installed before the sheet opens, because the voice button is expected to
    // be visible from the start. It is shared by the whole process, so the end of the test takes
    // it out again.
    SpeechRecogniser::install(speech);
    open(QSize(390, 844));
    auto* details = find<MobileTextField>(QStringLiteral("mobileCaptureDetails"));
    ASSERT_NE(details, nullptr);
    ASSERT_NE(details->textEdit(), nullptr) << "several lines";
    auto* voice = details->findChild<QToolButton*>(QStringLiteral("voiceInputButton"));
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->isVisible());
    type(QStringLiteral("mobileCaptureDetails"), QStringLiteral("Gate open"));
    // Return makes a new line in this field and does not submit it, which gives the text a second
    // line to follow the dictated words.
    QTest::keyClick(details->textEdit(), Qt::Key_Return);
    type(QStringLiteral("mobileCaptureDetails"), QStringLiteral("needs a lock"));
    ASSERT_EQ(details->text(), QStringLiteral("Gate open\nneeds a lock"));
    // The cursor put after "Gate open".
    QTextCursor cursor = details->textEdit()->textCursor();
    // "Gate open" has nine characters, so position 9 is just before the line break.
    cursor.setPosition(9);
    details->textEdit()->setTextCursor(cursor);
    QTest::mouseClick(voice, Qt::LeftButton);
    QDialog* dictation = corvane::testing::waitForDialog(m_dialog, "voiceInputDialog");
    ASSERT_NE(dictation, nullptr);
    // The dialog starts to listen some time after it appears. Until then there is no callback
    // through which words could be sent.
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(speech->onResult); }));
    speech->onResult(QStringLiteral("at the north side"));
    auto* use = dictation->findChild<QPushButton*>(QStringLiteral("useTextButton"));
    ASSERT_TRUE(waitFor([&] { return use->isEnabled(); }));
    QTest::mouseClick(use, Qt::LeftButton);
    // The words go in at the cursor, not at the end. A space is put before them and their first
    // letter becomes a capital, while the line break and the second line stay as they were.
    ASSERT_TRUE(waitFor([&] { return details->text() == QStringLiteral("Gate open At the north side\nneeds a lock"); }))
        << details->text().toStdString();
    // The cursor ends behind the inserted text: 9 for "Gate open", 1 for the space and 17 for the
    // dictated words make 27.
    EXPECT_EQ(details->textEdit()->textCursor().position(), 27);
    SpeechRecogniser::install(nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
