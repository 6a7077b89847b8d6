// Helper of the settings-file tests: one program that writes keys.
// scriitor_ini FILE PREFIX N READY GO
// Creates READY, waits until GO exists (at most two minutes), then writes
// [Test] PREFIX1..PREFIXN = 1..N one key at a time. The exit code is the
// number of writes that reported failure (100 when GO never came).

#include "platform/ini/fileinihelper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 6)
        return 101;
    const QString fisier = a[1];
    const QString prefix = a[2];
    const int n = a[3].toInt();
    QFile gata(a[4]);
    if (!gata.open(QIODevice::WriteOnly))
        return 102;
    gata.close();
    const QDeadlineTimer limita(120000);
    while (!QFileInfo::exists(a[5])) {
        if (limita.hasExpired())
            return 100;
        QThread::msleep(5);
    }
    kestrova::FileIniHelper ini;
    int esecuri = 0;
    for (int i = 1; i <= n; ++i)
        if (ini.WriteIni(fisier, QStringLiteral("Test"), prefix + QString::number(i), QString::number(i)) != 1)
            ++esecuri;
    return esecuri;
}
