#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "kurvex", "kurvex: la finestra principale non è ancora pronta.");
    return 0;
}
