// The transfer's hold on the port: arming and disarming it, the echo of every byte the program
// sends, the ping and the model query, and the end of the transfer.
#include <array>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/host.h"
#include "radio/c640.h"
#include "transfer/clone_frames.h"
#include "transfer/transfer_sequences.h"

namespace {

// The deadline of each awaited byte: more than this many whole seconds of the calendar clock,
// so a missing byte costs 3 to 4 seconds.
constexpr std::int64_t kByteDeadlineSeconds = 3;
constexpr int kC640ReplyBytes = 50;

// A wait for a byte blocks on the port for this long at most, then lets the platform paint the
// windows and take Cancel before it waits again.
constexpr int kByteWaitSliceMs = 50;

enum class Wait { ForByte, ForRoom };

// A failure as a window tells it: the text, and below it the diagnosis of what the line has
// shown so far. The console prints the diagnosis once, after the transfer.
std::string Told(const CloneSession& session, const std::string& text) {
    return session.owner ? text + "\n\n" + Diagnose(session.seen) : text;
}

// The cable message, once a transfer.
void ShowCableMissing(CloneSession& session) {
    if (std::exchange(session.cableMissingShown, true)) return;
    ShowStartMessage(session, Told(session, kCableMissing).c_str());
}

// A cable that has given nothing back since the start sequence began ends it once its time is
// up, with the cable message (said once: a missed echo may have said it already).
bool EndIfCableSilent(CloneSession& session) {
    if (session.echoSinceStart || !session.startRunning ||
        platform::clock().milliseconds() - session.startBeganMs < session.cableCheckMs)
        return false;
    if (session.cableMissingShown)
        EndTransfer(session, {TransferVerdict::Outcome::Failed, kCableMissing});
    else
        FailTransfer(session, kCableMissing, kStartCaption);
    return true;
}

// Repeats the step on the port until it succeeds, its deadline or the session's end of waits
// has passed, the transfer has ended, the port has gone (the port is looked up afresh, as a
// wait may see it closed) or a silent cable's time is up. Between tries it sleeps on the port
// until a byte comes, or pauses while the port has no room.
template <class Step>
bool InTime(CloneSession& session, Wait wait, Step step) {
    platform::Clock& clock = platform::clock();
    const std::int64_t begin = clock.calendarSeconds();
    for (;;) {
        platform::SerialPort* port = TransferPort(session);
        if (!port) {
            EndIfCableGone(session);
            return false;
        }
        if (step(*port)) return true;
        if (session.ended() || EndIfCableSilent(session) ||
            clock.calendarSeconds() - begin > kByteDeadlineSeconds ||
            (session.waitsEndMs != 0 && clock.milliseconds() >= session.waitsEndMs))
            return false;
        session.waitingForByte = true;
        if (wait == Wait::ForByte && !port->waitForBytes(kByteWaitSliceMs))
            platform::runEventPump();
        else if (wait == Wait::ForRoom)
            clock.pause();
        session.waitingForByte = false;
    }
}

int QueryModel(CRadio& radio, CloneSession& session, int replyBytes) {
    radio.DisarmTransfer(session, nullptr);
    const LinkCheck check = CheckLink(session, replyBytes);
    if (session.ended()) return 1;
    if (check == LinkCheck::NoEcho) ShowCableMissing(session);
    if (check == LinkCheck::NoAnswer)
        ShowStartMessage(session, Told(session, kNoRadioResponse).c_str());
    radio.ArmTransfer(session);
    return check == LinkCheck::Answers ? 0 : 1;
}

}  // namespace

StartSequence::StartSequence(CloneSession& session) : session_(session) {
    session_.startRunning = true;
    session_.cableMissingShown = false;
    session_.startBeganMs = platform::clock().milliseconds();
    session_.echoSinceStart = false;
}

StartSequence::~StartSequence() {
    session_.startRunning = false;
}

void EndTransfer(CloneSession& session, TransferVerdict verdict) {
    if (session.ended()) return;
    session.listening = false;
    StopSerialNotifications(session);
    if (!verdict.done()) verdict.diagnosis = Diagnose(session.seen);
    session.verdict = std::move(verdict);
}

void FailTransfer(CloneSession& session, const std::string& message, const char* caption) {
    platform::host().messageBox(session.owner, Told(session, message), caption,
                                platform::Icon::None, platform::Buttons::Ok);
    EndTransfer(session, {TransferVerdict::Outcome::Failed, message});
}

bool EndIfCableGone(CloneSession& session) {
    if (session.ended() || !session.port.IsPortLost()) return false;
    session.seen.cableGone = true;
    FailTransfer(session, kCableDisconnected, kQuestionCaption);
    return true;
}

