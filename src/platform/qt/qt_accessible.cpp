#include "platform/qt/qt_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/geometry.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_support.h"

namespace platform::qt {
namespace {

using K = ControlKind;

// A drop-down list's template height includes its open list; the closed field is this tall.
constexpr int kFieldHeight = 12;

Rect BoxOf(const ControlTemplate& c) {
    const int height = c.kind == K::DropDownList ? std::min(c.height, kFieldHeight) : c.height;
    return {c.x, c.y, c.x + c.width, c.y + height};
}

bool RowsOverlap(const Rect& a, const Rect& b) {
    return a.top < b.bottom && b.top < a.bottom;
}
bool ColumnsOverlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right;
}
bool Contains(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// "&Receive:" is read as "Receive"; "&&" stands for one "&".
QString Spoken(const std::string& text) {
    QString spoken = ControlTextToQt(text);
    spoken.replace("&&", QChar(0x1)).remove('&').replace(QChar(0x1), "&");
    spoken = spoken.trimmed();
    if (spoken.endsWith(':')) spoken.chop(1);
    return spoken;
}

bool NeedsLabel(const ControlTemplate& c, const std::string& text) {
    switch (c.kind) {
        case K::Edit:
        case K::DropDownList:
        case K::ListBox:
            return true;
        case K::PushButton:
        case K::DefaultButton:
        case K::CheckBox:
        case K::RadioButton:
            return Spoken(text).isEmpty();
        default:
            return false;
    }
}

// Which controls a search for a neighbour looks at.
enum class Among { Labels, Texts, All };

class Namer {
  public:
    Namer(const DialogTemplate& resource, const std::vector<std::string>& texts)
        : controls_(resource.controls), texts_(texts) {}

    AccessibleText textsOf(std::size_t i) const {
        AccessibleText result;
        const std::optional<std::size_t> group = groupAround(i);
        if (NeedsLabel(controls_[i], texts_[i])) result.name = nameOf(i, group);
        if (group && Spoken(texts_[*group]) != result.name)
            result.description = Spoken(texts_[*group]);
        return result;
    }

    // The words of the control to the right on the same row, to tell two like-named ones apart.
    QString rightNeighbour(std::size_t i) const {
        const auto found = nearest(i, Among::Texts, [&](const Rect& me, const Rect& other) {
            return RowsOverlap(me, other) && other.left >= me.right ? other.left - me.right : -1;
        });
        return found ? Spoken(texts_[*found]) : QString();
    }

  private:
    // The label right before it on its row, else the label above; a label before it under a
    // column heading takes the heading too ("Number 3"). Without either, the group's caption,
    // then a label right after it (a unit such as "MHz", or the number beside a bare button).
    QString nameOf(std::size_t i, std::optional<std::size_t> group) const {
        const auto left = label(nearest(i, Among::All, [](const Rect& me, const Rect& other) {
            return RowsOverlap(me, other) && other.right <= me.left + 2 ? me.left - other.right
                                                                        : -1;
        }));
        const auto above = nearest(i, Among::Labels, [](const Rect& me, const Rect& label) {
            return ColumnsOverlap(me, label) && label.bottom <= me.top + 2 ? me.top - label.bottom
                                                                           : -1;
        });
        if (left && above) return Spoken(texts_[*above]) + " " + Spoken(texts_[*left]);
        if (left) return Spoken(texts_[*left]);
        if (above) return Spoken(texts_[*above]);
        if (group) return Spoken(texts_[*group]);
        const auto right = label(nearest(i, Among::All, [](const Rect& me, const Rect& other) {
            return RowsOverlap(me, other) && other.left >= me.right - 2 ? other.left - me.right
                                                                        : -1;
        }));
        return right ? Spoken(texts_[*right]) : QString();
    }

    std::optional<std::size_t> label(std::optional<std::size_t> found) const {
        if (found && controls_[*found].kind == K::Label && !Spoken(texts_[*found]).isEmpty())
            return found;
        return std::nullopt;
    }

    // The closest control of the same group box (by the distance given, -1 for not a
    // candidate), labels only if asked.
    template <class Distance>
    std::optional<std::size_t> nearest(std::size_t i, Among among, Distance distance) const {
        std::optional<std::size_t> best;
        int bestDistance = 0;
        const Rect me = BoxOf(controls_[i]);
        const auto myGroup = groupAround(i);
        for (std::size_t j = 0; j < controls_.size(); ++j) {
            const ControlTemplate& c = controls_[j];
            if (j == i || c.kind == K::GroupBox) continue;
            if (among != Among::All && Spoken(texts_[j]).isEmpty()) continue;
            if (among == Among::Labels && c.kind != K::Label) continue;
            if (c.style & Hidden || groupAround(j) != myGroup) continue;
            const int d = distance(me, BoxOf(c));
            if (d >= 0 && (!best || d < bestDistance)) {
                best = j;
                bestDistance = d;
            }
        }
        return best;
    }

    // The smallest group box with a caption that holds the control.
    std::optional<std::size_t> groupAround(std::size_t i) const {
        std::optional<std::size_t> best;
        const Rect me = BoxOf(controls_[i]);
        for (std::size_t j = 0; j < controls_.size(); ++j) {
            const ControlTemplate& g = controls_[j];
            if (j == i || g.kind != K::GroupBox || Spoken(texts_[j]).isEmpty()) continue;
            if (!Contains(BoxOf(g), me)) continue;
            if (!best || g.width * g.height < controls_[*best].width * controls_[*best].height)
                best = j;
        }
        return best;
    }

    const std::vector<ControlTemplate>& controls_;
    const std::vector<std::string>& texts_;
};

// An owner-drawn meter: a progress bar whose value the dialog procedure reports.
class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit MeterAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->window()->windowTitle();
        if (t == QAccessible::Value) return QString::number(value()) + "%";
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = false;  // greyed only to keep the focus off it, not unavailable
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return value(); }
    void setCurrentValue(const QVariant&) override {}  // shown, not set, by the user
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    int value() const { return widget()->property(kMeterValue).toInt(); }
};

// Qt names a drop-down list on Linux by its value and leaves the label to a relation, which
// not every reader follows: both tone lists of a channel would be "100.0". A list of a dialog
// speaks its label as its name and its choice as its value.
class NamedListAccessible : public QAccessibleWidget {
  public:
    explicit NamedListAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    // Its one child is the list of choices, whose selected line a reader speaks as the value.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

  private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ProgramKinds(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (w->property(kMeterValue).isValid()) return new MeterAccessible(w);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->accessibleName().isEmpty())
        return new NamedListAccessible(combo);
    if (w->isWindow() && w->objectName() == "HelpWindow")
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

}  // namespace

std::vector<AccessibleText> AccessibleTexts(const DialogTemplate& resource,
                                            const std::vector<std::string>& texts) {
    const Namer namer(resource, texts);
    std::vector<AccessibleText> result;
    for (std::size_t i = 0; i < resource.controls.size(); ++i) result.push_back(namer.textsOf(i));
    // Two controls that a reader would call alike are told apart by what stands beside them:
    // "Tone (Hz), TX Encode" and "Tone (Hz), RX Decode".
    const std::vector<AccessibleText> plain = result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (plain[i].name.isEmpty()) continue;
        const auto same = std::count_if(plain.begin(), plain.end(),
                                        [&](const auto& r) { return r.name == plain[i].name; });
        const QString beside = namer.rightNeighbour(i);
        if (same > 1 && !beside.isEmpty()) result[i].name += ", " + beside;
    }
    return result;
}

void InstallAccessibleKinds() {
    QAccessible::installFactory(ProgramKinds);
}

}  // namespace platform::qt
