#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "fittaro", "fittaro: la finestra principale non è ancora pronta.");
    return 0;
}
