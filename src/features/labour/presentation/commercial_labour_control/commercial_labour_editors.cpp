/*
 * Asks for an actual labour entry or a forecast override in a dialog and writes the answer into
 * the controller's model, or removes a record after a confirmation. The public coroutines share
 * one path: read the model, copy what is needed, wait for the user, check the controller again,
 * fetch the live model, change it and call changed(). Pointers into the model are not used after a
 * wait, since it may be reloaded meanwhile. The dialogs hand back forms that hold the typed text,
 * and the functions that turn forms into records check them once more.
 */
#include "features/labour/presentation/commercial_labour_control/commercial_labour_editors.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/labour/domain/labour_costs.h"
#include "features/labour/domain/labour_ids.h"
#include "features/labour/domain/labour_trade.h"
#include "features/labour/presentation/labour_dialogs.h"
#include "features/labour/presentation/labour_formatting.h"
#include "features/labour/presentation/labour_model_controller.h"
#include "features/labour/presentation/labour_panels.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace corvane::labour {

namespace {

constexpr int kCommercialDialogWidth = 620;
const QString kActualCheckMessage = QStringLiteral("Enter the trade, operative, hours, rate and agency where applicable.");
const QString kForecastCheckMessage =
    QStringLiteral("Enter the trade, quantity, weekly hours, rate and agency where applicable.");

QString trimmedOrEmpty(const QString& text) {
    return text.trimmed();
}

// The frame both entry dialogs share: title, a body that scrolls when taller than the screen, and
// Cancel beside the save button under it.
struct CommercialDialogFrame {
    // Guarded because the dialog belongs to the parent widget and goes with it, which can happen
    // while a coroutine is still waiting for the answer.
    QPointer<QDialog> dialog;
    QVBoxLayout* body = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
};

// The name is the prefix of the object names given here, and fitCommercialDialogBody finds the
// scroll area by it. Cancel is wired up here, while Save is left to the caller because its check
// depends on the fields of the form. The caller fills the body, then fits it, then opens the
// dialog.
CommercialDialogFrame commercialDialogFrame(QWidget* parent, const QString& name, const QString& title,
                                            const QString& saveText) {
    CommercialDialogFrame frame;
    frame.dialog = new QDialog(parent);
    QDialog* dialog = frame.dialog;
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    dialog->setFixedWidth(kCommercialDialogWidth);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(24, 22, 24, 18);
    outer->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    outer->addWidget(heading);
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(name + QStringLiteral("Body"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    frame.body = new QVBoxLayout(content);
    frame.body->setContentsMargins(0, 0, 0, 0);
    frame.body->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    frame.cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    frame.cancel->setObjectName(name + QStringLiteral("Cancel"));
    frame.cancel->setProperty("buttonKind", QStringLiteral("text"));
    // Buttons in a dialog are auto-default in Qt, so Enter in a text field could press one. With
    // this off for Cancel and Save, Enter in a field triggers neither of them.
    frame.cancel->setAutoDefault(false);
    frame.save = new QPushButton(saveText, dialog);
    frame.save->setObjectName(name + QStringLiteral("Save"));
    frame.save->setProperty("buttonKind", QStringLiteral("filled"));
    frame.save->setAutoDefault(false);
    buttons->addWidget(frame.cancel);
    buttons->addWidget(frame.save);
    outer->addLayout(buttons);
    QObject::connect(frame.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return frame;
}

// Sizes the body to its content, up to what the screen has room for.
void fitCommercialDialogBody(QDialog* dialog, const QString& name) {
    // The name must be the one given to commercialDialogFrame, as the scroll area is looked up by
    // it.
    auto* scroll = dialog->findChild<QScrollArea*>(name + QStringLiteral("Body"));
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // A screen with 1080 px available gives the body up to 900 px. On a very low screen the limit
    // stays at 200 px, and 600 px is used when no screen is known.
    const int room = screen ? screen->availableGeometry().height() - 180 : 600;
    scroll->widget()->adjustSize();
    // The height comes from the rows present now, so this has to run after the last one is added.
    // A hidden agency section takes no room in it.
    scroll->setMinimumHeight(std::min(scroll->widget()->sizeHint().height() + 4, std::max(room, 200)));
}

// Names the line edit inside the labelled field, not the field around it, so that a lookup by
// object name reaches the input itself.
QLineEdit* namedField(LabourDialogField* field, const QString& objectName) {
    field->field()->setObjectName(objectName);
    return field->field();
}

// The agency switch, its line and the agency name, shown only while the flag is on: turning the
// switch off hides all three (the dialogs never turn agency supply on).
QWidget* agencySection(const QString& name, const QString& line, const QString& hint, const QString& agencyName,
                       const std::shared_ptr<bool>& agency, LabourDialogField*& nameField) {
    auto* section = new QWidget;
    section->setObjectName(name + QStringLiteral("Agency"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new QCheckBox(QStringLiteral("Agency labour"), section);
    toggle->setObjectName(name + QStringLiteral("AgencySwitch"));
    // The switch starts on whatever the flag says, because the section is hidden when the flag is
    // off. The save handlers read the flag, not this switch.
    toggle->setChecked(true);
    layout->addWidget(toggle);
    auto* explanation = new QLabel(line, section);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // Handed back through the reference parameter, so the caller can read the name on saving. The
    // field stays alive when the section is hidden and keeps its text; the form's agency flag
    // decides whether that text is used.
    nameField = new LabourDialogField(QStringLiteral("Agency company name"), agencyName, hint, false, std::nullopt, section);
    namedField(nameField, name + QStringLiteral("AgencyName"));
    layout->addWidget(nameField);
    // The flag is shared with the save handler of the dialog, which therefore sees the change.
    // Hiding the section also hides the switch, so turning it off cannot be undone within the same
    // dialog.
    QObject::connect(toggle, &QCheckBox::toggled, section, [section, agency](bool on) {
        if (!on) {
            *agency = false;
            section->hide();
        }
    });
    section->setVisible(*agency);
    return section;
}

// Opens the dialog and waits for one of three things: a saved form, the dialog finishing without
// one, or the dialog being destroyed. The last two answer with nothing, so the caller does not
// wait for ever when the parent widget is closed. The parameters are taken by value because they
// have to live on in the coroutine while it is suspended.
template <typename T>
QCoro::Task<std::optional<T>> awaitCommercialDialog(QPointer<QDialog> dialog, Completion<std::optional<T>> answered) {
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Connected without a context object, and the lambda holds its own copies of the completion
    // and the flag, so it needs nothing from the dialog while that is being destroyed.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        // Comes after the flag is set, because the answer can resume the coroutine at once and the
        // code after the wait reads the flag.
        answered.setValue(std::nullopt);
    });
    // Cancel, Escape and the window's close button end up here. So does a save, since it closes
    // the dialog, which is why the save handlers set their answer before they close.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    dialog->setModal(true);
    // Returns at once, unlike exec(), so no nested event loop runs and the coroutine does the
    // waiting.
    dialog->open();
    const std::optional<T> answer = co_await answered;
    if (!*gone && dialog) {
        // Deferred, because the coroutine may have been resumed from one of the dialog's own
        // signals, and deleting the sender there would pull it away from under the running call.
        dialog->deleteLater();
    }
    co_return answer;
}

// The week tile; picking a date puts its Monday in `week` and draws the tile again.
class CommercialWeekTile : public QWidget {
public:
    // The date is shared with the dialog's save handler, which reads the week from it and not from
    // the tile. The options are given as a function so that each opening of the picker starts from
    // the week chosen last.
    CommercialWeekTile(const QString& objectName, const QString& label, std::shared_ptr<QDate> week, bool pickable,
                       std::function<CorvaneDatePickerOptions()> options)
        : m_label(label), m_week(std::move(week)), m_pickable(pickable), m_options(std::move(options)) {
        setObjectName(objectName);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        draw();
    }

private:
    void draw() {
        // The old tile is hidden and detached at once so that it is not seen beside the new one.
        // It is deleted later, when control is back in the event loop, as it may be the widget
        // that started the change.
        if (m_tile) {
            m_tile->hide();
            m_tile->setParent(nullptr);
            m_tile->deleteLater();
        }
        // Stays empty for a locked week, so the tile has no way to open the date picker.
        std::function<void()> pick;
        if (m_pickable) {
            pick = [this] { fireAndForget(pickWeek(QPointer<CommercialWeekTile>(this))); };
        }
        m_tile = new LabourWeekPicker(m_label, *m_week, pick, this);
        m_layout->addWidget(m_tile);
    }
    // Static, with a guarded pointer in place of this, because the tile can be destroyed along
    // with its dialog while the picker is open.
    static QCoro::Task<void> pickWeek(QPointer<CommercialWeekTile> tile) {
        const CorvaneDatePickerOptions options = tile->m_options();
        const std::optional<QDate> picked = co_await showCorvaneDatePicker(tile, options);
        // The tile is checked again after the wait. A cancelled picker leaves the week as it was,
        // and a picked date is moved back to its Monday: Wednesday 5 March 2025 becomes 3 March
        // 2025.
        if (!tile || !picked) {
            co_return;
        }
        *tile->m_week = labourMondayOf(*picked);
        tile->draw();
    }

    QString m_label;
    std::shared_ptr<QDate> m_week;
    bool m_pickable;
    std::function<CorvaneDatePickerOptions()> m_options;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_tile;
};

// Hours that cannot be read count as 0 and are refused, as is 0 itself. A rate of 0 is accepted,
// but an empty or unreadable rate is not. The agency name matters just while the agency flag is
// on.
bool actualFormComplete(const ActualLabourForm& form) {
    const double hours = readPlainLabourNumber(form.hours).value_or(0);
    const std::optional<double> rate = readPlainLabourNumber(form.rate);
    return !form.trade.trimmed().isEmpty() && !form.operativeName.trimmed().isEmpty() && hours > 0 && rate && *rate >= 0 &&
           (!form.agency || !form.agencyName.trimmed().isEmpty());
}

// Unlike actual labour, 0 operatives and 0 hours are accepted, so an override can bring a week's
// forecast down to nothing. The numbers must still be readable, so an empty field is refused.
bool forecastFormComplete(const ForecastLabourForm& form) {
    const std::optional<int> operatives = readPlainLabourWholeNumber(form.operatives);
    const std::optional<double> hours = readPlainLabourNumber(form.hoursEach);
    const std::optional<double> rate = readPlainLabourNumber(form.rate);
    return !form.trade.trimmed().isEmpty() && operatives && *operatives >= 0 && hours && *hours >= 0 && rate &&
           *rate >= 0 && (!form.agency || !form.agencyName.trimmed().isEmpty());
}

// Gives back a complete form, or nothing when the user leaves without saving. The roles, title and
// starting values are taken by value so that they live on while the coroutine waits; the parent is
// used just to create the dialog, before the wait.
QCoro::Task<std::optional<ActualLabourForm>> askActualLabour(QWidget* parent, ProjectLabourModel roles, QString title,
                                                             ActualLabourForm start) {
    const QString name = QStringLiteral("actualLabour");
    CommercialDialogFrame frame = commercialDialogFrame(parent, name, title, QStringLiteral("Save actual labour"));
    QPointer<QDialog> dialog = frame.dialog;
    // Week and agency flag live in shared pointers because the tile, the switch and the save
    // handler all work on them, and none of these owns the others.
    auto week = std::make_shared<QDate>(start.week);
    auto agency = std::make_shared<bool>(start.agency);
    const QDate today = Clock::instance().today();
    frame.body->addWidget(new CommercialWeekTile(name + QStringLiteral("Week"), QStringLiteral("Week commencing"), week,
                                                 true, [week, today] {
                                                     CorvaneDatePickerOptions options;
                                                     options.initialDate = *week;
                                                     options.firstDate = QDate(2020, 1, 1);
                                                     // Actual labour can be picked up to today but not
                                                     // later. On Wednesday 5 March 2025 the latest choice
                                                     // is that day, which is stored as the week of 3
                                                     // March.
                                                     options.lastDate = today;
                                                     return options;
                                                 }));
    auto* trade = new InHouseTradeField(roles, start.trade);
    trade->box()->setObjectName(name + QStringLiteral("Trade"));
    frame.body->addWidget(trade);
    auto* operative = new LabourDialogField(QStringLiteral("Operative name"), start.operativeName,
                                            QStringLiteral("Person recorded on the timesheet"));
    namedField(operative, name + QStringLiteral("Operative"));
    frame.body->addWidget(operative);
    auto* figures = new QHBoxLayout();
    auto* hours = new LabourDialogField(QStringLiteral("Hours worked"), start.hours, std::nullopt, true);
    namedField(hours, name + QStringLiteral("Hours"));
    auto* rate = new LabourDialogField(QStringLiteral("Hourly cost rate"), start.rate, std::nullopt, true, QStringLiteral("£"));
    namedField(rate, name + QStringLiteral("Rate"));
    figures->addWidget(hours);
    figures->addWidget(rate);
    frame.body->addLayout(figures);
    LabourDialogField* agencyName = nullptr;
    frame.body->addWidget(agencySection(name, QStringLiteral("Record the supplying agency for accounts and contact."),
                                        QStringLiteral("Agency supplying this operative"), start.agencyName, agency,
                                        agencyName));
    auto* notes = new LabourDialogField(QStringLiteral("Reference / notes"), start.notes,
                                        QStringLiteral("Timesheet, invoice or payroll reference"));
    namedField(notes, name + QStringLiteral("Notes"));
    frame.body->addWidget(notes);
    fitCommercialDialogBody(dialog, name);

    Completion<std::optional<ActualLabourForm>> answered;
    // Connected after the fields exist, since their pointers are captured by value, agencyName
    // among them, which agencySection has to fill first. With the dialog as context the handler
    // cannot run once the dialog and its fields are gone.
    QObject::connect(frame.save, &QPushButton::clicked, dialog,
                     [answered, dialog, week, agency, trade, operative, hours, rate, agencyName, notes] {
                         ActualLabourForm form;
                         form.week = *week;
                         form.trade = trade->trade();
                         form.operativeName = operative->text();
                         form.hours = hours->text();
                         form.rate = rate->text();
                         form.agency = *agency;
                         form.agencyName = agencyName->text();
                         form.notes = notes->text();
                         // The same check runs again in actualEntryFromForm. An incomplete form
                         // leaves the dialog open with the typed values in place.
                         if (!actualFormComplete(form)) {
                             showCorvaneSnackBar(dialog, kActualCheckMessage);
                             return;
                         }
                         // The answer has to come before close(), because closing emits finished,
                         // which answers with nothing.
                         answered.setValue(form);
                         dialog->close();
                     });
    co_return co_await awaitCommercialDialog(dialog, answered);
}

// Works as askActualLabour does, with a number of operatives and weekly hours for each in place of
// a named person. The caller locks the week when an existing forecast line is overridden, and
// gives the last date that can be picked.
QCoro::Task<std::optional<ForecastLabourForm>> askForecastLabour(QWidget* parent, ProjectLabourModel roles, QString title,
                                                                 ForecastLabourForm start, bool weekLocked,
                                                                 QDate lastDate) {
    const QString name = QStringLiteral("forecastLabour");
    CommercialDialogFrame frame = commercialDialogFrame(parent, name, title, QStringLiteral("Save forecast"));
    QPointer<QDialog> dialog = frame.dialog;
    auto week = std::make_shared<QDate>(start.week);
    auto agency = std::make_shared<bool>(start.agency);
    // The forecast begins with the week after the current one: on Wednesday 5 March 2025 this is
    // 10 March.
    const QDate nextMonday = labourMondayOf(Clock::instance().today()).addDays(7);
    frame.body->addWidget(new CommercialWeekTile(name + QStringLiteral("Week"), QStringLiteral("Future week commencing"),
                                                 week, !weekLocked, [week, nextMonday, lastDate] {
                                                     CorvaneDatePickerOptions options;
                                                     options.initialDate = *week;
                                                     options.firstDate = nextMonday;
                                                     options.lastDate = lastDate;
                                                     return options;
                                                 }));
    auto* trade = new InHouseTradeField(roles, start.trade);
    trade->box()->setObjectName(name + QStringLiteral("Trade"));
    frame.body->addWidget(trade);
    auto* figures = new QHBoxLayout();
    auto* operatives = new LabourDialogField(QStringLiteral("Number of operatives"), start.operatives, std::nullopt, true);
    namedField(operatives, name + QStringLiteral("Operatives"));
    auto* hoursEach = new LabourDialogField(QStringLiteral("Weekly hours each"), start.hoursEach, std::nullopt, true);
    namedField(hoursEach, name + QStringLiteral("HoursEach"));
    auto* rate = new LabourDialogField(QStringLiteral("Hourly cost rate"), start.rate, std::nullopt, true, QStringLiteral("£"));
    namedField(rate, name + QStringLiteral("Rate"));
    figures->addWidget(operatives);
    figures->addWidget(hoursEach);
    figures->addWidget(rate);
    frame.body->addLayout(figures);
    LabourDialogField* agencyName = nullptr;
    frame.body->addWidget(agencySection(name, QStringLiteral("Use for agency backfill or extra agency operatives."),
                                        QStringLiteral("Agency to contact for this requirement"), start.agencyName, agency,
                                        agencyName));
    auto* notes = new LabourDialogField(QStringLiteral("Forecast notes"), start.notes,
                                        QStringLiteral("Reason for the override or extra labour"));
    namedField(notes, name + QStringLiteral("Notes"));
    frame.body->addWidget(notes);
    fitCommercialDialogBody(dialog, name);

    Completion<std::optional<ForecastLabourForm>> answered;
    // Texts go into the form as typed; they become numbers in forecastOverrideFromForm. A refused
    // form shows the message and keeps the dialog open.
    QObject::connect(frame.save, &QPushButton::clicked, dialog,
                     [answered, dialog, week, agency, trade, operatives, hoursEach, rate, agencyName, notes] {
                         ForecastLabourForm form;
                         form.week = *week;
                         form.trade = trade->trade();
                         form.operatives = operatives->text();
                         form.hoursEach = hoursEach->text();
                         form.rate = rate->text();
                         form.agency = *agency;
                         form.agencyName = agencyName->text();
                         form.notes = notes->text();
                         if (!forecastFormComplete(form)) {
                             showCorvaneSnackBar(dialog, kForecastCheckMessage);
                             return;
                         }
                         answered.setValue(form);
                         dialog->close();
                     });
    co_return co_await awaitCommercialDialog(dialog, answered);
}

// The pointer leads into the model's vector, so it is void after an entry is added or removed and
// must not be kept across a wait.
const LabourActualEntry* entryWithId(const ProjectLabourModel& model, const QString& id) {
    const auto found = std::find_if(model.actualEntries.cbegin(), model.actualEntries.cend(),
                                    [&](const LabourActualEntry& entry) { return entry.id == id; });
    return found == model.actualEntries.cend() ? nullptr : &*found;
}

// A forecast line without an override id is a plain prediction and gives null, as does an id whose
// override has been removed.
const LabourForecastOverride* overrideWithId(const ProjectLabourModel& model, const std::optional<QString>& id) {
    if (!id) {
        return nullptr;
    }
    const auto found = std::find_if(model.forecastOverrides.cbegin(), model.forecastOverrides.cend(),
                                    [&](const LabourForecastOverride& item) { return item.id == *id; });
    return found == model.forecastOverrides.cend() ? nullptr : &*found;
}

// Removes one record at most, and an unknown id changes nothing. Pointers into the vector,
// including one to the record itself, are void afterwards.
template <typename Record> void removeFirstWithId(std::vector<Record>& records, const QString& id) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& record) { return record.id == id; });
    if (found != records.end()) {
        records.erase(found);
    }
}

// The roles the trade choice offers, copied so a model reloaded while the dialog is open is not read.
ProjectLabourModel rolesOf(const ProjectLabourModel& model) {
    ProjectLabourModel copy;
    for (const LabourRolePlan& role : model.roles) {
        // Id and name are enough for the trade choice; budgets, weeks and entries are left out of
        // the copy.
        copy.roles.emplace_back(role.id, role.name);
    }
    return copy;
}

} // namespace

