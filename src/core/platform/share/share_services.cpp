/*
 * Holds the process-wide share sheet and clipboard, each in a static slot that is filled with the
 * desktop implementation on first use unless another was installed. current() hands out a plain
 * reference, so it must not be kept across an install, which may destroy the object behind it.
 */
#include "core/platform/share/share_services.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace corvane {
namespace {

std::shared_ptr<ShareSheet>& installedSheet() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}

std::shared_ptr<Clipboard>& installedClipboard() {
    static std::shared_ptr<Clipboard> clipboard;
    return clipboard;
}

} // namespace

ShareSheet& ShareSheet::current() {
    if (!installedSheet()) {
        installedSheet() = std::make_shared<DesktopShareSheet>();
    }
    return *installedSheet();
}

void ShareSheet::install(std::shared_ptr<ShareSheet> sheet) { installedSheet() = std::move(sheet); }

QCoro::Task<void> DesktopShareSheet::shareText(QString, QString, QRect) {
    // The co_return after it makes this a coroutine, so the exception is kept in the task and
    // reaches whoever awaits it.
    throw std::runtime_error("No share facility on this desktop");
    co_return;
}

Clipboard& Clipboard::current() {
    if (!installedClipboard()) {
        installedClipboard() = std::make_shared<QtClipboard>();
    }
    return *installedClipboard();
}

void Clipboard::install(std::shared_ptr<Clipboard> clipboard) { installedClipboard() = std::move(clipboard); }

QCoro::Task<void> QtClipboard::setText(QString text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        throw std::runtime_error("No clipboard");
    }
    clipboard->setText(text);
    co_return;
}

} // namespace corvane
