// SPDX-License-Identifier: MIT
// The least a Qt window program does: a widget with a list in it, of Wexo's size.
// The first-paint benchmark measures Wexo's start against this one's.
#include <QApplication>
#include <QListWidget>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(627, 452);
    auto* list = new QListWidget(&window);
    list->setGeometry(8, 160, 609, 265);
    for (int item = 0; item < 20; ++item) {
        list->addItem(QString("Item %1").arg(item));
    }
    window.show();
    return application.exec();
}
