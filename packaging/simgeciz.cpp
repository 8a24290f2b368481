// Draws the program icon (an SVG) as the PNG sizes that desktops look up in the hicolor theme:
//   tevrano-simgeciz IN.svg OUTDIR NAME SIZE...   writes OUTDIR/SIZExSIZE/apps/NAME.png
// A build-time tool: the packages ship these pictures next to the scalable SVG.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool Ciz(QSvgRenderer& svg, int boyut, const QString& dosya) {
    QImage resim(boyut, boyut, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QPainter boya(&resim);
    boya.setRenderHint(QPainter::Antialiasing);
    boya.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&boya, QRectF(0, 0, boyut, boyut));
    boya.end();
    return QDir().mkpath(QFileInfo(dosya).path()) && resim.save(dosya, "PNG");
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 4) {
        std::fputs("usage: tevrano-simgeciz IN.svg OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args.at(0));
    if (!svg.isValid()) {
        std::fprintf(stderr, "tevrano-simgeciz: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    for (const QString& yazi : args.mid(3)) {
        bool ok = false;
        const int boyut = yazi.toInt(&ok);
        if (!ok || boyut < 8 || boyut > 1024) {
            std::fprintf(stderr, "tevrano-simgeciz: bad size '%s'\n", qPrintable(yazi));
            return 2;
        }
        const QString dosya = QStringLiteral("%1/%2x%2/apps/%3.png").arg(args.at(1)).arg(boyut).arg(args.at(2));
        if (!Ciz(svg, boyut, dosya)) {
            std::fprintf(stderr, "tevrano-simgeciz: cannot write %s\n", qPrintable(dosya));
            return 1;
        }
    }
    return 0;
}