std::optional<double> readPlainLabourNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Takes whole numbers that fit an int: "2" is read, while "2.5" and even "2.0" give nothing.
// Negative numbers are read here and refused by the form check.
std::optional<int> readPlainLabourWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Both sides are normalised before they are compared, and the first match wins if two roles have
// the same normalised name. The pointer leads into the model's roles, so it lasts as long as they
// stay unchanged.
const LabourRolePlan* labourRoleForTrade(const ProjectLabourModel& model, const QString& trade) {
    const QString key = normaliseLabourTrade(trade);
    for (const LabourRolePlan& role : model.roles) {
        if (normaliseLabourTrade(role.name) == key) {
            return &role;
        }
    }
    return nullptr;
}

// The current trade is added to the role names so that an entry whose role has left the model can
// still show and keep its trade. With the roles Plumber and Joiner and the trade Joiner, the
// options are Joiner, Plumber.
QStringList inHouseTradeOptions(const ProjectLabourModel& model, const QString& trade) {
    QStringList options;
    for (const LabourRolePlan& role : model.roles) {
        options << role.name;
    }
    if (!trade.trimmed().isEmpty()) {
        options << trade.trimmed();
    }
    // Sorting has to come first, because unique drops just neighbouring duplicates. The comparison
    // is exact, so names that differ in upper and lower case both stay.
    std::sort(options.begin(), options.end());
    options.erase(std::unique(options.begin(), options.end()), options.end());
    return options;
}

