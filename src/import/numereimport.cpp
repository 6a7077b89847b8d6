/*
 * Decides which imported families keep their dosar and cerere numbers and which get a new one, and
 * words the messages about it. The constructor gathers the numbers used in the register, Adauga
 * then marks each family that clashes with them or with a family added earlier, and Imparte hands
 * out the new numbers. They share the set of used numbers and the highest one seen, so every
 * family must be added before Imparte runs.
 */
#include "import/numereimport.h"

#include <QDir>
#include <QFileInfo>

namespace kestrova {

NumereImport::NumereImport(const Database& registru)
{
    registru.forEachRow(QStringLiteral("SELECT NrDosar FROM Familii WHERE NrDosar > 0 "
                                       "UNION SELECT NrCerere FROM Cereri WHERE NrCerere > 0"),
                        {}, [&](const RowView& r) {
                            const qint64 n = r.integer(0);
                            m_folosite.insert(n);
                            m_celMaiMare = std::max(m_celMaiMare, n);
                        });
}

void NumereImport::Adauga(qint64 dosar, qint64 cerere)
{
    // Both numbers are tested before either is inserted, so a family with equal dosar and cerere
    // does not clash with itself. Zero or less counts as no number.
    const auto luat = [&](qint64 n) { return n > 0 && m_folosite.contains(n); };
    const bool schimbat = luat(dosar) || luat(cerere);
    for (const qint64 n : {dosar, cerere})
        if (n > 0) {
            // Done for a clashing family too: its old numbers stay taken for the families after
            // it.
            m_folosite.insert(n);
            m_celMaiMare = std::max(m_celMaiMare, n);
        }
    m_familii.push_back({dosar, cerere, schimbat});
    if (schimbat)
        ++m_deSchimbat;
}

std::vector<qint64> NumereImport::Imparte(const std::function<QString(std::size_t)>& familie,
                                          ListaRanduri& schimbate)
{
    // In the order of the Adauga calls; 0 means the family keeps its numbers.
    std::vector<qint64> noi(m_familii.size(), 0);
    for (std::size_t i = 0; i < m_familii.size(); ++i)
        if (m_familii[i].schimbat) {
            // If the register ends at 120 with 118 in use, and the families are (118, 118) and
            // (125, 0), the first gets 126, not 121.
            noi[i] = ++m_celMaiMare;
            schimbate << TextNumarSchimbat({familie(i), m_familii[i].dosar, m_familii[i].cerere, noi[i]});
        }
    return noi;
}

QString TextNumarSchimbat(const NumarSchimbat& n)
{
    // With one number missing or both equal, the larger is shown: dosar 0, cerere 7 gives 7.
    return n.dosar > 0 && n.cerere > 0 && n.dosar != n.cerere
        ? QStringLiteral("%1: dosarul %2, cererea %3 -> %4").arg(n.familie).arg(n.dosar).arg(n.cerere).arg(n.nou)
        : QStringLiteral("%1: %2 -> %3").arg(n.familie).arg(std::max(n.dosar, n.cerere)).arg(n.nou);
}

QString FrazaNumereSchimbate(int n, const QString& sursa)
{
    if (n == 1)
        return QStringLiteral("1 familie are un numar de dosar sau de cerere care este deja folosit in registru sau la "
                              "o alta familie din %1: primeste ca numar de dosar si de cerere urmatorul numar liber, "
                              "dupa cel mai mare numar din registru. La sfarsit se arata numarul ei vechi si cel nou.")
            .arg(sursa);
    return QStringLiteral("%1 au un numar de dosar sau de cerere care este deja folosit in registru sau la o "
                          "alta familie din %2: primesc ca numar de dosar si de cerere urmatoarele numere libere, dupa "
                          "cel mai mare numar din registru. La sfarsit se arata numarul vechi si cel nou al fiecareia.")
        .arg(Numarat(n, QStringLiteral("familie"), QStringLiteral("familii")))
        .arg(sursa);
}

QString FrazaFaraNumar(int n, const QString& sursa)
{
    if (n == 1)
        return QStringLiteral("1 familie nu are in %1 numar de dosar sau de cerere: primeste numarul 0.").arg(sursa);
    return QStringLiteral("%1 nu au in %2 numar de dosar sau de cerere: primesc numarul 0.")
        .arg(Numarat(n, QStringLiteral("familie"), QStringLiteral("familii")), sursa);
}

QString CaleInMesaj(const QString& fisier)
{
    return QDir::toNativeSeparators(QFileInfo(fisier).absoluteFilePath());
}

QString TextInMesaj(const QString& text)
{
    // Line breaks and tabs are control characters too, so the result stays on one line.
    QString t = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    for (QChar& ch : t)
        if (ch.category() == QChar::Other_Control)
            ch = u'?';
    return t;
}

} // namespace kestrova
