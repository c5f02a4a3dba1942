/*
 * Holds the process-wide speech recogniser in a static slot, filled on first use with one that
 * reports itself unavailable. A reference from current() must not be kept across an install.
 */
#include "core/platform/speech/speech_recogniser.h"

#include <stdexcept>

namespace corvane {
namespace {

std::shared_ptr<SpeechRecogniser>& installed() {
    static std::shared_ptr<SpeechRecogniser> recogniser;
    return recogniser;
}

} // namespace

SpeechRecogniser& SpeechRecogniser::current() {
    if (!installed()) {
        installed() = std::make_shared<UnavailableSpeechRecogniser>();
    }
    return *installed();
}

void SpeechRecogniser::install(std::shared_ptr<SpeechRecogniser> recogniser) { installed() = std::move(recogniser); }

QCoro::Task<bool> UnavailableSpeechRecogniser::initialize(std::function<void(QString)>, std::function<void(QString)>) {
    co_return false;
}

QCoro::Task<void> UnavailableSpeechRecogniser::listen(SpeechListenOptions, std::function<void(QString)>) {
    // Delivered when the task is awaited, as the co_return makes this a coroutine; stop and cancel
    // simply succeed.
    throw std::runtime_error("Speech recognition is not available on this device");
    co_return;
}

QCoro::Task<void> UnavailableSpeechRecogniser::stop() { co_return; }
QCoro::Task<void> UnavailableSpeechRecogniser::cancel() { co_return; }

} // namespace corvane
