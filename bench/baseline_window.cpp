// The yardstick for the launcher's start: a bare Qt Widgets program with one fixed-size
// window holding a four-page tab widget, a few check boxes and lists. It reads no store and
// lists no folder, so what it costs is the toolkit's own start.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QWidget* checkBoxPage(const QStringList& captions)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const QString& caption : captions)
        layout->addWidget(new QCheckBox(caption, page));
    layout->addStretch();
    return page;
}

QWidget* listPage(const QStringList& entries)
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    auto* combo = new QComboBox(page);
    combo->addItems(entries);
    auto* list = new QListWidget(page);
    list->addItems(entries);
    layout->addWidget(combo, 0, 0);
    layout->addWidget(list, 1, 0);
    layout->addWidget(new QCheckBox(QStringLiteral("Use this list"), page), 0, 1);
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bench Baseline"));
    window.setFixedSize(520, 380);
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(checkBoxPage({ QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third") }),
        QStringLiteral("Page 1"));
    tabs->addTab(
        checkBoxPage({ QStringLiteral("Fourth"), QStringLiteral("Fifth") }), QStringLiteral("Page 2"));
    tabs->addTab(listPage({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }),
        QStringLiteral("Page 3"));
    tabs->addTab(listPage({ QStringLiteral("alpha"), QStringLiteral("beta") }), QStringLiteral("Page 4"));
    layout->addWidget(tabs);
    layout->addWidget(new QPushButton(QStringLiteral("Close"), &window));

    window.show();
    return app.exec();
}
