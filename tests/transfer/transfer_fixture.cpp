/*
 * Puts a fake radio behind a scripted serial port and plays the transfer dialogs against it. Bytes
 * the program writes reach the port's onWrite handler, pass through the simulated radio side, and
 * come back as echo and answers, which the dialog sees once posted notifications are delivered.
 * Tests call Radio() first, then Read() or Write() with a script that clicks OK and steps the
 * clock. The session outlives its dialog, so its state can still be checked afterwards.
 */
#include "transfer/transfer_fixture.h"

#include <cstring>

#include "model/image_map.h"
#include "resources/dialogs.h"
#include "transfer/clone_frames.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_dialogs.h"
#include "transfer/transfer_sequences.h"

FakeRadio::FakeRadio(const Bytes& image, sim::Faults faults) : side(image.data(), faults) {}

// The handler keeps a pointer to this object, so a replaced radio must be attached to the open
// port before the next write. The write that brings cableLeft to 0 is still answered in full;
// later ones meet silence. Echoes bypass tamper.
void FakeRadio::attach(platform::ScriptedSerialPort& port) {
    port_ = &port;
    port.onWrite = [this](const Bytes& sent) {
        if (cableLeft == 0) return;
        if (cableLeft > 0) cableLeft -= std::min<int>(cableLeft, sent.size());
        for (auto& piece : side.receive(sent.data(), static_cast<int>(sent.size()))) {
            Bytes back = piece.bytes;
            if (!piece.echo && tamper) tamper(back);
            if (slowLine)
                held.insert(held.end(), back.begin(), back.end());
            else
                port_->feed(back);
        }
    };
}

// Needs attach() first. When fewer than count bytes are held, it feeds what there is.
void FakeRadio::release(std::size_t count) {
    Bytes bytes;
    for (; count > 0 && !held.empty(); --count) {
        bytes.push_back(held.front());
        held.pop_front();
    }
    port_->feed(bytes);
}

TransferTest::TransferTest() {
    // Runs for each port made, so a reopened one gets the current radio. The port opened below has
    // none until Radio() is called.
    ports.prepare = [this](platform::ScriptedSerialPort& made) {
        if (radioSide) radioSide->attach(made);
    };
    clonePort.PortNumber = 1;
    clonePort.OpenPort(nullptr, "9600,N,8,2");
    port = ports.openPort();
}

// Closes the port while ports, a member of this class, still exists.
TransferTest::~TransferTest() {
    clonePort.ClosePort();
}

FakeRadio& TransferTest::Radio(const Bytes& image, sim::Faults faults) {
    radioSide = std::make_unique<FakeRadio>(image, faults);
    if (platform::ScriptedSerialPort* open = ports.openPort()) radioSide->attach(*open);
    return *radioSide;
}

void TransferTest::Ticks(platform::HeadlessDialog& d, int ticks,
                         const std::function<void()>& each) {
    // Posted notifications go first, so an answer to the previous tick can end the dialog before
    // another tick is counted.
    for (int t = 0; t < ticks && !d.ended(); ++t) {
        d.deliverPosted();
        if (d.ended()) break;
        clock.advance(60);
        ui.tick(d, 1);
        if (each) each();
    }
    d.deliverPosted();
}

void TransferTest::Play(platform::HeadlessDialog& d, int ticks, const std::function<void()>& each) {
    ui.click(d, platform::IDOK);
    Ticks(d, ticks, each);
}

namespace {

using SessionProcedure = std::intptr_t (*)(CloneSession&, platform::Dialog&,
                                           const platform::Message&);

bool RunOnSession(platform::HeadlessHost& ui, CloneSession& session, SessionProcedure procedure) {
    const auto result = ui.runModal(
        nullptr, DlgWrite,
        [&](platform::Dialog& d, const platform::Message& m) { return procedure(session, d, m); },
        0);
    // The session stays alive after its dialog, so its notifications are stopped here.
    StopSerialNotifications(session);
    return result == 0;
}

}  // namespace

bool TransferTest::Read(const std::function<void(platform::HeadlessDialog&)>& script) {
    ui.whenShown("DlgWrite", script);
    session = std::make_unique<CloneSession>(*radio, clonePort, ImageOf(data.TransferBuffer));
    return RunOnSession(ui, *session, DLGPROCREAD);
}

bool TransferTest::Write(const std::function<void(platform::HeadlessDialog&)>& script) {
    ui.whenShown("DlgWrite", script);
    session = std::make_unique<CloneSession>(*radio, clonePort, ImageOf(data.TransferBuffer));
    if (!RunOnSession(ui, *session, DLGPROCWRITE)) return false;
    ShowWriteDone(*radio, nullptr);
    return true;
}

std::string StoppedDiagnosis(int bytes) {
    return "Diagnosis: the transfer stopped after " + std::to_string(bytes) +
           " of 4851 bytes: a loose plug, or the radio left clone mode. Push the plug fully home "
           "and start again.";
}

std::string Told(const std::string& text, const std::string& diagnosis) {
    return text + "\n\n" + diagnosis;
}

std::vector<std::string> TransferTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages) texts.push_back(m.text);
    return texts;
}

Bytes TransferTest::TransferImage() const {
    const std::uint8_t* image = ImageOf(data.TransferBuffer);
    return Bytes(image, image + layout::kImageSize);
}

Bytes TransferTest::Pattern() {
    Bytes image(frames::kImageSize);
    // Since 13 is odd, any 256 successive bytes all differ: 7, 20, 33 and so on, with byte 20
    // wrapping from 267 to 11.
    for (int i = 0; i < frames::kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 13 + 7);
    return image;
}

Bytes TransferTest::StreamOf(const Bytes& image) {
    Bytes stream(frames::kStreamSize);
    frames::BuildStream(image.data(), stream.data());
    return stream;
}
