// A drag source for the end-to-end test of dropping files onto the launcher: a small window
// that, pressed, drags the local file named on its command line (as a file manager does:
// its URL and its path as text) through Qt's own X drag-and-drop, and prints how the drop
// ended: "copied" when the target took it, "refused" when it did not. While it drags it
// prints "accepting" once a target has said it would take the drop, so that the test lets
// go of the button only then.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QString path)
        : m_path(std::move(path))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls({ QUrl::fromLocalFile(m_path) });
        data->setText(m_path);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            if (action == Qt::CopyAction) {
                std::puts("accepting");
                std::fflush(stdout);
            }
        });
        std::puts("dragging");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::puts(action == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QString m_path;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: drag_source FILE\n", stderr);
        return 2;
    }
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.move(20, 20);
    source.show();
    return QApplication::exec();
}
