#pragma once
// A transfer on the headless platform: a scripted port on COM1, open from the start, with the
// radio's side of the cable behind it and behind every port opened again, and a clock that moves
// only with the dialog's ticks and the waits' pauses.
#include <deque>
#include <functional>
#include <vector>

#include "platform/stand_ins/manual_clock.h"
#include "platform/stand_ins/scripted_serial_port.h"
#include "sim/radio_side.h"
#include "support/radio_fixture.h"
#include "transfer/clone_session.h"

using Bytes = std::vector<std::uint8_t>;

inline const std::string kPulled = "The cable was disconnected during the transfer.";

// The diagnoses a window shows below a failure.
inline const std::string kNoEchoDiagnosis =
    "Diagnosis: no echo from the cable: it is not connected, or another port is chosen.";
inline const std::string kNoAnswerDiagnosis =
    "Diagnosis: the cable echoes but the radio does not answer: it is off or not in clone mode. "
    "Turn the radio off, remove the display unit, connect the cable to the main radio unit and "
    "start again.";
inline const std::string kCorruptDiagnosis =
    "Diagnosis: the data came corrupted by line noise: use a shorter cable or another adapter.";
inline const std::string kRefusedDiagnosis =
    "Diagnosis: the radio refused the data it was sent: nothing was changed in it.";
inline const std::string kCableGoneDiagnosis =
    "Diagnosis: the cable was unplugged or the adapter went away: plug it in again and start "
    "again.";
// "Diagnosis: the transfer stopped after N of 4851 bytes ...".
std::string StoppedDiagnosis(int bytes);
// A failure's text as a window tells it, with its diagnosis below.
std::string Told(const std::string& text, const std::string& diagnosis);

// The radio and its cable on the scripted port: the echo and the radio's answers arrive as
// soon as the PC has sent what they answer.
class FakeRadio {
  public:
    FakeRadio(const Bytes& image, sim::Faults faults);
    void attach(platform::ScriptedSerialPort& port);

    sim::RadioSide side;
    int cableLeft = -1;  // bytes the PC sends before the cable comes off; -1 for all
    // Sees (and may change or empty) every answer of the radio before it goes on the line.
    std::function<void(Bytes&)> tamper;
    // A slow line: what comes back waits in held until the test lets it through.
    bool slowLine = false;
    std::deque<std::uint8_t> held;
    void release(std::size_t count);

  private:
    platform::ScriptedSerialPort* port_ = nullptr;
};

class TransferTest : public RadioTest {
  protected:
    TransferTest();
    ~TransferTest() override;

    // Starts the fake radio with the image (and faults) on the open port, and on every port
    // opened after it.
    FakeRadio& Radio(const Bytes& image, sim::Faults faults = {});
    // OK, then ticks 60 ms apart with the notifications between them, until the dialog ends or
    // the ticks run out; each runs after every tick.
    void Play(platform::HeadlessDialog& d, int ticks = 400, const std::function<void()>& each = {});
    void Ticks(platform::HeadlessDialog& d, int ticks, const std::function<void()>& each = {});
    // Runs a read (or write) whose dialog the script plays, on the fixture's session, which the
    // script may look into; returns its result. The write's completion dialog follows a success.
    bool Read(const std::function<void(platform::HeadlessDialog&)>& script);
    bool Write(const std::function<void(platform::HeadlessDialog&)>& script);
    std::vector<std::string> MessageTexts() const;
    Bytes TransferImage() const;

    static Bytes Pattern();
    static Bytes StreamOf(const Bytes& image);

    platform::ScriptedSerialPorts ports;
    platform::ManualClock clock;
    platform::ScriptedSerialPort* port = nullptr;
    std::unique_ptr<FakeRadio> radioSide;
    std::unique_ptr<CloneSession> session;
};
