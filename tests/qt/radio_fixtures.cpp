/*
 * Sets up and takes down what the window tests share: the host first, then the radio on it, then
 * at most one dialog, removed in the reverse order.
 */
#include "radio_fixtures.h"

#include <QApplication>
#include <utility>

#include "qt_env.h"

std::unique_ptr<C640> RadioOnTestHost(DataSet& data) {
    TestHost();  // before the radio, which reads its settings from the host
    return std::make_unique<C640>(data);
}

void RadioOnQt::SetUp() {
    radio->ResetData();
}

// Delivers events still pending while the radio and its data exist.
void RadioOnQt::TearDown() {
    QApplication::processEvents();
}

// The dialog goes before the base class runs the last events. It is null if Open was never called.
void DialogOnQt::TearDown() {
    if (dialog) TestHost().destroyModeless(dialog);
    RadioOnQt::TearDown();
}

void DialogOnQt::Open(const platform::DialogTemplate& resource, platform::DialogProc procedure,
                      std::intptr_t param) {
    dialog = static_cast<platform::qt::QtDialog*>(
        TestHost().createModeless(nullptr, resource, std::move(procedure), param));
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(dialog, nullptr);
    widget = dialog->dialogWidget();
    widget->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == widget; }));
}

void DialogOnQt::Save(const char* name) {
    SaveScreenshot(widget, name);
}
