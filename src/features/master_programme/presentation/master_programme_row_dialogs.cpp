/*
 * Asks the questions behind a programme row's edits and hands back the answers, without changing a
 * project itself. standardMasterProgrammeRowDialogs binds each question either to a confirmation
 * box or to one of the three dialog classes below. Those classes share one path: the static `ask`
 * creates the dialog, askDialog opens it and waits, a click stores the answer in the dialog and
 * then accepts it, and the closing signal reads that answer back. An empty result means that the
 * user cancelled or that the dialog was destroyed first. The painted icons and list entries at the
 * top serve these dialogs alone.
 */
#include "features/master_programme/presentation/master_programme_row_dialogs.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "core/theme/readable_ink.h"
#include "features/master_programme/domain/master_programme_authority.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"
#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_order_received.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/modal_shade.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::master_programme {

namespace {

// The size without its sign, which direction() puts into words: -1 gives "1 day", 14 gives "14
// days" and 0 gives "0 days".
QString dayCount(int shift) {
    const int size = std::abs(shift);
    return QString::number(size) + (size == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

// A shift of 0 reads as "later", so a caller that wants no wording for an unmoved programme has to
// test for 0 beforehand.
QString direction(int shift) {
    return shift < 0 ? QStringLiteral("earlier") : QStringLiteral("later");
}

// Gives `draw` a transparent 32 by 32 canvas, so its coordinates run from 0 to 32. The fill is
// needed because a new pixmap starts with undefined contents. `draw` is called before this
// returns, which is why the callers' lambdas may capture their colour by reference.
QPixmap paintedIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// A waste bin, for the delete and remove buttons.
QIcon binIcon(const QColor& colour) {
    return QIcon(paintedIcon([&](QPainter& painter) {
        painter.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(7, 9), QPointF(25, 9));
        painter.drawLine(QPointF(13, 9), QPointF(13.5, 5.5));
        painter.drawLine(QPointF(13.5, 5.5), QPointF(18.5, 5.5));
        painter.drawLine(QPointF(18.5, 5.5), QPointF(19, 9));
        QPainterPath body;
        body.moveTo(9.5, 10);
        body.lineTo(11, 27);
        body.lineTo(21, 27);
        body.lineTo(22.5, 10);
        painter.drawPath(body);
        painter.drawLine(QPointF(14, 14), QPointF(14.3, 23));
        painter.drawLine(QPointF(18, 14), QPointF(17.7, 23));
    }));
}

// A calendar page with a range marked, for "Move programme".
QIcon dateRangeIcon(const QColor& colour) {
    return QIcon(paintedIcon([&](QPainter& painter) {
        painter.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(5, 7, 22, 20), 3, 3);
        painter.drawLine(QPointF(5, 13), QPointF(27, 13));
        painter.drawLine(QPointF(11, 4), QPointF(11, 9));
        painter.drawLine(QPointF(21, 4), QPointF(21, 9));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // Three dots along the lower half of the page, centred at x = 10.5, 16 and 21.5, so the
        // middle one sits on the page's centre line.
        for (int i = 0; i < 3; ++i) {
            painter.drawEllipse(QPointF(10.5 + i * 5.5, 19.5), 1.8, 1.8);
        }
    }));
}

// Painted at twice the size and marked as such, to stay sharp on dense screens. With a side of 12
// the buffer is 24 by 24 pixels, yet drawing and layout still count in 12 units. The circle keeps
// half a unit clear on each side so that its smoothed edge is not cut off.
QPixmap dotPixmap(const QColor& colour, int side) {
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    return pixmap;
}

// A radio mark 20 units wide, at double density like the dot. The ring's 2 unit pen runs around a
// circle of radius 8, so its inner edge is at radius 7; the filled centre has radius 4, which
// leaves a gap of 3 between them.
QPixmap radioPixmap(const QColor& colour, bool filled) {
    const int side = 20;
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    if (filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(6, 6, side - 12, side - 12));
    }
    return pixmap;
}

QPixmap binPixmap(const QColor& colour) {
    return binIcon(colour).pixmap(20, 20);
}