InHouseTradeField::InHouseTradeField(const ProjectLabourModel& model, const QString& trade, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("inHouseTradeField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("In-house labour type"), this);
    layout->addWidget(caption);
    m_box = new QComboBox(this);
    m_box->setEditable(false);
    m_box->setAccessibleName(caption->text());
    m_box->setPlaceholderText(caption->text());
    m_box->addItems(inHouseTradeOptions(model, trade));
    // Without a trade nothing is selected and the placeholder shows, so the user has to choose.
    // Otherwise the trimmed trade is found, because inHouseTradeOptions added it in that same
    // form.
    m_box->setCurrentIndex(trade.trimmed().isEmpty() ? -1 : m_box->findText(trade.trimmed()));
    caption->setBuddy(m_box);
    layout->addWidget(m_box);
}

// Empty text while nothing is selected, which the form checks refuse; the placeholder is not taken
// for a trade.
QString InHouseTradeField::trade() const {
    return m_box->currentIndex() < 0 ? QString() : m_box->currentText();
}

// Builds a whole new entry from the form and gives nothing when the form is incomplete. From the
// edited entry just the id and the team sheet key are carried over; the rest comes from the form,
// the statement and the model's roles.
std::optional<LabourActualEntry> actualEntryFromForm(const ActualLabourForm& form, const ProjectLabourModel& model,
                                                     const QString& statementId, const LabourActualEntry* edited) {
    if (!actualFormComplete(form)) {
        return std::nullopt;
    }
    const LabourRolePlan* role = labourRoleForTrade(model, form.trade);
    LabourActualEntry entry;
    entry.id = edited ? edited->id : newLabourEntryId();
    entry.statementId = statementId;
    entry.weekStart = labourMondayOf(form.week);
    // The role is looked up from the chosen trade each time, so picking another trade also moves
    // the entry to another role. A trade that matches no role is stored as typed, without a role
    // id.
    entry.tradeName = role ? role->name : trimmedOrEmpty(form.trade);
    entry.operativeName = form.operativeName.trimmed();
    entry.hours = readPlainLabourNumber(form.hours).value_or(0);
    entry.hourlyRate = readPlainLabourNumber(form.rate).value_or(0);
    entry.sourceRoleId = role ? std::optional<QString>(role->id) : std::nullopt;
    entry.isAgency = form.agency;
    // The hidden agency field may still hold text, so the name is dropped when the flag is off.
    entry.agencyName = form.agency ? form.agencyName.trimmed() : QString();
    entry.notes = form.notes.trimmed();
    // Kept through an edit, since deleteActualLabourEntry needs the key to mark the source as
    // excluded.
    entry.teamSheetSourceKey = edited ? edited->teamSheetSourceKey : std::nullopt;
    return entry;
}

// Gives nothing for an incomplete form. An edited override passes on its id and nothing else;
// without one a new id is made.
std::optional<LabourForecastOverride> forecastOverrideFromForm(const ForecastLabourForm& form, const QString& statementId,
                                                               const LabourForecastLine* line,
                                                               const LabourForecastOverride* edited) {
    if (!forecastFormComplete(form)) {
        return std::nullopt;
    }
    LabourForecastOverride item;
    item.id = edited ? edited->id : newLabourEntryId();
    item.statementId = statementId;
    item.weekStart = labourMondayOf(form.week);
    item.tradeName = form.trade.trimmed();
    item.quantity = readPlainLabourWholeNumber(form.operatives).value_or(0);
    item.hoursPerPerson = readPlainLabourNumber(form.hoursEach).value_or(0);
    item.hourlyRate = readPlainLabourNumber(form.rate).value_or(0);
    // Taken from the forecast line and not from the chosen trade, so an override stays tied to the
    // prediction it replaces even when the trade is changed. Extra labour has no line and so no
    // role, which later decides between restoring and deleting.
    item.sourceRoleId = line ? line->sourceRoleId : std::nullopt;
    item.isAgency = form.agency;
    item.agencyName = form.agency ? form.agencyName.trimmed() : QString();
    item.notes = form.notes.trimmed();
    return item;
}

// Adds an entry, or edits the one with the given id. The arguments are copies and guarded pointers
// because the coroutine outlives the call that started it. An id that is not in the model is
// treated as an addition.
QCoro::Task<void> editActualLabourEntry(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                        QString statementId, std::optional<QString> entryId,
                                        std::optional<QDate> initialWeek) {
    if (!controller || !controller->model()) {
        co_return;
    }
    const ProjectLabourModel& model = *controller->model();
    const LabourActualEntry* edited = entryId ? entryWithId(model, *entryId) : nullptr;
    ActualLabourForm start;
    // An edited entry keeps its own week, a new one takes the week handed in, and without that the
    // current week is used.
    start.week = edited ? edited->weekStart : initialWeek.value_or(labourMondayOf(Clock::instance().today()));
    if (edited) {
        // The role's present name is preferred to the stored one, so a renamed role is selected
        // under its new name and the old name is not offered as an extra choice.
        const auto role = std::find_if(model.roles.cbegin(), model.roles.cend(), [&](const LabourRolePlan& each) {
            return edited->sourceRoleId && each.id == *edited->sourceRoleId;
        });
        start.trade = role != model.roles.cend() ? role->name : edited->tradeName;
        start.operativeName = edited->operativeName;
        start.agencyName = edited->agencyName;
        start.notes = edited->notes;
        start.hours = labourDecimalText(edited->hours);
        start.rate = labourDecimalText(edited->hourlyRate);
        start.agency = edited->isAgency;
    }
    const QString title = edited ? QStringLiteral("Edit actual labour") : QStringLiteral("Add actual labour");
    // Copied before the wait, because the entry behind the pointer may be gone or moved when the
    // dialog closes.
    const std::optional<QString> editedId = edited ? std::optional<QString>(edited->id) : std::nullopt;
    ProjectLabourModel roles = rolesOf(model);
    const std::optional<ActualLabourForm> answer = co_await askActualLabour(parent, std::move(roles), title, start);
    // The controller may have been destroyed, or its model may no longer be editable, while the
    // dialog was open; the answer is then dropped.
    if (!answer || !controller || !controller->editableModel()) {
        co_return;
    }
    ProjectLabourModel& live = *controller->editableModel();
    // Looked up anew so that the team sheet key is that of the entry as it stands now. If the
    // entry was removed while the dialog was open, the save puts it back under its old id, without
    // a key.
    const LabourActualEntry* stillThere = editedId ? entryWithId(live, *editedId) : nullptr;
    LabourActualEntry kept;
    if (stillThere) {
        kept = *stillThere;
    } else if (editedId) {
        kept.id = *editedId;
    }
    // Built before the old entry is removed, so a form that gives no entry leaves the model
    // untouched. The role is matched against the live model and not against the copy the dialog
    // used.
    const std::optional<LabourActualEntry> entry =
        actualEntryFromForm(*answer, live, statementId, editedId ? &kept : nullptr);
    if (!entry) {
        co_return;
    }
    if (editedId) {
        removeFirstWithId(live.actualEntries, *editedId);
    }
    // The edited entry goes to the end of the vector. The log keeps stored order within a week, so
    // it then shows as the last entry of its week.
    live.actualEntries.push_back(*entry);
    controller->changed();
}

// An unknown id ends this without a question, and so does an entry that vanished while the
// question was open; changed() is not called in either case.
QCoro::Task<void> deleteActualLabourEntry(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                          QString entryId) {
    if (!controller || !controller->model()) {
        co_return;
    }
    const LabourActualEntry* entry = entryWithId(*controller->model(), entryId);
    if (!entry) {
        co_return;
    }
    // The text is put together before the wait, while the pointer to the entry still holds.
    const QString message = QStringLiteral("Remove ") + entry->operativeName + QStringLiteral(" · ") + entry->tradeName +
                            QStringLiteral(" · ") + labourMoney(labourActualCost(*entry)) + QLatin1Char('?');
    const QString title = QStringLiteral("Delete actual labour entry?");
    const bool confirmed = co_await confirmLabourRemoval(parent, title, message);
    if (!confirmed || !controller || !controller->editableModel()) {
        co_return;
    }
    ProjectLabourModel& live = *controller->editableModel();
    const LabourActualEntry* stillThere = entryWithId(live, entryId);
    if (!stillThere) {
        co_return;
    }
    // The key has to be saved before the entry is removed, because the pointer to the entry is
    // void afterwards. Entries without a team sheet key are removed without leaving a mark.
    if (stillThere->teamSheetSourceKey) {
        live.excludedTeamSheetSourceKeys.insert(*stillThere->teamSheetSourceKey);
    }
    removeFirstWithId(live.actualEntries, entryId);
    controller->changed();
}

// Handles three cases: no line adds extra labour, a line without an override creates one for it,
// and a line with an override replaces that override. The line is a copy, so it can still be read
// after the wait.
QCoro::Task<void> editForecastLabour(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                     QString statementId, std::vector<QDate> weeks,
                                     std::optional<LabourForecastLine> line) {
    if (!controller || !controller->model()) {
        co_return;
    }
    const ProjectLabourModel& model = *controller->model();
    const LabourForecastOverride* edited = line ? overrideWithId(model, line->overrideId) : nullptr;
    ForecastLabourForm start;
    start.trade = line ? line->tradeName : QString();
    start.operatives = line ? QString::number(line->quantity) : QStringLiteral("1");
    // The line holds the hours of all its operatives, so 80 hours for 2 operatives start the field
    // at 40. A line with 0 operatives cannot be divided and starts at 40 as well.
    start.hoursEach = line && line->quantity != 0 ? labourDecimalText(line->hours / line->quantity) : QStringLiteral("40");
    start.rate = line ? labourDecimalText(line->hourlyRate) : QString();
    start.agencyName = edited ? edited->agencyName : QString();
    start.notes = edited ? edited->notes : QString();
    start.week = line ? line->weekStart : labourMondayOf(Clock::instance().today()).addDays(7);
    start.agency = edited ? edited->isAgency : line ? line->isAgency : false;
    const QDate lastWeek = weeks.empty() ? QDate() : labourMondayOf(weeks.back());
    // The weeks must be in ascending order for the last one to be the latest. With a last week of
    // 31 March 2025 and a start in the week of 10 March, dates up to Sunday 6 April can be picked.
    // If there are no weeks, or the last is not later than the start, the limit is 365 days after
    // the start.
    const QDate lastDate = lastWeek.isValid() && lastWeek > start.week ? lastWeek.addDays(6) : start.week.addDays(365);
    const QString title = line ? QStringLiteral("Override future labour forecast") : QStringLiteral("Add extra forecast labour");
    const std::optional<QString> editedId = edited ? std::optional<QString>(edited->id) : std::nullopt;
    ProjectLabourModel roles = rolesOf(model);
    const std::optional<ForecastLabourForm> answer =
        co_await askForecastLabour(parent, std::move(roles), title, start, line.has_value(), lastDate);
    if (!answer || !controller || !controller->editableModel()) {
        co_return;
    }
    ProjectLabourModel& live = *controller->editableModel();
    // Carries just the id, as forecastOverrideFromForm takes nothing else from an edited override.
    LabourForecastOverride kept;
    if (editedId) {
        kept.id = *editedId;
    }
    const std::optional<LabourForecastOverride> item =
        forecastOverrideFromForm(*answer, statementId, line ? &*line : nullptr, editedId ? &kept : nullptr);
    if (!item) {
        co_return;
    }
    if (editedId) {
        // Removed before the new one is added, because both have the same id and the removal takes
        // the first match.
        removeFirstWithId(live.forecastOverrides, *editedId);
    }
    live.forecastOverrides.push_back(*item);
    controller->changed();
}

// Works on overrides alone: a plain predicted line has no override id and ends here without a
// question.
QCoro::Task<void> deleteForecastLabour(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                       LabourForecastLine line) {
    if (!controller || !controller->model()) {
        co_return;
    }
    const LabourForecastOverride* item = overrideWithId(*controller->model(), line.overrideId);
    if (!item) {
        co_return;
    }
    // Id and kind are copied now, since the override must not be read through this pointer after
    // the wait.
    const QString id = item->id;
    // With a source role the override stands in for a prediction, and the question speaks of
    // restoring it. Without one it is extra labour and is simply deleted. The removal itself is
    // the same for both.
    const bool restores = item->sourceRoleId.has_value();
    const QString title = restores ? QStringLiteral("Restore predicted forecast?") : QStringLiteral("Delete extra forecast?");
    const QString message = restores ? QStringLiteral("Remove this manual override and return to the original predicted ") +
                                           line.tradeName + QStringLiteral(" allowance for this week?")
                                     : QStringLiteral("Remove this extra ") + line.tradeName +
                                           QStringLiteral(" forecast from the week?");
    const bool confirmed = co_await confirmLabourRemoval(parent, title, message);
    if (!confirmed || !controller || !controller->editableModel()) {
        co_return;
    }
    ProjectLabourModel& live = *controller->editableModel();
    // If the override went away while the question was open there is nothing to remove, and
    // changed() is not called.
    if (!overrideWithId(live, id)) {
        co_return;
    }
    removeFirstWithId(live.forecastOverrides, id);
    controller->changed();
}

} // namespace corvane::labour
