#pragma once
// What a message box may hold: Romanian words for the clerk. An error's
// number, a library's English text and the program's name go to the log;
// MotivNeromanesc names the first of them a text shows.

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kestrova::test {

// Empty when `text` is plain Romanian, else what gives it away.
inline QString MotivNeromanesc(const QString& mesaj)
{
    // A file's path is the clerk's or the test's: its words are not looked at.
    static const QRegularExpression cale(QStringLiteral("\\S*/\\S*"));
    const QString text = QString(mesaj).replace(cale, QStringLiteral("CALE"));
    // Words of SQLite, libzip, libxlsxwriter, the C library and Qt's files
    // and streams; none of them is a Romanian word.
    static const QRegularExpression englezesti(
        QStringLiteral("\\b(database|disk|locked|space|device|unknown|error|errno|zip_\\w*|constraint|failed|"
                       "permission|denied|read-only|readonly|such|malformed|corrupt|timeout|range|overflow|"
                       "amount|file|not|is|the|no|left|generic|unique|busy|full|cannot|unable)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // An error's number before its description ("5 Baza de date..."), not a count ("5 cereri").
    static const QRegularExpression numarInainte(QStringLiteral("^\\s*-?\\d+,? +\\p{Lu}"));
    if (text.contains(QStringLiteral("Kestrova105"), Qt::CaseInsensitive))
        return QStringLiteral("numele programului");
    if (numarInainte.match(text).hasMatch())
        return QStringLiteral("incepe cu un numar de eroare");
    if (const QRegularExpressionMatch m = englezesti.match(text); m.hasMatch())
        return QStringLiteral("cuvantul englezesc \"%1\"").arg(m.captured(0));
    return {};
}

// The messages of `mesaje` that are not plain Romanian, each with why.
inline QStringList MesajeNeromanesti(const QStringList& mesaje)
{
    QStringList rele;
    for (const QString& m : mesaje)
        if (const QString motiv = MotivNeromanesc(m); !motiv.isEmpty())
            rele << motiv + QStringLiteral(": ") + m;
    return rele;
}

// The lines written to the program's error log (the "kestrova.erori"
// category of Qt's message handler) while it lives.
class JurnalPrins {
public:
    JurnalPrins()
    {
        s_linii.clear();
        m_vechi = qInstallMessageHandler(&JurnalPrins::prinde);
    }
    ~JurnalPrins() { qInstallMessageHandler(m_vechi); }
    JurnalPrins(const JurnalPrins&) = delete;
    JurnalPrins& operator=(const JurnalPrins&) = delete;
    static QStringList linii() { return s_linii; }

private:
    static void prinde(QtMsgType, const QMessageLogContext& c, const QString& text)
    {
        if (c.category && QLatin1String(c.category) == QLatin1String("kestrova.erori"))
            s_linii << text;
    }
    static inline QStringList s_linii;
    QtMessageHandler m_vechi;
};

} // namespace kestrova::test