// A list entry, painted whole: its mark, its bold text and, for the current choice, a tick, in a
// rounded outline. Not a push button, so no style sheet of the theme resizes it.
class ChoiceEntry : public QAbstractButton {
public:
    ChoiceEntry(QWidget* parent, const QString& name, const QPixmap& mark, const QString& text,
                const QColor& textColour, bool ticked, const QColor& border, const QColor& background)
        : QAbstractButton(parent)
        , m_mark(mark)
        , m_textColour(textColour)
        , m_ticked(ticked)
        , m_border(border)
        , m_background(background) {
        setObjectName(name);
        setText(text);
        // Exposes the tick as a Qt property too, so it can be read through a plain QAbstractButton
        // pointer, the type the dialogs hand out for their entries.
        setProperty("current", ticked);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(46);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }
    bool ticked() const { return m_ticked; }
    // QAbstractButton brings no size hint of its own, so the entry has to give one. The width is a
    // preference that the expanding policy lets grow; the height repeats the fixed 46.
    QSize sizeHint() const override { return {320, 46}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel, so the 1 px outline falls on whole pixels and is not clipped
        // at the widget's edge.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(m_border, m_ticked ? 1.6 : 1.0));
        // Under the mouse the background shifts slightly away from its own tone. A factor above
        // 100 darkens, so 104 takes white from 255 to about 245; a factor below 100 lightens, so
        // 70 makes a dark panel roughly 1.4 times as bright.
        painter.setBrush(underMouse() ? m_background.darker(m_background.lightness() < 128 ? 70 : 104)
                                      : m_background);
        painter.drawRoundedRect(frame, 12, 12);
        // The size in layout units and not in buffer pixels: the 24 pixel dot counts as 12 here.
        // Using the raw size would push the text too far right and put the mark off centre.
        const QSizeF markSize = m_mark.deviceIndependentSize();
        const QPointF markAt(14, (height() - markSize.height()) / 2.0);
        painter.drawPixmap(markAt, m_mark);
        // The text begins 12 units after the mark: for a 12 unit dot that is 14 + 12 + 12 = 38. A
        // ticked entry keeps 44 units free on the right, so at a width of 320 its text gets 320 -
        // 38 - 44 = 238 before it is elided.
        const int textLeft = 14 + static_cast<int>(markSize.width()) + 12;
        const QRect textRect(textLeft, 0, width() - textLeft - (m_ticked ? 44 : 14), height());
        painter.setPen(m_textColour);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
        if (m_ticked) {
            QPainterPath tick;
            // The tick spans from 32 to 18 units before the right edge, inside the 44 kept free
            // above, which leaves 12 between it and the text. Moving it means changing that
            // reserve as well.
            const double x = width() - 32;
            const double y = height() / 2.0;
            tick.moveTo(x, y);
            tick.lineTo(x + 5, y + 5);
            tick.lineTo(x + 14, y - 6);
            painter.setPen(QPen(m_border, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
    }
    // The background depends on underMouse(), so entering and leaving must each ask for a repaint.
    // update() only schedules it, and the painting then sees the new state.
    void enterEvent(QEnterEvent* event) override {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    QPixmap m_mark;
    QColor m_textColour;
    bool m_ticked;
    QColor m_border;
    QColor m_background;
};

QLabel* heading(const QString& text, const QString& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("row-dialog-title"));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 18px; font-weight: 700; background: transparent;").arg(colour));
    return label;
}

QPushButton* textButton(const QString& text, const QString& name, const QString& colour, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Inside a dialog a push button is auto-default unless told otherwise, and the Enter key could
    // then press it. For a Cancel button next to text fields, that would close the dialog just
    // when the user means to save.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 8px 16px; color: %1; font-weight: 600; "
                       "background: transparent; }")
            .arg(colour));
    return button;
}

// Opens the dialog modally and completes with what it chose when it closes (none when it goes
// away first).
template <typename Dialog, typename Result>
QCoro::Task<std::optional<Result>> askDialog(Dialog* created,
                                             std::function<std::optional<Result>(const Dialog&)> chosen) {
    // The caller's `created` is held through a guard from here on, because the dialog belongs to
    // its parent and can disappear while this coroutine is suspended.
    QPointer<Dialog> dialog = created;
    Completion<std::optional<Result>> answered;
    // `finished` comes for accepting and rejecting alike. The dialogs store an answer only just
    // before they accept, so after Cancel or Escape `chosen` reads the still empty one and the
    // result is none.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, dialog, chosen](int) {
        answered.setValue(dialog ? chosen(*dialog) : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers a dialog deleted without closing, for instance along with its parent; without this
    // the coroutine would wait for an answer that never comes. It also fires after an ordinary
    // close, through the deleteLater below, when the answer has already been given.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        // The flag must be set before this call, since answering can resume the coroutine straight
        // away, while the dialog is still being destroyed.
        answered.setValue(std::nullopt);
    });
    dialog->setModal(true);
    shadeParentWhileShown(dialog);
    // Unlike exec(), open() returns at once and runs no nested event loop. The waiting happens at
    // the co_await below.
    dialog->open();
    const std::optional<Result> result = co_await answered;
    // The result is a copy by now, so the dialog can go. It goes by deleteLater because this may
    // be running inside the dialog's own `finished` signal, where deleting it directly would pull
    // it from under its caller.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace

// The new dates come ready in the question and are not calculated here, so the caller must have
// applied the same shift to them. A shift of -1 on "Project A" begins the text with "Project A
// will move by 1 day earlier."
QString programmeMoveMessage(const ProgrammeMoveQuestion& question) {
    const QString format = QStringLiteral("dd MMM yyyy");
    return question.projectName + QStringLiteral(" will move by ") + dayCount(question.shift) +
           QLatin1Char(' ') + direction(question.shift) + QStringLiteral(".\n\nStart: ") +
           question.newStart.toString(format) + QStringLiteral("\nCompletion: ") +
           question.newCompletion.toString(format) +
           QStringLiteral("\n\nEvery programme activity and baseline date will move by the same amount.");
}

// For a shift of -7 on "Project A" this reads "Project A moved 7 days earlier."
QString programmeMovedReport(const QString& projectName, int shift) {
    return projectName + QStringLiteral(" moved ") + dayCount(shift) + QLatin1Char(' ') + direction(shift) +
           QLatin1Char('.');
}

// None of these functions captures anything or awaits: each returns the task of the dialog it
// opens, and the caller awaits that. A test can therefore replace a single field and keep the
// rest.
MasterProgrammeRowDialogs standardMasterProgrammeRowDialogs() {
    MasterProgrammeRowDialogs dialogs;
    dialogs.pickDate = &pickDialogDate;
    dialogs.confirmMove = [](QWidget* context, ProgrammeMoveQuestion question) {
        ConfirmationDialogOptions options;
        options.objectName = QStringLiteral("moveProgramme");
        options.title = QStringLiteral("Move the full project programme?");
        options.message = programmeMoveMessage(question);
        options.confirmLabel = QStringLiteral("Move programme");
        options.confirmIcon = dateRangeIcon(Qt::white);
        return askForConfirmation(context, options);
    };
    dialogs.projectStatus = [](QWidget* context, projects::ProjectStatus current) {
        return ProjectStatusDialog::ask(context, current);
    };
    dialogs.confirmDelete = [](QWidget* context, QString projectName) {
        ConfirmationDialogOptions options;
        options.objectName = QStringLiteral("deleteProject");
        options.title = QStringLiteral("Delete project permanently?");
        options.message = QStringLiteral("This permanently deletes ") + projectName +
                          QStringLiteral(" and its linked project records. This cannot be undone.");
        options.confirmLabel = QStringLiteral("Delete permanently");
        options.confirmIcon = binIcon(Qt::white);
        // The only confirmation here with both an icon and a style of its own: red marks the step
        // that cannot be undone, and the bin is white to stand out on it.
        options.confirmStyleSheet =
            QStringLiteral("QPushButton { background: #DC2626; color: white; border: none; "
                           "border-radius: 10px; padding: 8px 18px; font-weight: 600; }");
        return askForConfirmation(context, options);
    };
    dialogs.purchaseOrderStatus = [](QWidget* context, PurchaseOrderStatusChoices choices) {
        return PurchaseOrderStatusDialog::ask(context, choices);
    };
    // The project comes by value and is moved on into the coroutine, so the dialog does not depend
    // on the caller's row still existing.
    dialogs.authorisedValue = [](QWidget* context, projects::Project project, AuthorisationKind kind) {
        return AuthorisedValueDialog::ask(context, std::move(project), kind);
    };
    // `kind` is put into the title, the message and the button as it stands, so it has to be a
    // short display name: "LOI" gives "Remove LOI?" and "Remove LOI".
    dialogs.confirmAuthorisationRemoval = [](QWidget* context, QString kind) {
        ConfirmationDialogOptions options;
        options.objectName = QStringLiteral("removeAuthorisation");
        options.title = QStringLiteral("Remove ") + kind + QStringLiteral("?");
        options.message =
            QStringLiteral("This removes the ") + kind +
            QStringLiteral(" value and its dashboard financial-statement row. Other custom financial "
                           "statements will remain.");
        options.confirmLabel = QStringLiteral("Remove ") + kind;
        options.confirmStyleSheet =
            QStringLiteral("QPushButton { background: #B42318; color: white; border: none; "
                           "border-radius: 10px; padding: 8px 18px; font-weight: 600; }");
        return askForConfirmation(context, options);
    };
    return dialogs;
}

// Lists the statuses in the order of allProjectStatuses(), with the current one ticked and
// outlined in its own colour. The current entry can be clicked like the rest, so the caller may
// get back the status it passed in and must tell that apart from a cancelled dialog. Colours are
// taken from the parent once, at construction.
ProjectStatusDialog::ProjectStatusDialog(projects::ProjectStatus current, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("change-project-status-dialog"));
    setWindowTitle(QStringLiteral("Change project status"));
    setFixedWidth(420);
    const bool dark = PortalTheme::isDark(parent);
    const QColor background = PortalTheme::panelBackground(parent);
    const QColor neutral = QColor::fromRgba(dark ? 0xFF283251 : 0xFFE1E5EE);
    const QColor text = PortalTheme::titleText(parent);
    setStyleSheet(
        QStringLiteral("QDialog#change-project-status-dialog { background: %1; }").arg(background.name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(10);
    layout->addWidget(heading(QStringLiteral("Change project status"), text.name(), this));
    for (const projects::ProjectStatus status : projects::allProjectStatuses()) {
        const QColor colour = QColor::fromRgba(projects::projectStatusColour(status));
        const bool isCurrent = status == current;
        auto* entry =
            new ChoiceEntry(this, QStringLiteral("project-status-") + projects::projectStatusName(status),
                            dotPixmap(colour, 12), projects::projectStatusLabel(status), text, isCurrent,
                            isCurrent ? colour : neutral, background);
        connect(entry, &QAbstractButton::clicked, this, [this, status] {
            // Stored before accept(), because accept() emits `finished` immediately and the
            // waiting code reads the choice from there. In the other order the choice would be
            // lost.
            m_chosen = status;
            accept();
        });
        m_entries.append(entry);
        layout->addWidget(entry);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = textButton(QStringLiteral("Cancel"), QStringLiteral("project-status-cancel"),
                          PortalTheme::bodyText(parent).name(), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
}

// Looks the entry up by the status's numeric value, which works only while allProjectStatuses()
// lists the statuses in enum order from 0. A value outside the list gives null.
QAbstractButton* ProjectStatusDialog::entry(projects::ProjectStatus status) const {
    return m_entries.value(static_cast<int>(status));
}

QCoro::Task<std::optional<projects::ProjectStatus>>
ProjectStatusDialog::ask(QWidget* context, projects::ProjectStatus current) {
    // The context becomes the dialog's parent, so closing the page underneath destroys the dialog
    // and the answer is none.
    return askDialog<ProjectStatusDialog, projects::ProjectStatus>(
        new ProjectStatusDialog(current, context),
        [](const ProjectStatusDialog& dialog) { return dialog.chosen(); });
}

// Offers the three authority statuses and, where a value exists, its removal. The answer is
// therefore one of two things: a status, or the id of the financial statement to remove as a
// string. The caller has to tell the two apart.
PurchaseOrderStatusDialog::PurchaseOrderStatusDialog(PurchaseOrderStatusChoices choices, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("po-status-dialog"));
    setWindowTitle(QStringLiteral("Update PO status"));
    setMinimumWidth(420);
    setStyleSheet(QStringLiteral("QDialog#po-status-dialog { background: %1; }")
                      .arg(PortalTheme::panelBackground(parent).name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(10);
    layout->addWidget(
        heading(QStringLiteral("Update PO status"), PortalTheme::titleText(parent).name(), this));
    // The order written here has to match the enum's numeric values from 0, because statusEntry()
    // uses that number as the position in the list, and the entries' object names carry it too.
    for (const programme::PurchaseOrderStatus status :
         {programme::PurchaseOrderStatus::AwaitingPo, programme::PurchaseOrderStatus::LoiReceived,
          programme::PurchaseOrderStatus::PoReceived}) {
        const QColor colour = QColor::fromRgba(purchaseOrderStatusColour(status));
        m_statusEntries.append(addEntry(
            QStringLiteral("po-status-%1").arg(static_cast<int>(status)), purchaseOrderStatusLabel(status),
            radioPixmap(colour, status == choices.current), PortalTheme::titleText(parent), status));
    }
    const QColor red = QColor::fromRgba(0xFFB42318);
    // A removal is offered only for a value that is there. With an LOI and no PO the list has four
    // entries: the three statuses and "Remove LOI".
    if (choices.hasLetterOfIntentValue) {
        m_removeLoi = addEntry(QStringLiteral("po-remove-loi"),
                               QStringLiteral("Remove LOI and its financial statement"), binPixmap(red), red,
                               QString::fromLatin1(kLoiStatementId));
    }
    if (choices.hasPurchaseOrderValue) {
        m_removePo =
            addEntry(QStringLiteral("po-remove-po"), QStringLiteral("Remove PO and its financial statement"),
                     binPixmap(red), red, QString::fromLatin1(kPoStatementId));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = textButton(QStringLiteral("Cancel"), QStringLiteral("po-status-cancel"),
                                     PortalTheme::bodyText(parent).name(), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// Needs the dialog's vertical layout to exist already and adds at its end, so the constructor
// calls it before placing the row with Cancel. The entries are created unticked: here the filled
// radio mark shows the current status, and the "current" property stays false on each of them.
QAbstractButton* PurchaseOrderStatusDialog::addEntry(const QString& name, const QString& text,
                                                     const QPixmap& mark, const QColor& textColour,
                                                     const PurchaseOrderStatusAction& action) {
    const QColor neutral = QColor::fromRgba(PortalTheme::isDark(parentWidget()) ? 0xFF283251 : 0xFFE1E5EE);
    // A removal's red is deepened on the light panel and lightened on the dark one, to read on both.
    const QColor panel = PortalTheme::panelBackground(parentWidget());
    auto* entry = new ChoiceEntry(this, name, mark, text, readableInk(textColour, panel), false, neutral, panel);
    connect(entry, &QAbstractButton::clicked, this, [this, action] {
        m_chosen = action;
        accept();
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(entry);
    return entry;
}

QAbstractButton* PurchaseOrderStatusDialog::statusEntry(programme::PurchaseOrderStatus status) const {
    return m_statusEntries.value(static_cast<int>(status));
}

// The two known ids lead to their entries, and an id that is neither gives null.
QAbstractButton* PurchaseOrderStatusDialog::removalEntry(const QString& statementId) const {
    if (statementId == QLatin1String(kLoiStatementId)) {
        return m_removeLoi;
    }
    return statementId == QLatin1String(kPoStatementId) ? m_removePo : nullptr;
}

QCoro::Task<std::optional<PurchaseOrderStatusAction>>
PurchaseOrderStatusDialog::ask(QWidget* context, PurchaseOrderStatusChoices choices) {
    return askDialog<PurchaseOrderStatusDialog, PurchaseOrderStatusAction>(
        new PurchaseOrderStatusDialog(choices, context),
        [](const PurchaseOrderStatusDialog& dialog) { return dialog.chosen(); });
}

// One form for both kinds of authority: `loi` picks the title, the message, the starting amount
// and the captions. It sets the light theme on itself whatever the page uses, so the fixed colours
// below stay readable.
AuthorisedValueDialog::AuthorisedValueDialog(const projects::Project& project, AuthorisationKind kind,
                                             QWidget* parent)
    : QDialog(parent) {
    const bool loi = kind == AuthorisationKind::LetterOfIntent;
    setObjectName(QStringLiteral("authorised-value-dialog"));
    setWindowTitle(loi ? QStringLiteral("Enter LOI value") : QStringLiteral("Enter PO value"));
    setFixedWidth(560);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    setStyleSheet(QStringLiteral("QDialog#authorised-value-dialog { background: white; } QLabel { color: "
                                 "#0F172A; background: transparent; }"
                                 "QLabel#authorised-value-field-label { font-weight: 600; color: #475569; }"
                                 "QLabel[fieldError=\"true\"] { color: #B42318; font-size: 12px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    layout->addWidget(heading(windowTitle(), QStringLiteral("#0F172A"), this));

    // An LOI counts only if it also has a printable number. Comparing with QString() is a test for
    // empty text, since Qt treats null and empty strings as equal. The same flag decides the
    // message and the caption of a PO, so the two agree.
    const bool hasLoi =
        project.letterOfIntentValue && projects::numberText(project.letterOfIntentValue) != QString();
    QString text;
    if (loi) {
        text =
            QStringLiteral("<p style=\"margin: 0 0 6px 0\"><b>") + project.projectName.toHtmlEscaped() +
            QStringLiteral("</b></p>") +
            QStringLiteral(
                "Enter the net value authorised by the Letter of Intent. This value will feed portfolio and "
                "commercial reporting until the PO is received.");
    } else if (!hasLoi) {
        text = QStringLiteral("Enter the net value authorised by the purchase order.");
    } else {
        // The amount asked for is the part on top of the LOI. With an LOI of 20,000 and an order
        // of 50,000 in total the user enters 30,000; entering 50,000 would count the LOI twice.
        // The money text is escaped because the label below reads rich text.
        text = QStringLiteral("Enter the net PO value excluding the existing LOI of ") +
               projects::gbpMoneyText(*project.letterOfIntentValue).toHtmlEscaped() +
               QStringLiteral(". Corvane will add both authorisations together.");
    }
    m_message = new QLabel(text, this);
    m_message->setObjectName(QStringLiteral("authorised-value-message"));
    m_message->setTextFormat(Qt::RichText);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);

    const QString fieldStyle =
        QStringLiteral("border: 1px solid #CBD5E1; border-radius: 8px; background: #F8FAFC; color: #0F172A;");
    // Builds a caption, a field and a hidden error line as one column, and hands the error label
    // back through `error` for trySave to show. `labelOut` may be null when the caption is not
    // needed later. The stretch at the end keeps both fields level when only one column shows an
    // error and grows taller.
    const auto fieldColumn = [&](const QString& label, QWidget* field, QLabel*& error, QLabel** labelOut) {
        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        auto* caption = new QLabel(label, this);
        caption->setObjectName(QStringLiteral("authorised-value-field-label"));
        if (labelOut) {
            *labelOut = caption;
        }
        column->addWidget(caption);
        column->addWidget(field);
        error = new QLabel(this);
        error->setProperty("fieldError", true);
        error->setWordWrap(true);
        error->hide();
        column->addWidget(error);
        column->addStretch(1);
        return column;
    };

    m_jobNumber = new QLineEdit(project.jobNumber.value_or(QString()).trimmed(), this);
    m_jobNumber->setObjectName(QStringLiteral("authorised-value-job-number"));
    m_jobNumber->setPlaceholderText(QStringLiteral("e.g. 3523 or TBC"));
    m_jobNumber->setMinimumHeight(38);
    m_jobNumber->setStyleSheet(QStringLiteral("QLineEdit { %1 padding: 0 10px; }").arg(fieldStyle));

    // The frame draws the border that the amount's own line edit gives up, so the currency prefix
    // and the number look like one field. The prefix is a separate label and never becomes part of
    // the text that trySave parses.
    auto* valueBox = new QFrame(this);
    valueBox->setObjectName(QStringLiteral("authorised-value-box"));
    valueBox->setMinimumHeight(38);
    valueBox->setStyleSheet(QStringLiteral("QFrame#authorised-value-box { %1 }").arg(fieldStyle));
    auto* valueRow = new QHBoxLayout(valueBox);
    valueRow->setContentsMargins(10, 0, 6, 0);
    valueRow->setSpacing(2);
    auto* prefix = new QLabel(QStringLiteral("GBP "), valueBox);
    prefix->setObjectName(QStringLiteral("authorised-value-prefix"));
    prefix->setStyleSheet(QStringLiteral("color: #475569; font-weight: 600; border: none;"));
    // A PO starts from its own stored value alone, without the LOI added, in line with what the
    // message asks for. The reference points into `project` and is used only inside this
    // constructor.
    const std::optional<projects::ProjectNumber>& start =
        loi ? project.letterOfIntentValue : project.purchaseOrderValue;
    m_value = new QLineEdit(projects::numberText(start), valueBox);
    m_value->setObjectName(QStringLiteral("authorised-value-amount"));
    // A hint for on-screen keyboards and no check: letters can still be typed or pasted, and
    // trySave deals with them.
    m_value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_value->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; color: #0F172A; padding: 0; }"));
    valueRow->addWidget(prefix);
    valueRow->addWidget(m_value, 1);

    const QString valueText =
        loi ? QStringLiteral("LOI value excl. VAT")
            : (hasLoi ? QStringLiteral("PO value excl. VAT and LOI") : QStringLiteral("PO value excl. VAT"));
    auto* fields = new QHBoxLayout;
    fields->setSpacing(14);
    fields->addLayout(fieldColumn(QStringLiteral("Job number"), m_jobNumber, m_jobNumberError, nullptr), 1);
    fields->addLayout(fieldColumn(valueText, valueBox, m_valueError, &m_valueLabel), 1);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = textButton(QStringLiteral("Cancel"), QStringLiteral("authorised-value-cancel"),
                          QStringLiteral("#475569"), this);
    m_save = new QPushButton(loi ? QStringLiteral("Save LOI value") : QStringLiteral("Save PO value"), this);
    m_save->setObjectName(QStringLiteral("authorised-value-save"));
    // Enter in either field already calls trySave through returnPressed. As an auto-default
    // button, Save could be pressed by the same key and run it again.
    m_save->setAutoDefault(false);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(
        QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 10px; "
                       "padding: 8px 18px; font-weight: 600; }"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &AuthorisedValueDialog::trySave);
    connect(m_jobNumber, &QLineEdit::returnPressed, this, &AuthorisedValueDialog::trySave);
    connect(m_value, &QLineEdit::returnPressed, this, &AuthorisedValueDialog::trySave);
    m_jobNumber->setFocus();
}

// Checks both fields on each attempt, so two mistakes show together and a corrected one loses its
// message on the next try. A job number of spaces is trimmed to nothing and refused; other text
// passes as it is, "TBC" included. On failure the dialog stays open with the input untouched.
void AuthorisedValueDialog::trySave() {
    const std::optional<projects::ProjectNumber> value = parseAuthorisedValue(m_value->text());
    const QString jobNumber = m_jobNumber->text().trimmed();
    m_valueError->setText(QStringLiteral("Enter a valid value above GBP 0."));
    m_valueError->setVisible(!value);
    m_jobNumberError->setText(QStringLiteral("Enter the job number or TBC."));
    m_jobNumberError->setVisible(jobNumber.isEmpty());
    if (!value || jobNumber.isEmpty()) {
        return;
    }
    // The entry is filled only here, after both checks and before accept(), so a cancelled dialog
    // returns none even if its fields held valid input.
    m_entry = AuthorisedValueEntry{jobNumber, *value};
    accept();
}

QCoro::Task<std::optional<AuthorisedValueEntry>>
AuthorisedValueDialog::ask(QWidget* context, projects::Project project, AuthorisationKind kind) {
    auto* dialog = new AuthorisedValueDialog(project, kind, context);
    QPointer<AuthorisedValueDialog> guard(dialog);
    // The task runs at once as far as its first wait, so the dialog is already open when this line
    // is done. Only then is the focus set again, now on a visible window, and the guard is tested
    // first in case the dialog has gone in the meantime.
    QCoro::Task<std::optional<AuthorisedValueEntry>> asking =
        askDialog<AuthorisedValueDialog, AuthorisedValueEntry>(
            dialog, [](const AuthorisedValueDialog& shown) { return shown.entry(); });
    if (guard) {
        guard->jobNumberField()->setFocus();
    }
    const std::optional<AuthorisedValueEntry> entry = co_await asking;
    co_return entry;
}

} // namespace corvane::master_programme
