// picture_compare <committed.jpg> <drawn.jpg>
//
// Exit status 0 if the drawn picture is the committed one (picture_compare.h),
// else 1 with what differs.
#include "picture_compare.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: picture_compare <committed.jpg> <drawn.jpg>\n";
        return 2;
    }
    const QString difference = pg::pictureDifference(QImage(args[1]), QImage(args[2]));
    if (difference.isEmpty())
        return 0;
    err << difference << "\n";
    return 1;
}
