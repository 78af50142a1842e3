// SPDX-License-Identifier: MIT
// The least a Qt window program does to show what Wexo shows at its start: Wexo's
// stored layout (the same controls, texts and fonts, with the face that stands in for
// the designed one, so that both pay the same font matching) and a list of as many
// lines as Wexo's, in the same font. No settings, icon or message handling of its
// own. The first-paint benchmark measures Wexo's start against this one's.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QListWidget>
#include <QWidget>

#include "ui_Frame.h"

namespace {

// The signals and slots that the layout connects; here they do nothing.
class TMinimalForm : public QWidget {
    Q_OBJECT
signals:
    void OnShow();
    void OnCloseQuery(bool& canClose);

public slots:
    void FormShow() {}
    void FormCloseQuery(bool&) {}
    void Button1Click() {}
    void Button2Click() {}
    void Button3Click() {}
    void Button4Click() {}
};

// Wexo lists the date, an empty line and fifteen folders of the user's home.
constexpr int kFolderLines = 15;

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"});
    TMinimalForm window;
    Ui::FrameForm layout;
    layout.setupUi(&window);
    const QString program = QCoreApplication::applicationFilePath();
    layout.Panel1->setText(program);
    layout.Panel2->setText(program + ".ini");
    layout.ListBox1->setFont(layout.Edit1->font());
    layout.ListBox1->addItem(QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss"));
    layout.ListBox1->addItem(QString());
    const QString home = QDir::homePath();
    for (int folder = 0; folder < kFolderLines; ++folder) {
        layout.ListBox1->addItem(
            QString::asprintf("%.2XH = CSIDL_FOLDER_%.2X : %s/.local/share/f%.2X", folder, folder,
                              qPrintable(home), folder));
    }
    window.show();
    return application.exec();
}

#include "MinimalWindow.moc"
