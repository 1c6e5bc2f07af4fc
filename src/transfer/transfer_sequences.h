#pragma once
// What the read and write sequences share: the transfer timer, the notification flags, the
// message captions and the port with its echo.
#include <cstdint>
#include <string>

#include "platform/serial_port.h"
#include "transfer/cable_test.h"
#include "transfer/clone_session.h"
#include "transfer/transfer_values.h"

inline constexpr int kTransferTimer = 1;
inline constexpr int kTransferTimerMs = 60;
inline constexpr int kIdleTicks = 10;     // ticks without data, once the stream has begun
inline constexpr int kErrorRetries = 10;  // comm errors at the very start of the stream
inline constexpr int kPings = 20;
inline constexpr std::int32_t kProgressMaximum = 4852;

// Notification flags of the serial port, as the transfer dialogs pass them on.
inline constexpr std::uint32_t kNotifyReceived = 0x0001;
inline constexpr std::uint32_t kNotifyEvent = 0x0004;

// The program's transfer messages come under two captions, which users know as they are:
// "Commication Error" for the start sequence, "Communications Error" for the questions.
inline constexpr const char* kStartCaption = "Commication Error";
inline constexpr const char* kQuestionCaption = "Communications Error";
inline constexpr const char* kCableMissing =
    "INFO: Cloning Cable is not connected to the currently selected port";
inline constexpr const char* kNoRadioResponse = "Time out waiting for Radio response";
inline constexpr const char* kReceiveTimeout = "Receive Timeout";  // the stream fell silent
inline constexpr const char* kCableDisconnected = "The cable was disconnected during the transfer.";

// The read borrows the write's dialog, with a caption and an instruction of its own.
inline constexpr const char* kReadCaption = "Get Data From Radio";
inline constexpr const char* kReadInstruction = "Click OK to Receive data from radio.";

// The open port, or nullptr when there is none.
platform::SerialPort* TransferPort(CloneSession& session);
// Hands the frame to the port byte by byte (emptying the transmit queue first when asked) and
// reads back the cable's echo of every byte. False as soon as a byte misses its deadline.
bool SendWithEcho(CloneSession& session, const std::uint8_t* frame, int size, bool flushFirst);
// The model query of the start sequence, as far as it got: its echo, then the radio's reply of
// replyBytes bytes, each byte in its deadline.
LinkCheck CheckLink(CloneSession& session, int replyBytes);
// Waits for one byte, up to the deadline; false when none came.
bool ReadByteInTime(CloneSession& session, std::uint8_t& byte);
// Takes every byte waiting in the receive queue and drops it; returns the first one, or -1.
int DiscardWaiting(CloneSession& session);
// Stops the port's arrival calls.
void StopSerialNotifications(CloneSession& session);
// A message of the start sequence, with an OK button.
void ShowStartMessage(CloneSession& session, const char* text);

// One run of the start sequence that OK begins, from its first ping to its request, in the
// session's start state. A missing cable would cost a message for every ping: it is said once,
// at the first missed echo, while every ping still waits out its deadline. Once the transfer
// has ended (Cancel, or a port that can no longer be armed) the sequence stops at its next
// wait. While it waits for a byte (session.waitingForByte) the window is repainted, but the
// transfer's ticks and notifications are passed over, as the sequence reads the port itself.
class StartSequence {
  public:
    explicit StartSequence(CloneSession& session);
    ~StartSequence();
    StartSequence(const StartSequence&) = delete;
    StartSequence& operator=(const StartSequence&) = delete;

  private:
    CloneSession& session_;
};

// Ends the transfer with its verdict, unless it has ended already: it stops listening, and a
// start sequence that may be running stops at its next wait. A verdict that is not done gets
// the diagnosis of what the session saw.
void EndTransfer(CloneSession& session, TransferVerdict verdict);
// Tells the user why the transfer cannot go on, then ends it as failed with that message.
void FailTransfer(CloneSession& session, const std::string& message, const char* caption);
// Ends the transfer as failed once its device has gone away (a pulled cable); true then.
bool EndIfCableGone(CloneSession& session);
// Stops listening and asks the question with Retry and Cancel. Retry listens again, and with
// offerStart OK starts the transfer over; Cancel ends it as failed with the question.
void AskAndRearm(CloneSession& session, const char* question, bool offerStart);
