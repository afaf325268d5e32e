// picture_generator <output folder>
//
// Draws every picture of the lesson and writes it as a baseline JPEG into the
// output folder. The drawing is fully determined by this program (fixed
// sizes, fonts and colours; no randomness, no dates), so running it again
// gives the same files.

#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        err << "usage: picture_generator <output folder>\n";
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
        err << "cannot create " << folder.absolutePath() << "\n";
        return 1;
    }

    int failures = 0;
    for (const pg::Picture &picture : pg::allPictures()) {
        pg::Canvas canvas(picture.size.width(), picture.size.height());
        picture.draw(canvas);
        const QImage image = canvas.finish();
        // A picture with problems is still written so that it can be looked
        // at, but the run fails.
        for (const QString &problem : canvas.problems())
            err << picture.fileName << ": " << problem << "\n";
        bool ok = canvas.problems().isEmpty();
        const QString path = folder.filePath(picture.fileName);
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        writer.setOptimizedWrite(false);
        writer.setProgressiveScanWrite(false);
        if (writer.write(image))
            QTextStream(stdout) << path << "  " << image.width() << " x " << image.height() << "\n";
        else {
            err << path << ": " << writer.errorString() << "\n";
            ok = false;
        }
        if (!ok)
            ++failures;
    }
    if (failures > 0) {
        err << failures << " picture(s) have problems\n";
        return 1;
    }
    return 0;
}