void AskAndRearm(CloneSession& session, const char* question, bool offerStart) {
    if (!session.radio.DisarmTransfer(session, Told(session, question).c_str()))
        return EndTransfer(session, {TransferVerdict::Outcome::Failed, question});
    if (!session.radio.ArmTransfer(session) || !offerStart) return;
    session.startOffered = true;
    session.transferStarted = false;
}

// What the radio tells about itself is not needed: the reply is read and dropped.
LinkCheck CheckLink(CloneSession& session, int replyBytes) {
    const auto& query = frames::kModelQueryFrame;
    if (!SendWithEcho(session, query.data(), static_cast<int>(query.size()), true))
        return LinkCheck::NoEcho;
    for (int i = 0; i < replyBytes; ++i) {
        std::uint8_t byte = 0;
        if (!ReadByteInTime(session, byte)) return LinkCheck::NoAnswer;
        session.seen.answer = true;
    }
    return LinkCheck::Answers;
}

LinkCheck TestCable(CloneSession& session) {
    DiscardWaiting(session);
    return CheckLink(session, kC640ReplyBytes);
}

platform::SerialPort* TransferPort(CloneSession& session) {
    return session.port.CommDevice(session.port.PortId());
}

bool ReadByteInTime(CloneSession& session, std::uint8_t& byte) {
    return InTime(session, Wait::ForByte,
                  [&](platform::SerialPort& port) { return port.read(&byte, 1) == 1; });
}

// A port that never takes a byte gets the same deadline as a missing echo, rather than
// holding the program for good.
bool SendWithEcho(CloneSession& session, const std::uint8_t* frame, int size, bool flushFirst) {
    platform::SerialPort* port = TransferPort(session);
    if (!port) return false;
    if (flushFirst) port->clear(platform::SerialQueue::Transmit);
    for (int i = 0; i < size; ++i)
        if (!InTime(session, Wait::ForRoom,
                    [&](platform::SerialPort& p) { return p.write(frame + i, 1) == 1; }))
            return false;
    for (int i = 0; i < size; ++i) {
        std::uint8_t echo = 0;
        if (!ReadByteInTime(session, echo)) return false;
        session.seen.echo = session.echoSinceStart = true;
    }
    return true;
}

int DiscardWaiting(CloneSession& session) {
    platform::SerialPort* port = TransferPort(session);
    if (!port) return -1;
    std::array<std::uint8_t, 256> scratch;
    int first = -1;
    while (const int n = port->read(scratch.data(), static_cast<int>(scratch.size())))
        if (first < 0) first = scratch[0];
    return first;
}

void StopSerialNotifications(CloneSession& session) {
    if (platform::SerialPort* port = TransferPort(session)) port->onBytesArrived({});
}

void ShowStartMessage(CloneSession& session, const char* text) {
    platform::host().messageBox(session.owner, text, kStartCaption, platform::Icon::None,
                                platform::Buttons::Ok);
}

int CRadio::ArmTransfer(CloneSession& session) {
    platform::SerialPort* port = TransferPort(session);
    if (!port) {
        if (EndIfCableGone(session)) return 0;
        FailTransfer(session, "Cannot access communications port", "");
        return 0;
    }
    for (int pass = 0; pass < 2; ++pass) {
        port->takeError();
        port->clear(platform::SerialQueue::Transmit);
        port->clear(platform::SerialQueue::Receive);
    }
    port->onBytesArrived(session.onArrival);
    session.listening = true;
    session.streamPos = 0;
    session.idleTicks = kIdleTicks;
    session.errorRetries = kErrorRetries;
    session.progress.ProgressSetPosition(0);
    return 1;
}

int CRadio::DisarmTransfer(CloneSession& session, const char* question) {
    session.listening = false;
    StopSerialNotifications(session);
    if (!question) return 1;
    return platform::host().messageBox(session.owner, question, kQuestionCaption,
                                       platform::Icon::None,
                                       platform::Buttons::RetryCancel) == platform::Answer::Retry;
}

int CRadio::PingRadio(CloneSession& session) {
    const auto& ping = frames::kPingFrame;
    if (SendWithEcho(session, ping.data(), static_cast<int>(ping.size()), true)) return 0;
    if (session.ended()) return 1;
    ShowCableMissing(session);
    ArmTransfer(session);
    return 1;
}

int CRadio::QueryRadioModel(CloneSession& session) {
    return QueryModel(*this, session, kC640ReplyBytes);
}
