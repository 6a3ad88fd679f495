// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo_dragsource FILE... [--at X,Y]
// A small window that starts a drag of the given files (as a file manager does: copy or move
// offered, copy proposed) when the pointer is pressed on it and moved. When the drag ends it
// prints what the target did with it ("copy", "move", "link" or "refused") and quits 5 s later.

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QLabel {
public:
    explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {
        QStringList names;
        for (const QUrl& url : urls_) names << url.fileName();
        setText(QStringLiteral("drag me:\n") + names.join(QLatin1Char('\n')));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFixedSize(180, 90);
        setWindowTitle(QStringLiteral("drag source"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pressed_).manhattanLength() <
                QApplication::startDragDistance())
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char* said = done == Qt::CopyAction   ? "copy"
                           : done == Qt::MoveAction ? "move"
                           : done == Qt::LinkAction ? "link"
                                                    : "refused";
        std::printf("%s\n", said);
        std::fflush(stdout);
        // The target may read the dropped data after the drag has ended: the data lives as long
        // as this program, so it stays a while, as a file manager would.
        hide();
        QTimer::singleShot(5000, qApp, &QApplication::quit);
    }

private:
    QList<QUrl> urls_;
    QPoint pressed_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    QPoint at(20, 20);
    const QStringList arguments = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--at") && i + 1 < arguments.size()) {
            const QStringList xy = arguments[++i].split(QLatin1Char(','));
            at = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        } else if (arguments[i].contains(QLatin1String("://"))) {
            urls << QUrl(arguments[i]);
        } else {
            urls << QUrl::fromLocalFile(QFileInfo(arguments[i]).absoluteFilePath());
        }
    }
    if (urls.isEmpty()) {
        std::fprintf(stderr, "usage: quatrelo_dragsource FILE... [--at X,Y]\n");
        return 2;
    }
    DragSource source(urls);
    source.move(at);
    source.show();
    return app.exec();
}
