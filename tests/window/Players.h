// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player at the keyboard and the mouse of the real window. Keys are named as xdotool names
// them ("Left", "space", "p", "Return", "KP_Enter", "Cyrillic_ze"). Two kinds:
// - SynthesisedPlayer: events made up in the test and fed through Qt's platform layer, so they
//   take the window's own way to the focus widget (any platform, offscreen included);
// - XdotoolPlayer: real events through the X server, typed and clicked with xdotool.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

class Player {
public:
    virtual ~Player() = default;
    virtual void Key(const QString& name) = 0;
    virtual void Type(const QString& text) = 0;
    // The pointer onto a widget's centre.
    virtual void Move(QWidget* widget) = 0;
    virtual void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) = 0;
    virtual void DoubleClick(QWidget* widget, Qt::MouseButton button) = 0;
    // Returns once every action so far has reached the window; false when that never happened.
    virtual bool Settle() = 0;
};

class SynthesisedPlayer final : public Player {
public:
    explicit SynthesisedPlayer(QWidget& window) : window_(window) {}

    void Key(const QString& name) override {
        struct Named {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const Named keys[] = {
            {"Left", Qt::Key_Left, {}},     {"Right", Qt::Key_Right, {}},
            {"Up", Qt::Key_Up, {}},         {"Down", Qt::Key_Down, {}},
            {"space", Qt::Key_Space, {}},   {"Escape", Qt::Key_Escape, {}},
            {"Return", Qt::Key_Return, {}}, {"KP_Enter", Qt::Key_Enter, Qt::KeypadModifier},
            {"F12", Qt::Key_F12, {}},
        };
        for (const Named& k : keys) {
            if (name == QLatin1String(k.name)) {
                QTest::keyClick(Handle(), k.key, k.modifiers);
                return;
            }
        }
        if (name.size() == 1 && name[0].isLetterOrNumber() && name[0].unicode() < 128) {
            Type(name);
            return;
        }
        QFAIL(qPrintable("the synthesised keyboard has no key " + name));
    }
    void Type(const QString& text) override {
        for (QChar c : text) QTest::keyClick(Handle(), c.toLatin1());
    }
    void Move(QWidget* widget) override {
        // From outside the widget first: a move to where the pointer already is reports nothing.
        QTest::mouseMove(Handle(), QPoint(1, 1));
        QTest::mouseMove(Handle(), At(widget));
    }
    void Click(QWidget* widget, Qt::MouseButton button) override {
        QTest::mouseClick(Handle(), button, {}, At(widget));
    }
    void DoubleClick(QWidget* widget, Qt::MouseButton button) override {
        QTest::mouseDClick(Handle(), button, {}, At(widget));
    }
    bool Settle() override {
        QCoreApplication::processEvents();
        return true;
    }

private:
    QWindow* Handle() const { return window_.windowHandle(); }
    QPoint At(QWidget* widget) const { return widget->mapTo(&window_, widget->rect().center()); }

    QWidget& window_;
};

class XdotoolPlayer final : public Player {
public:
    XdotoolPlayer() { qApp->installEventFilter(&sentinel_); }

    void Key(const QString& name) override { Run({"key", name}); }
    void Type(const QString& text) override { Run({"type", "--delay", "20", text}); }
    void Move(QWidget* widget) override { Run(MoveTo(widget)); }
    void Click(QWidget* widget, Qt::MouseButton button) override {
        Run(MoveTo(widget) + QStringList{"click", Button(button)});
    }
    void DoubleClick(QWidget* widget, Qt::MouseButton button) override {
        // Well inside the double-click time (400 ms), as a hand does it.
        Run(MoveTo(widget) +
            QStringList{"click", "--repeat", "2", "--delay", "60", Button(button)});
    }
    // X events arrive in the order the server took them: once a key sent last has come back,
    // everything before it has been handled. F12 means nothing to the game.
    bool Settle() override {
        const int before = sentinel_.seen;
        Run({"key", "F12"});
        QElapsedTimer clock;
        clock.start();
        while (sentinel_.seen == before && clock.elapsed() < 10000) QTest::qWait(5);
        return sentinel_.seen > before;
    }

    // Runs xdotool with these arguments; false when it failed.
    static bool Run(const QStringList& arguments) {
        QProcess xdotool;
        xdotool.start("xdotool", arguments);
        if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0) {
            qWarning("xdotool %s failed: %s", qPrintable(arguments.join(' ')),
                     xdotool.readAllStandardError().constData());
            return false;
        }
        return true;
    }
    // Gives a window the keyboard (and raises it when a window manager runs).
    static bool Focus(QWidget& window, bool windowManager) {
        const QString id = QString::number(window.winId());
        return Run({windowManager ? "windowactivate" : "windowfocus", "--sync", id}) &&
               QTest::qWaitForWindowActive(&window);
    }

private:
    struct Sentinel final : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            // The filter sees a key once for each widget it travels through: count it once.
            if (event->type() == QEvent::KeyRelease) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_F12 && key->timestamp() != last) {
                    last = key->timestamp();
                    ++seen;
                }
            }
            return false;
        }
        int seen = 0;
        quint64 last = 0;
    };

    static QStringList MoveTo(QWidget* widget) {
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        // No --sync: it waits for a motion that never comes when the pointer is there already.
        // The server takes the motion before the clicks that follow it anyway.
        return {"mousemove", QString::number(at.x()), QString::number(at.y())};
    }
    static QString Button(Qt::MouseButton button) {
        return button == Qt::RightButton ? "3" : button == Qt::MiddleButton ? "2" : "1";
    }

    Sentinel sentinel_;
};
