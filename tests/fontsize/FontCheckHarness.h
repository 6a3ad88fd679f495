// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the modal warning of the font check from inside its own event loop and watches what
// the check leaves behind: windows shown and files written.

#include "frmIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

enum class CloseBy { OkButton, CloseBox, CloseCall, EscapeKey };
Q_DECLARE_METATYPE(CloseBy)

// What was on screen when the modal window came up.
struct ModalSighting {
    bool Seen = false;
    bool GaveUp = false;
    QString ClassName;
    Qt::WindowModality Modality = Qt::NonModal;
    bool Visible = false;
    QStringList Texts;     // Label1..Label4, then Command1
    QStringList TopLevels; // class names of every top-level widget in existence
    qsizetype TopLevelWindows = 0;
    QSize ClientSize;
};

// Waits for the application's active modal widget, records it, then closes it the given way.
// If none appears within a few seconds it closes every window instead, so a fault fails the
// test rather than hanging it.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(CloseBy how) : how_(how) {
        connect(&timer_, &QTimer::timeout, this, &ModalCloser::Poll);
        timer_.start(5);
        clock_.start();
    }

    ModalSighting Sighting;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            if (clock_.elapsed() > 5000) {
                timer_.stop();
                Sighting.GaveUp = true;
                for (QWidget* w : QApplication::topLevelWidgets()) w->close();
            }
            return;
        }
        timer_.stop();
        Record(modal);
        Close(modal);
    }

    void Record(QWidget* modal) {
        Sighting.Seen = true;
        Sighting.ClassName = QString::fromLatin1(modal->metaObject()->className());
        Sighting.Modality = modal->windowModality();
        Sighting.Visible = modal->isVisible();
        Sighting.ClientSize = modal->size();
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
            const QLabel* label = modal->findChild<QLabel*>(QString::fromLatin1(name));
            Sighting.Texts << (label && label->isVisible() ? label->text() : QString());
        }
        const QPushButton* ok = modal->findChild<QPushButton*>(QStringLiteral("Command1"));
        Sighting.Texts << (ok && ok->isVisible() ? ok->text() : QString());
        for (const QWidget* w : QApplication::topLevelWidgets())
            Sighting.TopLevels << QString::fromLatin1(w->metaObject()->className());
        Sighting.TopLevelWindows = QGuiApplication::topLevelWindows().size();
    }

    void Close(QWidget* modal) {
        switch (how_) {
        case CloseBy::OkButton:
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("Command1")))
                QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case CloseBy::CloseBox: {
            // What the window system delivers when the title bar's close box is clicked.
            QCloseEvent event;
            QCoreApplication::sendEvent(modal->windowHandle(), &event);
            break;
        }
        case CloseBy::CloseCall:
            modal->close();
            break;
        case CloseBy::EscapeKey:
            QTest::keyClick(modal, Qt::Key_Escape);
            break;
        }
        // Whatever the way, the window must be gone now; if not, say so and end the wait.
        if (modal->isVisible()) {
            Sighting.GaveUp = true;
            modal->close();
        }
    }

    CloseBy how_;
    QTimer timer_;
    QElapsedTimer clock_;
};

// Counts windows being shown anywhere in the application.
class WindowShowCounter : public QObject {
public:
    WindowShowCounter() { qApp->installEventFilter(this); }
    ~WindowShowCounter() override { qApp->removeEventFilter(this); }
    QStringList Shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            Shown << QString::fromLatin1(watched->metaObject()->className());
        return false;
    }
};

// Every file, with size and time of change, under the per-user locations (in test mode) and
// the current folder: two snapshots that differ mean something was written.
inline QStringList FilesOnDisk() {
    QStringList roots{QDir::currentPath()};
    for (auto location :
         {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation,
          QStandardPaths::AppLocalDataLocation, QStandardPaths::GenericConfigLocation,
          QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
          QStandardPaths::GenericCacheLocation})
        roots << QStandardPaths::writableLocation(location);
    roots.removeDuplicates();
    QStringList files;
    for (const QString& root : roots) {
        files << QStringLiteral("root ") + root;
        QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            files << QStringLiteral("%1 %2 %3")
                         .arg(info.filePath())
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch());
        }
    }
    files.sort();
    return files;
}

// The warning's texts as the player must read them, top to bottom, then the button; the last
// line names the setting of the desktop the test runs on.
inline QStringList ExpectedWarningTexts() {
    return {
        QStringLiteral("Important notice!"),
        QStringLiteral("This application works with small fonts only"),
        QStringLiteral("Please change your system to \"Small Fonts\""),
        frmIcon::SettingLine(),
        QStringLiteral("OK"),
    };
}
