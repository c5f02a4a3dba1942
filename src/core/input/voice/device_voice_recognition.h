#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane {

// One dictation's hold on the process's speech recogniser. Only the recognition that started last
// (and was not cancelled) receives anything: starting another cancels this one, and its late
// results are dropped. UI thread only.
class DeviceVoiceRecognition {
public:
    DeviceVoiceRecognition() = default;
    ~DeviceVoiceRecognition();
    DeviceVoiceRecognition(const DeviceVoiceRecognition&) = delete;
    DeviceVoiceRecognition& operator=(const DeviceVoiceRecognition&) = delete;

    // True when listening started.
    QCoro::Task<bool> start(std::function<void(QString)> onError, std::function<void(bool)> onListening,
                            std::function<void(QString)> onText);
    QCoro::Task<void> stop();
    QCoro::Task<void> cancel();

    bool isActive() const;

private:
    std::function<void(QString)> m_onError;
    std::function<void(bool)> m_onListening;
    std::function<void(QString)> m_onText;
};

} // namespace corvane
