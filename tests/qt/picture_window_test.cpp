// The picture window on the real widgets: the wheel, the keys and a double click reach the
// program as its events, a tooltip names the hot spot under the mouse, a change of the data is
// drawn at the next look, and a second request brings the open window to the front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <memory>

#include "platform/qt/qt_support.h"
#include "qt_env.h"

namespace {

using namespace platform;

struct Seen {
    std::vector<std::string> events;
    int pictures = 0;
    bool changed = false;
};

// One hot spot, item 5, at x 100..140, y 10..30; what happens is written down as text.
class SpotContent : public PictureContent {
  public:
    explicit SpotContent(Seen& seen) : seen_(seen) {}
    std::string caption() const override { return "Spots"; }
    Picture picture(int width) override {
        ++seen_.pictures;
        seen_.changed = false;
        Picture p;
        p.width = width;
        p.height = 120;
        p.shapes.push_back(FilledRect{{100, 10, 140, 30}, {200, 0, 0}});
        p.hotSpots.push_back({{100, 10, 140, 30}, "Channel 6", 5});
        return p;
    }
    bool changed() override { return seen_.changed; }
    void onEvent(PictureWindow&, const PictureEvent& event) override {
        if (const auto* z = std::get_if<ZoomRequested>(&event))
            seen_.events.push_back("zoom " + std::to_string(z->steps) + " at " +
                                   std::to_string(z->x));
        if (const auto* p = std::get_if<PanRequested>(&event))
            seen_.events.push_back(p->share < 0 ? "pan left" : "pan right");
        if (std::holds_alternative<ViewResetRequested>(event)) seen_.events.push_back("reset");
        if (const auto* o = std::get_if<ItemOpened>(&event))
            seen_.events.push_back("open " + std::to_string(o->item));
    }

  private:
    Seen& seen_;
};

// The view of the open window, found by its accessible name; nullptr once it is closed.
QWidget* PictureOf(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->accessibleName() == name && w->isVisible()) return child;
    return nullptr;
}

void Wheel(QWidget* view, QPoint at, QPoint angle, Qt::KeyboardModifiers keys) {
    QWheelEvent wheel(at, view->mapToGlobal(at), {}, angle, Qt::NoButton, keys, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view, &wheel);
}

TEST(PictureWindow, GesturesReachTheProgramAndChangesAreDrawn) {
    TestHost();
    Seen seen;
    TestHost().showPictureWindow(nullptr, std::make_unique<SpotContent>(seen));
    QWidget* view = PictureOf("Spots picture");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([&] { return view->isVisible() && seen.pictures > 0; }));

    Wheel(view, {120, 20}, {0, 120}, Qt::NoModifier);
    Wheel(view, {120, 20}, {0, -120}, Qt::NoModifier);
    Wheel(view, {120, 20}, {0, 120}, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Home);
    QTest::mouseDClick(view, Qt::LeftButton, {}, {110, 20});
    QTest::mouseDClick(view, Qt::LeftButton, {}, {10, 100});  // no hot spot there
    EXPECT_EQ(seen.events,
              (std::vector<std::string>{"zoom 1 at 120", "zoom -1 at 120", "pan left",
                                        "zoom 1 at " + std::to_string(view->width() / 2),
                                        "pan left", "reset", "open 5"}));

    QHelpEvent help(QEvent::ToolTip, {110, 20}, view->mapToGlobal(QPoint(110, 20)));
    QApplication::sendEvent(view, &help);
    EXPECT_EQ(QToolTip::text(), "Channel 6");

    const int drawn = seen.pictures;
    seen.changed = true;
    EXPECT_TRUE(WaitFor([&] { return seen.pictures > drawn; }));

    // Asked again, the open window comes to the front: still one window of the caption.
    Seen second;
    TestHost().showPictureWindow(nullptr, std::make_unique<SpotContent>(second));
    QApplication::processEvents();
    EXPECT_EQ(second.pictures, 0);
    view->window()->close();
    EXPECT_TRUE(WaitFor([] { return PictureOf("Spots picture") == nullptr; }));
}

// Opened from a main window low on the screen, the window lies wholly within the screen's
// available area, stays a child of the main window (which the window manager keeps it over) and
// closes with Escape.
TEST(PictureWindow, OpensOnTheScreenOverItsOwnerAndClosesWithEscape) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // earlier windows gone
    const WindowClass windowClass{"PictureOwnerWin", "MainIcon", nullptr,
                                  [](auto&, const auto&) { return false; }};
    ASSERT_TRUE(TestHost().registerWindowClass(windowClass));
    MainWindow* main = TestHost().createMainWindow("PictureOwnerWin", "Main");
    ASSERT_NE(main, nullptr);
    main->setFixedClientSize(600, 400);
    main->show();
    QWidget* owner = qt::WidgetOf(main);
    const QRect room = owner->screen()->availableGeometry();
    for (const QPoint at : {room.bottomRight() - QPoint(300, 200), room.topLeft()}) {
        owner->move(at);
        Seen seen;
        TestHost().showPictureWindow(main, std::make_unique<SpotContent>(seen));
        QWidget* view = PictureOf("Spots picture");
        ASSERT_NE(view, nullptr);
        QWidget* window = view->window();
        ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }));
        EXPECT_TRUE(room.contains(window->frameGeometry())) << at.x() << "," << at.y();
        EXPECT_EQ(window->parentWidget(), owner);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle());
        // X11 keeps only dialogs and tools over the window they are transient for.
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return PictureOf("Spots picture") == nullptr; }));
    }
    main->destroy();
}

}  // namespace
