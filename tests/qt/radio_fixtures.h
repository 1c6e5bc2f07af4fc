#pragma once
// Fixtures of the tests that run the program's own windows on the real widgets.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdint>
#include <memory>

#include "model/data_set.h"
#include "platform/dialog_template.h"
#include "platform/message.h"
#include "platform/qt/qt_dialog.h"
#include "radio/c640.h"

// A radio on the test host, made once the host is.
std::unique_ptr<C640> RadioOnTestHost(DataSet& data);

// A radio with new data on the test host, the radio of the program while the test runs.
class RadioOnQt : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    DataSet data;  // the program's data set
    std::unique_ptr<C640> radio = RadioOnTestHost(data);
};

// One modeless dialog of the program, opened by the test and active, removed at its end.
class DialogOnQt : public RadioOnQt {
  protected:
    void TearDown() override;

    void Open(const platform::DialogTemplate& resource, platform::DialogProc procedure,
              std::intptr_t param = 0);
    // The dialog's control of that id and kind; nullptr when there is none.
    template <class T>
    T* child(int id) {
        for (T* w : widget->findChildren<T*>())
            if (dialog->idOf(w) == id) return w;
        return nullptr;
    }
    void Save(const char* name);

    platform::qt::QtDialog* dialog = nullptr;
    QWidget* widget = nullptr;
};
