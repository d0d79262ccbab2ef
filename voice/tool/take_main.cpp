// tikotak-take [--rate HZ] [--channels N] IN.wav OUT.wav
//
// Cleans one spoken word as every recording of the program is cleaned (see
// voice/take.h) and writes it as 16-bit PCM WAV; tools/make-recordings.sh
// runs it on each word the synthesizer speaks. Prints the gain it applied;
// a take it refuses is named on stderr with the reason and exits 1.
#include "voice/take.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

using namespace tikotak;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    take::Form form;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if ((a == QLatin1String("--rate") || a == QLatin1String("--channels")) && i + 1 < args.size()) {
            const int v = args[++i].toInt(&ok);
            ok = ok && v > 0 && (a == QLatin1String("--rate") ? v >= 8000 && v <= 192000 : v <= 2);
            (a == QLatin1String("--rate") ? form.rate : form.channels) = v;
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else {
            files << a;
        }
        if (!ok) {
            std::fprintf(stderr, "tikotak-take: bad option %s\n", qPrintable(a));
            return 2;
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: tikotak-take [--rate HZ] [--channels 1|2] IN.wav OUT.wav\n");
        return 2;
    }
    QFile in(files[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tikotak-take: %s: %s\n", qPrintable(files[0]), qPrintable(in.errorString()));
        return 1;
    }
    const QByteArray bytes = in.read(qint64(maxWavBytes) + 1);
    const std::optional<PcmSound> sound =
        decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    if (!sound) {
        std::fprintf(stderr, "tikotak-take: %s is not a WAV file it reads\n", qPrintable(files[0]));
        return 1;
    }
    const take::Cleaned cleaned = take::clean(*sound, form);
    if (cleaned.refusal != take::Refusal::None) {
        std::fprintf(stderr, "tikotak-take: %s: %s\n", qPrintable(files[0]),
                     qPrintable(take::refusalText(cleaned.refusal)));
        return 1;
    }
    QString error;
    if (!take::saveWav(cleaned.sound, files[1], &error)) {
        std::fprintf(stderr, "tikotak-take: %s: %s\n", qPrintable(files[1]), qPrintable(error));
        return 1;
    }
    std::printf("%.2f\n", cleaned.gainDb);
    return 0;
}
