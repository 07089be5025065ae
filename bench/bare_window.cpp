// SPDX-License-Identifier: MIT
// The smallest Qt program that takes input and acts: one window of the
// presentation window's size with one line edit and one push button. The
// start-up benchmark measures Cambix against it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(528, 224);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(320, 96, 89, 34);
    auto* button = new QPushButton(QStringLiteral("&Continuar"), &window);
    button->setGeometry(360, 176, 129, 25);
    QObject::connect(button, &QPushButton::clicked, edit, &QLineEdit::clear);
    window.show();
    return app.exec();
}
