// radiv: the windows. The launching module passes the user name as the second argument.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RAD-IV"));
    QMessageBox::information(nullptr, QStringLiteral("RAD-IV"),
                             QStringLiteral("RAD-IV " RADIV_VERSAO));
    return 0;
}
