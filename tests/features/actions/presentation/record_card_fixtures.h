#pragma once

#include "core/input/photos/preparation/test_pictures.h"
#include "core/json/json.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/domain/project_action_item.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Records and pictures for the register card and gallery tests, shown in a themed window on
// 15 March 2026 in London.
namespace corvane::actions::card_fixtures {

inline QString pictureUrl(quint32 seed, int width = 320, int height = 200) {
    return corvane::testing::dataUrl(corvane::testing::encoded(corvane::testing::blockPicture(width, height, seed, 20), "PNG"));
}
// An image data URL whose data is valid Base64 but no picture.
inline QString undecodableUrl() { return QStringLiteral("data:image/png;base64,QUJDREVGR0g="); }
inline QString storedReference(int n) { return QStringLiteral("project-media/p1/photo-%1.jpg").arg(n); }

// A site record from a backend row made of a few required columns and `fields`.
inline ProjectActionItem cardRecord(Json fields) {
    Json map = json::parse(QStringLiteral(
        R"({"id":"r1","project_id":"p1","reference":"ACT-007","title":"Confirm riser access","updated_at":"2026-03-01T09:00:00Z","created_at":"2026-03-01T08:00:00Z","raised_at":"2026-03-01"})"));
    map.update(fields);
    return ProjectActionItem::fromJson(map);
}
inline ProjectActionItem cardRecord(const char* fields = "{}") { return cardRecord(json::parse(QString::fromUtf8(fields))); }

inline Json photoList(const QStringList& photos) {
    Json list = Json::array();
    for (const QString& photo : photos) {
        list.push_back(json::fromText(photo));
    }
    return list;
}

class CardTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        showWindow(CorvaneTheme::dark());
    }

    void showWindow(const CorvaneThemeData& theme) {
        m_window = std::make_unique<QWidget>();
        CorvaneTheme::apply(m_window.get(), theme);
        m_window->resize(1200, 900);
        m_window->show();
    }

    // `widget` alone in the window, `width` wide, laid out.
    template<typename T>
    T* place(T* widget, int width = 1100) {
        widget->setParent(m_window.get());
        widget->move(10, 10);
        widget->resize(width, widget->heightForWidth(width) > 0 ? widget->heightForWidth(width) : widget->sizeHint().height());
        widget->show();
        QApplication::processEvents();
        return widget;
    }

    // After a change inside it, `widget` sized again to its content at its width.
    static void fitHeight(QWidget* widget) {
        QApplication::processEvents();
        const int width = widget->width();
        widget->resize(width, widget->heightForWidth(width) > 0 ? widget->heightForWidth(width) : widget->sizeHint().height());
        QApplication::processEvents();
    }

    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-15T10:00:00")).value()};
    std::unique_ptr<QWidget> m_window;
};

} // namespace corvane::actions::card_fixtures
