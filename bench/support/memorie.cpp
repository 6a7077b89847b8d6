/*
 * Reads the process's resident size and its peak from /proc, zeros when unreadable, and restarts
 * the peak through a second /proc file.
 */
#include "memorie.h"

#include <QByteArray>
#include <QFile>

namespace kestrova::bench {

Memorie memorie()
{
    QFile f(QStringLiteral("/proc/self/status"));
    Memorie m;
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Both labels are six characters long; the figure is in kB, so "VmRSS: 20480 kB" gives 20.
        auto mb = [&line] { return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024; };
        if (line.startsWith("VmRSS:"))
            m.acum = mb();
        else if (line.startsWith("VmHWM:"))
            m.varf = mb();
    }
    return m;
}

void resetVarf()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace kestrova::bench
