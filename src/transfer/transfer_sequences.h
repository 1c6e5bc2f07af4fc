#pragma once
// What the read and write sequences share: the transfer timer, the notification flags, the
// message captions and the port with its echo.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/serial_port.h"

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

// The open port, or nullptr when there is none.
platform::SerialPort* TransferPort();
// Hands the frame to the port byte by byte (emptying the transmit queue first when asked) and
// reads back the cable's echo of every byte. False as soon as a byte misses its deadline.
bool SendWithEcho(const std::uint8_t* frame, int size, bool flushFirst);
// Waits for one byte, up to the deadline; false when none came.
bool ReadByteInTime(std::uint8_t& byte);
// Takes every byte waiting in the receive queue and drops it; returns the first one, or -1.
int DiscardWaiting();
// True while a start sequence waits for a byte. The window is repainted meanwhile, but its
// timer ticks and serial notifications are passed over, as the sequence reads the port itself.
bool WaitingForByte();
// Stops the calls of the port into the transfer dialog.
void StopSerialNotifications();
// A message of the start sequence: the dialog's own, with an OK button.
void ShowStartMessage(platform::Dialog& dialog, const char* text);

// One run of the start sequence that OK begins, from its first ping to its request. A missing
// cable would cost a message for every ping: it is said once, at the first missed echo, while
// every ping still waits out its deadline. Once the dialog ends (Cancel, or a port that can no
// longer be armed) the sequence stops at its next wait, and an OK that comes while it runs is
// passed over.
class StartSequence {
  public:
    StartSequence();
    ~StartSequence();
    StartSequence(const StartSequence&) = delete;
    StartSequence& operator=(const StartSequence&) = delete;

    static bool running();
    static bool stopped();
    static void showCableMissing(platform::Dialog& dialog);
};

// Ends the transfer dialog, and with it a start sequence that may be running.
void EndTransfer(platform::Dialog& dialog, std::intptr_t result);
